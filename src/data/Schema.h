#pragma once
// The four tables of the reference database, created from the bindings of
// the record classes so that the schema and the records never disagree.

#include "data/DataSource.h"

#include <QStringList>

namespace kordel::data {

// Creates the four tables in an empty database (an SQLite file is created
// when missing). Server databases get an ordering key column besides the
// table's own columns, which keeps the table order of insertion.
void createSchema(const DataSource& target);

// The names of our four tables that exist in the database.
QStringList existingTables(const DataSource& source);

}  // namespace kordel::data
