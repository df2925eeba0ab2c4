#include "data/Recordset.h"

#include "common/ReferenceData.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace kordel::data {

namespace {

QAtomicInt g_connectionNumber;

[[noreturn]] void fail(const QString& what, const QSqlError& error)
{
    QString text = what;
    // One line: the server's messages come on several ("... failed:\n\tIs the
    // server running ...").
    QStringList lines = error.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    const QString detail = lines.join(QLatin1Char(' '));
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    throw ReferenceDataError(text.toStdString());
}

// The number at the start of a text, as the editors read a cell: leading
// blanks skipped, 0 when no number starts it.
float leadingNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtof(bytes.constData(), nullptr);
}

// A server's text of a float column ("16.3", "NaN", "Infinity"), as the
// nearest 4-byte float, independent of the locale.
QVariant exactFloat(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes == "NaN")
        return static_cast<double>(std::numeric_limits<float>::quiet_NaN());
    if (bytes == "Infinity")
        return static_cast<double>(std::numeric_limits<float>::infinity());
    if (bytes == "-Infinity")
        return static_cast<double>(-std::numeric_limits<float>::infinity());
    float value = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (error != std::errc() || end != bytes.constData() + bytes.size())
        return text;  // not a number: read as the record classes read a text
    return static_cast<double>(value);
}

// The file's identity, so that a file removed or replaced by another one is
// noticed by the next operation as a new connection would notice it.
bool fileIdentity(const QString& path, std::uint64_t& device, std::uint64_t& node)
{
#if defined(Q_OS_UNIX)
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    device = static_cast<std::uint64_t>(info.st_dev);
    node = static_cast<std::uint64_t>(info.st_ino);
    return true;
#else
    // An open file cannot be removed or replaced here.
    device = node = 0;
    return QFileInfo(path).isFile();
#endif
}

// SQLite counts every allocation under one lock of the whole process unless
// told otherwise before its first use; with a worker thread per core, each
// reading text columns, that lock is where the workers would wait.
void configureSqliteOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

bool sameDatabase(const DataSource& a, const DataSource& b)
{
    return a.driver == b.driver && a.database == b.database && a.host == b.host && a.port == b.port &&
           a.user == b.user && a.readOnly == b.readOnly;
}

// The SQLite files found sound in this process, by path and identity (a
// file replaced by another is checked again).
QMutex g_checkedMutex;
QSet<QString> g_checkedFiles;

// SQLite reads a file with overwritten pages without a word, and the
// results change silently: the first connection to a file in a process
// runs SQLite's quick check, and a damaged file is refused.
void checkIntegrityOnce(const QSqlDatabase& db, const QString& file, std::uint64_t device, std::uint64_t node)
{
    const QString key = QFileInfo(file).absoluteFilePath() + QLatin1Char('\n') + QString::number(device) +
                        QLatin1Char(':') + QString::number(node);
    {
        QMutexLocker lock(&g_checkedMutex);
        if (g_checkedFiles.contains(key))
            return;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString what = QStringLiteral("the database file ") + file + QStringLiteral(" is damaged");
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        fail(what, query.lastError());
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString();
    if (query.lastError().isValid())
        fail(what, query.lastError());
    if (problems != QStringList{QStringLiteral("ok")})
        throw ReferenceDataError((what + QStringLiteral(": ") + problems.join(QStringLiteral("; "))).toStdString());
    QMutexLocker lock(&g_checkedMutex);
    g_checkedFiles.insert(key);
}

}  // namespace

Connection::Connection(const DataSource& source, bool createIfMissing)
    : m_source(source), m_name(QStringLiteral("kordel-%1").arg(g_connectionNumber.fetchAndAddRelaxed(1)))
{
    if (!QSqlDatabase::isDriverAvailable(source.driver))
        throw ReferenceDataError(("the Qt database driver " + source.driver + " is not installed").toStdString());
    if (source.isSqlite() && !createIfMissing && !QFileInfo(source.database).isFile())
        throw ReferenceDataError(("cannot open the database " + source.database + ": no such file").toStdString());
    if (source.isSqlite())
        configureSqliteOnce();
    m_db = QSqlDatabase::addDatabase(source.driver, m_name);
    m_db.setDatabaseName(source.database);
    if (!source.isSqlite()) {
        m_db.setHostName(source.host);
        if (source.port > 0)
            m_db.setPort(source.port);
        m_db.setUserName(source.user);
    } else {
        m_db.setConnectOptions(source.readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                               : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        fail("cannot open the database " + source.describe(), error);
    }
    if (source.isSqlite()) {
        const QVariant handle = m_db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
        fileIdentity(source.database, m_fileDevice, m_fileNode);
        try {
            checkIntegrityOnce(m_db, source.database, m_fileDevice, m_fileNode);
        } catch (...) {
            m_db.close();
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw;
        }
    }
}

Connection::~Connection()
{
    for (sqlite3_stmt* statement : std::as_const(m_sqliteStatements))
        sqlite3_finalize(statement);
    m_sqliteStatements.clear();
    m_statements.clear();
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return m_db;
}

bool Connection::stillOpensSameFile() const
{
    if (!m_source.isSqlite())
        return true;
    std::uint64_t device = 0, node = 0;
    return fileIdentity(m_source.database, device, node) && device == m_fileDevice && node == m_fileNode;
}

QString Connection::orderKey() const
{
    return m_source.isSqlite() ? QStringLiteral("rowid") : quote(QStringLiteral("row_order"));
}

QString Connection::quote(const QString& identifier) const
{
    return m_db.driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

void Connection::failWith(const QString& what, const QSqlError& error)
{
    m_failed = true;
    fail(what, error);
}

QSqlQuery& Connection::prepared(const QString& sql, const QString& what)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return *found;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Numbers as the server's own text, parsed here without a detour
    // through double: a 4-byte float reads back as the value stored.
    if (!m_source.isSqlite())
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql))
        failWith(what, query.lastError());
    return *m_statements.insert(sql, query);
}

void Connection::exec(const QString& sql, const QVariantList& values)
{
    // A statement without values runs as it stands: a server prepares only
    // queries and data changes, never LOCK, CREATE or DROP.
    if (values.isEmpty()) {
        QSqlQuery query(m_db);
        if (!query.exec(sql))
            failWith(QStringLiteral("statement failed"), query.lastError());
        return;
    }
    QSqlQuery& query = prepared(sql, QStringLiteral("statement failed"));
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    const bool done = query.exec();
    const QSqlError error = query.lastError();
    query.finish();
    if (!done)
        failWith(QStringLiteral("statement failed"), error);
}

bool Connection::readSqliteRows(const QString& sql, const QStringList& values, std::vector<QVector<QVariant>>& rows)
{
    if (!m_sqlite)
        return false;
    sqlite3_stmt* statement = m_sqliteStatements.value(sql);
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_sqlite, text.constData(), static_cast<int>(text.size()), &statement, nullptr) !=
                SQLITE_OK ||
            !statement) {
            sqlite3_finalize(statement);
            return false;
        }
        m_sqliteStatements.insert(sql, statement);
    }
    for (int i = 0; i < values.size(); ++i)
        if (sqlite3_bind_text16(statement, i + 1, values[i].utf16(), static_cast<int>(values[i].size() * 2),
                                SQLITE_TRANSIENT) != SQLITE_OK) {
            sqlite3_reset(statement);
            return false;
        }
    const int width = sqlite3_column_count(statement);
    int status;
    // The values as Qt's SQLite driver gives them: 64-bit integers, doubles,
    // texts, byte arrays, and NULL as a null text.
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        QVector<QVariant> row;
        row.reserve(width);
        for (int i = 0; i < width; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER: row.push_back(QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, i)))); break;
            case SQLITE_FLOAT: row.push_back(QVariant(sqlite3_column_double(statement, i))); break;
            case SQLITE_NULL: row.push_back(QVariant(QMetaType::fromType<QString>())); break;
            case SQLITE_BLOB:
                row.push_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                                         sqlite3_column_bytes(statement, i)));
                break;
            default: {
                const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, i));
                row.push_back(QString(text, sqlite3_column_bytes16(statement, i) / static_cast<int>(sizeof(QChar))));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    // Ends the statement, so that the read lock is released and the next
    // operation reads what others wrote since.
    sqlite3_reset(statement);
    if (status != SQLITE_DONE) {
        rows.clear();
        return false;
    }
    return true;
}

std::vector<QVector<QVariant>> Connection::selectRows(const QString& sql, const QVector<int>& realColumns,
                                                      const QString& what, const QStringList& values)
{
    std::vector<QVector<QVariant>> rows;
    if (readSqliteRows(sql, values, rows))
        return rows;
    QSqlQuery& query = prepared(sql, what);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        failWith(what, query.lastError());
    const int width = query.record().count();
    while (query.next()) {
        QVector<QVariant> row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row.push_back(query.value(i));
        if (!m_source.isSqlite())
            for (int i : realColumns)
                if (i < width && row[i].typeId() == QMetaType::QString)
                    row[i] = exactFloat(row[i].toString());
        rows.push_back(std::move(row));
    }
    const QSqlError error = query.lastError();
    // Ends the statement, so that SQLite's read lock is released and the
    // next operation reads what others wrote since.
    query.finish();
    if (error.isValid())
        failWith(what, error);
    return rows;
}

namespace {

// The connection each thread keeps, closed with the thread.
thread_local std::shared_ptr<Connection> t_connection;

}  // namespace

std::shared_ptr<Connection> threadConnection(const DataSource& source, bool* reused)
{
    std::shared_ptr<Connection>& kept = t_connection;
    if (kept && !kept->failed() && sameDatabase(kept->source(), source) && kept->stillOpensSameFile()) {
        if (reused)
            *reused = true;
        return kept;
    }
    kept.reset();
    if (reused)
        *reused = false;
    kept = std::make_shared<Connection>(source);
    return kept;
}

void releaseThreadConnection()
{
    t_connection.reset();
}

void FieldExchange::describe(const char* column, Kind kind)
{
    m_columns.push_back({QString::fromUtf8(column), kind});
}

const QVariant& FieldExchange::next()
{
    static const QVariant kNull;
    if (!m_source || m_index >= m_source->size())
        return kNull;
    return (*m_source)[m_index++];
}

void FieldExchange::text(const char* column, QString& member)
{
    switch (m_mode) {
    case Mode::Describe: describe(column, Kind::Text); break;
    case Mode::Clear: member.clear(); break;
    case Mode::Load: {
        const QVariant& v = next();
        member = v.isNull() ? QString() : v.toString();
        break;
    }
    case Mode::Store: m_stored.push_back(member); break;
    }
}

void FieldExchange::real(const char* column, float& member)
{
    switch (m_mode) {
    case Mode::Describe: describe(column, Kind::Real); break;
    case Mode::Clear: member = 0; break;
    case Mode::Load: {
        const QVariant& v = next();
        if (v.isNull())
            member = 0;
        else if (v.typeId() == QMetaType::QString)
            member = leadingNumber(v.toString());
        else
            member = static_cast<float>(v.toDouble());
        break;
    }
    case Mode::Store: m_stored.push_back(static_cast<double>(member)); break;
    }
}

void FieldExchange::databaseKey(const char* column, qint32& member)
{
    switch (m_mode) {
    case Mode::Describe: describe(column, Kind::DatabaseKey); break;
    case Mode::Clear: member = 0; break;
    case Mode::Load: {
        const QVariant& v = next();
        member = v.isNull() ? 0 : v.toInt();
        break;
    }
    case Mode::Store: break;  // the database numbers it
    }
}

Recordset::Recordset(DataSource source) : m_source(std::move(source)) {}

Recordset::~Recordset()
{
    close();
}

QVector<FieldExchange::Column> Recordset::columns()
{
    FieldExchange fx(FieldExchange::Mode::Describe);
    exchangeFields(fx);
    return fx.columns();
}

void Recordset::open(OpenType type)
{
    close();
    bool reused = false;
    m_connection = threadConnection(m_source, &reused);
    m_type = type;
    try {
        try {
            select();
        } catch (const ReferenceDataError&) {
            if (!reused)
                throw;
            // A kept connection that fails (a server that went away, a schema
            // changed under a prepared statement) is replaced, and the read is
            // tried once more on a new connection, which fails as any first
            // read would if the database really is unusable.
            m_connection.reset();
            m_connection = threadConnection(m_source);
            select();
        }
    } catch (...) {
        close();
        throw;
    }
    moveFirst();
}

void Recordset::close()
{
    // A transaction left open ends with the record set, as it would with a
    // connection of its own.
    if (m_inTransaction)
        rollbackTransaction();
    m_connection.reset();
    m_rows.clear();
    m_current = 0;
    m_editing = Editing::None;
}

void Recordset::requireOpen() const
{
    if (!m_connection)
        throw ReferenceDataError("the record set of " + tableName().toStdString() +
                                 " is not open");
}

void Recordset::setFilter(const QString& column, const QStringList& texts)
{
    m_filterColumn = column;
    m_filterTexts = texts;
}

void Recordset::setDistinct(const QStringList& columns)
{
    m_distinctColumns = columns;
}

void Recordset::select()
{
    const auto cols = columns();
    if (!m_distinctColumns.isEmpty()) {
        selectDistinct(cols);
        return;
    }
    QString list = m_connection->orderKey();
    QVector<int> realColumns;
    for (int i = 0; i < cols.size(); ++i) {
        // Qualified by the table: SQLite reads a lone double-quoted name that
        // is no column as a text literal, so a missing column would read as its name.
        list += QStringLiteral(", ") + m_connection->quote(tableName()) + QLatin1Char('.') + m_connection->quote(cols[i].name);
        if (cols[i].kind == FieldExchange::Kind::Real)
            realColumns.push_back(i + 1);
    }
    const QString where = filterClause();
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                            .arg(list, m_connection->quote(tableName()), where, m_connection->orderKey());
    std::vector<QVector<QVariant>> rows = m_connection->selectRows(
        sql, realColumns, QStringLiteral("cannot read the table ") + tableName(), m_filterTexts);
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (QVector<QVariant>& values : rows) {
        Row row;
        row.key = values.takeFirst();
        row.values = std::move(values);
        m_rows.push_back(std::move(row));
    }
}

QString Recordset::filterClause() const
{
    if (m_filterColumn.isEmpty())
        return {};
    QStringList marks;
    for (int i = 0; i < m_filterTexts.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral(" WHERE COALESCE(%1.%2, '') IN (%3)")
        .arg(m_connection->quote(tableName()), m_connection->quote(m_filterColumn), marks.join(", "));
}

void Recordset::selectDistinct(const QVector<FieldExchange::Column>& cols)
{
    const bool sqlite = m_connection->source().isSqlite();
    QStringList selected;
    QVector<int> positions;  // of the selected columns among the bound ones
    for (int i = 0; i < cols.size(); ++i)
        if (m_distinctColumns.contains(cols[i].name)) {
            // A server groups them byte for byte whatever the column's
            // collation; SQLite reads them all (its grouping sorts every row).
            selected << m_connection->quote(tableName()) + QLatin1Char('.') + m_connection->quote(cols[i].name) +
                            (sqlite ? QString() : QStringLiteral(" COLLATE \"C\""));
            positions.push_back(i);
        }
    const QString columnList = selected.join(QStringLiteral(", "));
    const QString sql =
        sqlite ? QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %1")
                     .arg(m_connection->orderKey(), columnList, m_connection->quote(tableName()), filterClause())
               : QStringLiteral("SELECT MIN(%1), %2 FROM %3%4 GROUP BY %2 ORDER BY 1")
                     .arg(m_connection->orderKey(), columnList, m_connection->quote(tableName()), filterClause());
    std::vector<QVector<QVariant>> rows = m_connection->selectRows(
        sql, {}, QStringLiteral("cannot read the table ") + tableName(), m_filterTexts);
    // The first row of each combination of the texts as they are read.
    QSet<QStringList> seen;
    m_rows.clear();
    for (const QVector<QVariant>& values : rows) {
        QStringList texts;
        for (int k = 1; k < values.size(); ++k)
            texts << (values[k].isNull() ? QString() : values[k].toString());
        if (seen.contains(texts))
            continue;
        seen.insert(texts);
        Row row;
        row.key = values.value(0);
        row.values.resize(cols.size());  // NULL where no column was read
        for (int k = 0; k < positions.size(); ++k)
            row.values[positions[k]] = values.value(k + 1);
        m_rows.push_back(std::move(row));
    }
}

void Recordset::load()
{
    FieldExchange fx(FieldExchange::Mode::Load);
    fx.setSource(&m_rows[m_current].values);
    exchangeFields(fx);
}

void Recordset::seek(std::size_t from, int direction)
{
    std::size_t i = from;
    while (i < m_rows.size() && m_rows[i].deleted)
        i = direction > 0 ? i + 1 : (i == 0 ? m_rows.size() : i - 1);
    m_current = i;
    if (m_current < m_rows.size())
        load();
}

void Recordset::moveFirst()
{
    requireOpen();
    m_editing = Editing::None;
    seek(0, +1);
}

void Recordset::moveNext()
{
    requireOpen();
    m_editing = Editing::None;
    if (m_current < m_rows.size())
        seek(m_current + 1, +1);
}

void Recordset::moveLast()
{
    requireOpen();
    m_editing = Editing::None;
    seek(m_rows.empty() ? 0 : m_rows.size() - 1, -1);
}

bool Recordset::isEOF() const
{
    return !m_connection || m_current >= m_rows.size();
}

void Recordset::addNew()
{
    requireOpen();
    FieldExchange fx(FieldExchange::Mode::Clear);
    exchangeFields(fx);
    m_editing = Editing::Adding;
}

void Recordset::edit()
{
    requireOpen();
    if (isEOF())
        throw ReferenceDataError("no current row of " + tableName().toStdString() + " to change");
    m_editing = Editing::Changing;
}

void Recordset::update()
{
    requireOpen();
    FieldExchange fx(FieldExchange::Mode::Store);
    exchangeFields(fx);
    QStringList names;
    for (const auto& c : columns())
        if (c.kind != FieldExchange::Kind::DatabaseKey)
            names << m_connection->quote(c.name);
    const QString table = m_connection->quote(tableName());
    if (m_editing == Editing::Adding) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        m_connection->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")),
                           fx.stored());
    } else if (m_editing == Editing::Changing) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        QVariantList values = fx.stored();
        values.push_back(m_rows[m_current].key);
        m_connection->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(", "), m_connection->orderKey()),
                           values);
        // The snapshot's row shows the values just written.
        QVector<QVariant>& row = m_rows[m_current].values;
        int stored = 0;
        const auto cols = columns();
        for (int i = 0; i < cols.size() && i < row.size(); ++i)
            if (cols[i].kind != FieldExchange::Kind::DatabaseKey)
                row[i] = fx.stored()[stored++];
    } else {
        throw ReferenceDataError("update of " + tableName().toStdString() + " without add new or edit");
    }
    m_editing = Editing::None;
}

void Recordset::remove()
{
    requireOpen();
    if (isEOF())
        throw ReferenceDataError("no current row of " + tableName().toStdString() + " to delete");
    m_connection->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_connection->quote(tableName()), m_connection->orderKey()),
                       {m_rows[m_current].key});
    m_rows[m_current].deleted = true;
    m_editing = Editing::None;
}

void Recordset::requery()
{
    requireOpen();
    m_editing = Editing::None;
    select();
    moveFirst();
}

// SQLite takes its write lock at the start (BEGIN IMMEDIATE), so that two
// writers queue instead of both reading and then failing to upgrade.
void Recordset::beginTransaction()
{
    requireOpen();
    if (m_source.isSqlite()) {
        m_connection->exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_inTransaction = true;
        return;
    }
    QSqlDatabase db = m_connection->database();
    if (!db.transaction())
        fail(QStringLiteral("cannot begin a transaction"), db.lastError());
    m_inTransaction = true;
}

void Recordset::commitTransaction()
{
    requireOpen();
    if (m_source.isSqlite()) {
        m_connection->exec(QStringLiteral("COMMIT"));
        m_inTransaction = false;
        return;
    }
    QSqlDatabase db = m_connection->database();
    if (!db.commit())
        fail(QStringLiteral("cannot commit the transaction"), db.lastError());
    m_inTransaction = false;
}

void Recordset::rollbackTransaction()
{
    if (!m_connection)
        return;
    m_inTransaction = false;
    if (m_source.isSqlite()) {
        QSqlQuery(m_connection->database()).exec(QStringLiteral("ROLLBACK"));
        return;
    }
    m_connection->database().rollback();
}

void Recordset::lockForWriting()
{
    requireOpen();
    if (!m_source.isSqlite())
        m_connection->exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(m_connection->quote(tableName())));
}

}  // namespace kordel::data
