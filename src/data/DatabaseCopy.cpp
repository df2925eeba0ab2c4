/*
 * Copies the reference tables by loading the whole source into memory and then rebuilding the
 * target inside one transaction. copyDatabase() drives this: readAll() returns one block of rows
 * for each table, and writeAll() consumes the blocks by the same index. Column order comes from
 * TableColumns on both sides, so values are matched by position from SELECT to INSERT. Failures
 * travel as exceptions, with each level undoing its own part before rethrowing.
 */
#include "data/DatabaseCopy.h"

#include "common/ReferenceData.h"
#include "data/Recordset.h"
#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <vector>

namespace kordel::data {

namespace {

using Rows = std::vector<QVector<QVariant>>;

// Must list the columns in the order of table.columns, because writeAll() binds its values in that
// order.
QString columnList(Connection& c, const TableColumns& table)
{
    QStringList names;
    for (const auto& column : table.columns)
        names << c.quote(column.name);
    return names.join(QStringLiteral(", "));
}

// The columns qualified by their table, for reading: SQLite reads a lone
// double-quoted name that is no column as a text, so a column missing from
// the source would be copied as its own name into every row. Qualified, a
// missing column is an error of the statement.
QString qualifiedColumnList(Connection& c, const TableColumns& table)
{
    QStringList names;
    for (const auto& column : table.columns)
        names << c.quote(table.table) + QLatin1Char('.') + c.quote(column.name);
    return names.join(QStringLiteral(", "));
}

// Gives positions, not names: Real columns second and fourth in the table yield {1, 3}, which
// index the selected row because the SELECT uses the same order.
QVector<int> realColumns(const TableColumns& table)
{
    QVector<int> reals;
    for (int i = 0; i < table.columns.size(); ++i)
        if (table.columns[i].kind == FieldExchange::Kind::Real)
            reals.push_back(i);
    return reals;
}

// Every row of the four tables, read in one read transaction so that a save
// running meanwhile is seen whole or not at all.
std::vector<Rows> readAll(const DataSource& from, const QVector<TableColumns>& tables)
{
    Connection c(from);
    // PostgreSQL's default isolation level takes a new snapshot for each statement, so the tables
    // could come from different moments; REPEATABLE READ keeps one snapshot for all of them.
    c.exec(c.source().isSqlite() ? QStringLiteral("BEGIN")
                                 : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    std::vector<Rows> all;
    for (const TableColumns& table : tables)
        all.push_back(c.selectRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                       .arg(qualifiedColumnList(c, table), c.quote(table.table), c.orderKey()),
                                   realColumns(table), QStringLiteral("cannot read the table ") + table.table));
    // Nothing was written, so rolling back merely ends the read transaction.
    c.exec(QStringLiteral("ROLLBACK"));
    return all;
}

void writeAll(Connection& c, const QVector<TableColumns>& tables, const std::vector<Rows>& all, bool replace)
{
    const bool sqlite = c.source().isSqlite();
    // IMMEDIATE takes SQLite's write lock at once, so no other writer can add tables between the
    // check for existing ones and the rebuild.
    c.exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    try {
        const QStringList present = existingTables(c);
        if (!present.isEmpty() && !replace)
            throw CopyRefused("the target " + c.source().describe().toStdString() + " already holds the tables " +
                              present.join(QStringLiteral(", ")).toStdString() + " (--replace drops and recreates them)");
        dropSchema(c);
        createSchema(c);
        // On PostgreSQL each key column's sequence is set after its table's rows are in. The false
        // argument makes the set value the next one handed out: a largest ID of 57 gives 58, and
        // an empty table starts at 1.
        for (std::size_t t = 0; t < all.size(); ++t) {
            const TableColumns& table = tables[static_cast<int>(t)];
            QStringList marks;
            for (int i = 0; i < table.columns.size(); ++i)
                marks << QStringLiteral("?");
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(c.quote(table.table), columnList(c, table), marks.join(", "));
            for (const QVector<QVariant>& row : all[t]) {
                QVariantList values;
                for (int i = 0; i < table.columns.size(); ++i) {
                    const QVariant& v = i < row.size() ? row[i] : QVariant();
                    if (table.columns[i].kind == FieldExchange::Kind::Real && !v.isNull() &&
                        v.typeId() != QMetaType::QString)
                        values.push_back(static_cast<double>(static_cast<float>(v.toDouble())));
                    else
                        values.push_back(v);
                }
                c.exec(insert, values);
            }
            // The server numbers new samples after the largest copied ID.
            if (!sqlite)
                for (const auto& column : table.columns)
                    if (column.kind == FieldExchange::Kind::DatabaseKey)
                        c.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, "
                                              "false) FROM %2")
                                   .arg(c.quote(column.name), c.quote(table.table)),
                               {c.quote(table.table), column.name});
        }
        // Inside the try block, so that a commit that throws also reaches the rollback.
        c.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // QSqlQuery::exec() reports failure by its return value instead of throwing, so the
        // original exception is the one that reaches the caller.
        QSqlQuery(c.database()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

}  // namespace

QVector<CopiedTable> copyDatabase(const DataSource& from, const DataSource& to, bool replace)
{
    if (from.driver == to.driver && from.describe() == to.describe())
        throw CopyRefused("the source and the target are the same database " + from.describe().toStdString());
    const QVector<TableColumns> tables = referenceTables();
    // Reading finishes before the target is opened, so a source that cannot be read leaves the
    // target untouched.
    const std::vector<Rows> all = readAll(from, tables);

    // Must be determined before the connection below, which may create the file; asked later, a
    // new file would look like one that was already there.
    const bool created = to.isSqlite() && !QFileInfo::exists(to.database);
    try {
        Connection c(to, /*createIfMissing=*/true);
        writeAll(c, tables, all, replace);
    } catch (...) {
        // The connection is local to the try block and already destroyed here, so the file is
        // removed after that. A file that existed beforehand is kept.
        if (created)
            QFile::remove(to.database);
        throw;
    }
    QVector<CopiedTable> copied;
    for (std::size_t t = 0; t < all.size(); ++t)
        copied.push_back({tables[static_cast<int>(t)].table, static_cast<int>(all[t].size())});
    return copied;
}

}  // namespace kordel::data
