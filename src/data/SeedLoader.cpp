/*
 * Builds a reference database from tab-separated text. The tables are created first, then each
 * record class gets its own pass: its files are parsed and their headers checked before the record
 * set is opened, and the rows go in within one transaction. Numbers are converted only while rows
 * are being appended, so a bad one rolls back that table, while tables finished by earlier passes
 * stay committed. Faults in the text end as an exception carrying path and line.
 */
#include "data/SeedLoader.h"

#include "common/ReferenceData.h"
#include "data/Records.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>

namespace kordel::data {

namespace {

// rows and lines run in parallel: lines[i] is the 1-based file line of rows[i]. Blank lines are
// skipped, so a row's index alone would not locate it in an error message.
struct SeedTable {
    QString path;
    QStringList header;
    QVector<QStringList> rows;
    QVector<int> lines;
};

[[noreturn]] void seedError(const QString& path, int line, const QString& what)
{
    throw ReferenceDataError(QStringLiteral("%1:%2: %3").arg(path, QString::number(line), what).toStdString());
}

SeedTable readTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        seedError(path, 0, QStringLiteral("cannot read the file"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    SeedTable table;
    table.path = path;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Files with CRLF endings are accepted; a carriage return left in place would stick to the
        // last column's name and fail the header comparison.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // This also drops the empty piece that split() yields after a final newline.
        if (line.isEmpty())
            continue;
        // Empty cells are kept, so a line with two adjacent tabs still has its full number of
        // fields.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (table.header.isEmpty()) {
            table.header = fields;
            continue;
        }
        // Together with the header check in loadTable this guarantees the width of a row, which is
        // why the assign functions index their fields without bounds checks.
        if (fields.size() != table.header.size())
            seedError(path, i + 1, QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(table.header.size()));
        table.rows.push_back(fields);
        table.lines.push_back(i + 1);
    }
    return table;
}

float parseFloat(const SeedTable& t, int row, const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    char* end = nullptr;
    // strtof sets errno only on failure, so an older ERANGE would otherwise condemn a good number.
    errno = 0;
    const float value = std::strtof(bytes.constData(), &end);
    // The whole text must be consumed: "1.5x" stops at the x and is refused. Empty text needs its
    // own test, because there end equals the start and would pass as fully read. ERANGE catches
    // values too large for a float, such as 1e50.
    if (bytes.isEmpty() || end != bytes.constData() + bytes.size() || errno == ERANGE)
        seedError(t.path, t.lines[row], QStringLiteral("not a number: \"%1\"").arg(text));
    return value;
}

// Appends the rows of the table's seed files, in the order given (all of
// them, or none when a file is faulty). Without files, the one file named
// after the table.
template <class Record, class Assign>
void loadTable(const QString& seedDir, const DataSource& target, Assign assign, QStringList files = {})
{
    Record rs(target);
    if (files.isEmpty())
        files << rs.tableName() + QStringLiteral(".tsv");
    QStringList expected;
    // Key columns supplied by the database are not expected in the text files.
    for (const auto& c : rs.columns())
        if (c.kind != FieldExchange::Kind::DatabaseKey)
            expected << c.name;
    QVector<SeedTable> tables;
    for (const QString& file : files) {
        const QString path = QDir(seedDir).filePath(file);
        tables.push_back(readTable(path));
        // Order counts as well as names, since the assign functions address fields by position.
        if (tables.back().header != expected)
            seedError(path, 1, QStringLiteral("the header must read: ") + expected.join(QLatin1Char('\t')));
    }
    rs.open();
    rs.beginTransaction();
    try {
        for (const SeedTable& table : tables)
            for (int r = 0; r < table.rows.size(); ++r) {
                rs.addNew();
                const QStringList& f = table.rows[r];
                auto number = [&](int i) { return parseFloat(table, r, f[i]); };
                assign(rs, f, number);
                rs.update();
            }
        rs.commitTransaction();
    } catch (...) {
        // The rethrow hands the caller the original error, with its file and line, after the
        // partial table is undone.
        rs.rollbackTransaction();
        throw;
    }
}

}  // namespace

void loadSeed(const QString& seedDir, const DataSource& target)
{
    createSchema(target);
    // The media come from one file per generator, water first, so that
    // regenerating one never touches the other's rows.
    const QStringList mediumFiles = {QStringLiteral("jiezhi-water.tsv"), QStringLiteral("jiezhi-glycol.tsv")};
    loadTable<Cjiezhi>(seedDir, target, [](Cjiezhi& rs, const QStringList& f, auto number) {
        rs.name = f[0];
        rs.density = number(1);
        rs.conductivity = number(2);
        rs.viscosity = number(3);
        rs.specificHeat = number(4);
        rs.temperature = number(5);
        rs.latentHeat = number(6);
        rs.phase = f[7];
        rs.pressure = number(8);
    }, mediumFiles);
    loadTable<CBowen>(seedDir, target, [](CBowen& rs, const QStringList& f, auto number) {
        rs.model = f[0];
        // The order must follow file columns 1 to 15: numbers[0] takes f[1] and numbers[14], the
        // gasket width, takes f[15]. The texts resume at f[16].
        float* numbers[] = {&rs.channelFlowArea, &rs.nuC, &rs.nuM, &rs.euC, &rs.euM,
                            &rs.equivalentDiameter, &rs.nozzleDiameter1, &rs.nozzleDiameter2,
                            &rs.maxPlateCount, &rs.plateArea, &rs.gasketDevelopedLength,
                            &rs.pressureBearingArea, &rs.plateLength, &rs.plateWidth, &rs.gasketNominalWidth};
        for (int i = 0; i < 15; ++i)
            *numbers[i] = number(i + 1);
        rs.channelKind = f[16];
        rs.resistanceClass = f[17];
        rs.manufacturer = f[18];
    });
    loadTable<CBanpiancai>(seedDir, target, [](CBanpiancai& rs, const QStringList& f, auto number) {
        rs.name = f[0];
        rs.density = number(1);
        rs.conductivity = number(2);
    });
    loadTable<CJiaodiancai>(seedDir, target, [](CJiaodiancai& rs, const QStringList& f, auto number) {
        rs.name = f[0];
        rs.heatLimit = number(1);
        rs.density = number(2);
        rs.code = f[3];
    });
}

}  // namespace kordel::data
