// Reference databases broken in the ways a team's copy gets broken, each
// given to kordel-cli: a clear message naming what is wrong (exit 3), or the
// behaviour chosen for it, never a crash.
#include "BrokenDatabase.h"
#include "CliRun.h"

#include "data/DataSource.h"
#include "data/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::test;

namespace {

const QString kDuty = QStringLiteral(KORDEL_EXAMPLES_DIR "/district-heating.json");

// A copy of the shipped reference database, changed by the given statements.
QString brokenCopy(const QTemporaryDir& dir, const QString& name, const QStringList& statements)
{
    // The copy starts from the file banpian beside the program under test, so these tests need
    // that file in the build folder.
    return BrokenCopy(QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath() + QStringLiteral("/banpian"), dir, name, statements);
}

// Runs the catalogue command on a database and parses what it prints. The status is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value; after a failure the
// caller goes on with whatever could be parsed, possibly an empty object.
QJsonObject catalogueOf(const QString& database)
{
    const CliResult r = runCli({"catalogue", "--database", database});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    return QJsonDocument::fromJson(r.out).object();
}

}  // namespace

TEST(CliBadReferenceData, RefusedWithAMessageNamingWhatIsWrong)
{
    // Must outlive the runs below: the folder and the databases in it are deleted with this
    // object.
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString database;
        const char* needle;
    };
    // The cases fail at different depths. Bytes that are no SQLite file are refused as such, but
    // an empty file is a valid SQLite database without tables, so it fails only when a table is
    // asked for. The last two open normally and lack one table or one column, which the message
    // must name.
    const Case cases[] = {
        {"not a database", FileOf(dir, "junk", QByteArray(4096, 'x')), "not a database"},
        {"a text file", FileOf(dir, "notes.txt", "介质名称,密度\n水,1000\n"), "not a database"},
        {"an empty file", FileOf(dir, "empty", {}), "no such table"},
        {"no media table", brokenCopy(dir, "no-media", {"DROP TABLE \"jiezhi\""}), "jiezhi"},
        {"a column missing", brokenCopy(dir, "no-density", {"ALTER TABLE \"jiezhi\" DROP COLUMN \"密度\""}), "no such column: jiezhi.密度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = runCli({"run", kDuty, "--database", c.database});
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("kordel-cli: database error: ")) << r.err.constData();
        // The search compares bytes, so the Chinese column name is found only if the message is in
        // UTF-8.
        EXPECT_NE(r.err.indexOf(c.needle), -1) << r.err.constData();
        EXPECT_EQ(r.err.count('\n'), 1) << "one line";
    }
}

TEST(CliBadReferenceData, NullReadsAsZeroOrEmptyAndTextAsTheNumberAtItsStart)
{
    QTemporaryDir dir;
    // The statements change the rows with the lowest and the highest rowid, which are read back
    // below as the first and the last material. '7.9 t/m3' must read as 7.9, and '  16.5W' as 16.5
    // with its leading blanks skipped. 'about 1000' has no number at its start and reads as 0.
    const QString db = brokenCopy(dir, "odd-cells",
                                  {"UPDATE \"bianpian\" SET \"导热系数\" = NULL, \"密度\" = '7.9 t/m3' "
                                   "WHERE rowid = (SELECT min(rowid) FROM \"bianpian\")",
                                   "UPDATE \"bianpian\" SET \"导热系数\" = '  16.5W', \"材料名称\" = NULL "
                                   "WHERE rowid = (SELECT max(rowid) FROM \"bianpian\")",
                                   "UPDATE \"jiezhi\" SET \"密度\" = 'about 1000', \"潜热\" = NULL"});
    const QJsonArray materials = catalogueOf(db)["plateMaterials"].toArray();
    // With a single row both updates would hit the same material, and the expectations for first
    // and last would contradict each other.
    ASSERT_GE(materials.size(), 2);
    const QJsonObject first = materials.first().toObject();
    EXPECT_EQ(first["conductivity"].toDouble(), 0.0);
    // Compared as float: the JSON number is parsed as a double, and narrowing it gives the value
    // to hold against 7.9f.
    EXPECT_FLOAT_EQ(static_cast<float>(first["density"].toDouble()), 7.9f);
    const QJsonObject last = materials.last().toObject();
    EXPECT_FLOAT_EQ(static_cast<float>(last["conductivity"].toDouble()), 16.5f);
    EXPECT_EQ(last["name"].toString(), "");

    // Every density of the medium reads as 0: the run ends with a result, not a crash.
    const CliResult r = runCli({"run", kDuty, "--database", db});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    // A null document means that the output could not be parsed as JSON.
    EXPECT_FALSE(QJsonDocument::fromJson(r.out).isNull()) << r.out.constData();
}

TEST(CliBadReferenceData, MoreThanThirtySamplesTheFirstThirtyInTableOrderAreUsed)
{
    QTemporaryDir dir;
    // Forty liquid samples of a new medium, falling from 100 °C in table order.
    QStringList oil;
    // The temperatures run from 100 down to 61. With all forty in use the range below would start
    // at 62 instead of 72, and with the thirty lowest it would end at 90 instead of 100, so the
    // expected range shows both the limit and the order.
    for (int i = 0; i < 40; ++i)
        oil << QStringLiteral("INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\", \"密度\", \"比热容\", "
                              "\"导热系数\", \"动力粘度\") VALUES ('试验油', '液态', %1, 850, 2.1, 0.13, 0.01)")
                   .arg(100 - i);
    // Stays empty if the medium is not listed; its sample count then reads as 0 and the check for
    // 40 fails.
    QJsonObject found;
    for (const auto& m : catalogueOf(brokenCopy(dir, "oil", oil))["media"].toArray())
        if (m.toObject()["name"].toString() == QStringLiteral("试验油"))
            found = m.toObject();
    EXPECT_EQ(found["liquidSamples"].toInt(), 40) << "the catalogue counts every row";
    // 100 down to 71 are used; the usable range starts at the second lowest.
    EXPECT_EQ(found["liquidTemperatureRange"].toArray(), (QJsonArray{72, 100}));

    // Water filled up to thirty liquid samples, and the same with ten more
    // after them whose values no duty could use: the same result.
    const QString fill = QStringLiteral(
        "INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\", \"密度\", \"比热容\", \"导热系数\", \"动力粘度\") "
        "SELECT '水', '液态', 300 + n, 700, 4.5, 0.5, 0.0001 FROM (SELECT count(*) AS n FROM \"jiezhi\" "
        "WHERE \"介质名称\" = '水' AND \"形态\" = '液态') WHERE n < 30");
    QStringList thirty;
    // Each statement adds at most one row, and none once water has thirty liquid samples, so
    // thirty repeats are enough whatever number the database starts with. From 28 rows, for
    // example, the first two add samples at 328 and 329 and the other 28 do nothing.
    for (int i = 0; i < 30; ++i)
        thirty << fill;
    QStringList forty = thirty;
    // These rows lie at 0 to 90 degrees, with a density of -1 and no other properties. They are
    // inserted after the filling statements, so they come after the thirtieth row.
    for (int i = 0; i < 10; ++i)
        forty << QStringLiteral("INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\", \"密度\") "
                                "VALUES ('水', '液态', %1, -1)").arg(i * 10);
    const CliResult full = runCli({"run", kDuty, "--database", brokenCopy(dir, "thirty", thirty)});
    const CliResult beyond = runCli({"run", kDuty, "--database", brokenCopy(dir, "forty", forty)});
    ASSERT_EQ(full.status, 0) << full.err.constData();
    ASSERT_EQ(beyond.status, 0) << beyond.err.constData();
    // The raw output is compared, although the two databases have different paths: the result must
    // not depend on where the data lies.
    EXPECT_EQ(beyond.out, full.out) << "water's rows beyond the thirtieth are not used";
}

TEST(CliBadReferenceData, PoisonedPlateConstantsAreRefusedBeforeAnythingIsRated)
{
    QTemporaryDir dir;
    const QString checkDuty = QStringLiteral(KORDEL_EXAMPLES_DIR "/check-medium-only.json");
    const QString designsDuty = QStringLiteral(KORDEL_EXAMPLES_DIR "/designs-district-heating.json");
    // The values are SQL fragments: 'NaN' is stored as a text, the others as numbers. 3e38 is
    // still below the largest float, about 3.4e38, so a check for NaN and infinity alone would let
    // it pass; the range has to be checked too.
    const struct {
        const char* column;
        const char* value;
    } cases[] = {{"Eu_C", "'NaN'"}, {"Eu_m", "3e38"}, {"Nu_m", "'NaN'"}, {"最多板片数", "1e9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Without a WHERE clause the update changes all rows of the table, so whichever plate
        // model a duty comes to has the bad constant. The column name also names the copy, which
        // gives each case its own file.
        const QString db = brokenCopy(dir, QString::fromUtf8(c.column),
                                      {QStringLiteral("UPDATE \"BOWENBAN\" SET \"%1\" = %2")
                                           .arg(QString::fromUtf8(c.column), QString::fromUtf8(c.value))});
        const CliResult checked = runCli({"run", checkDuty, "--database", db});
        // Bad plate constants are reported inside the result with status 0, unlike the database
        // errors above, which exit with 3.
        ASSERT_EQ(checked.status, 0) << checked.err.constData();
        const QJsonObject run = QJsonDocument::fromJson(checked.out).object();
        EXPECT_EQ(run["stoppedBy"].toString(), "check");
        const QJsonArray messages = run["messages"].toArray();
        // The model name is taken from the output, so the expected message follows the model that
        // was checked.
        const QString model = run["selection"].toObject()["modelName"].toString();
        EXPECT_EQ(messages.last().toObject()["text"].toString(),
                  QStringLiteral("板型") + model + QStringLiteral("的参数") + QString::fromUtf8(c.column) +
                      QStringLiteral("不是有效数值或超出板片可能的范围,无法计算"));

        const CliResult ranked = runCli({"designs", designsDuty, "--database", db});
        ASSERT_EQ(ranked.status, 0) << ranked.err.constData();
        const QJsonArray designs = QJsonDocument::fromJson(ranked.out).array();
        // An empty list would let the loop below pass without checking a single design.
        ASSERT_FALSE(designs.isEmpty());
        for (const QJsonValue& d : designs) {
            const QJsonArray said = d.toObject()["messages"].toArray();
            // Stops here if the count is wrong, so that said[0] below is not read from an empty
            // array.
            ASSERT_EQ(said.size(), 1) << "refused before anything else";
            EXPECT_EQ(said[0].toObject()["id"].toString(), "kImplausiblePlateDataBegin");
            EXPECT_TRUE(d.toObject()["exchangeArea"].isNull());
        }
    }
}
