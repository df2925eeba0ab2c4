#pragma once
// The four tables of the reference database, created from the bindings of
// the record classes so that the schema and the records never disagree.

#include "data/DataSource.h"
#include "data/Recordset.h"

#include <QStringList>
#include <QVector>

namespace kordel::data {

// One table and its bound columns, in binding order.
struct TableColumns {
    QString table;
    QVector<FieldExchange::Column> columns;
};

// The four tables (jiezhi, BOWENBAN, bianpian, jiaodian), in that order.
QVector<TableColumns> referenceTables();

// Creates the four tables in an empty database (an SQLite file is created
// when missing). Server databases get an ordering key column besides the
// table's own columns, which keeps the table order of insertion.
void createSchema(const DataSource& target);
// The same on an open connection, inside its transaction if one is open.
void createSchema(Connection& connection);
// Drops those of the four tables that exist.
void dropSchema(Connection& connection);

// The names of our four tables that exist in the database.
QStringList existingTables(const DataSource& source);
QStringList existingTables(Connection& connection);

}  // namespace kordel::data
