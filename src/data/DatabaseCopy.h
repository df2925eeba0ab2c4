#pragma once
// Copies a whole reference database (the four tables, every row in table
// order) from one data source to another: the embedded file onto a server,
// or back.

#include "data/DataSource.h"

#include <QString>
#include <QVector>

#include <stdexcept>

namespace kordel::data {

// A copy the target refuses before anything is written: it already holds
// the tables (and no replace was asked), or it is the source itself.
class CopyRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CopiedTable {
    QString table;
    int rows = 0;
};

// Reads every row of the source (one consistent snapshot), then writes the
// target in one transaction: the schema created, every row inserted in table
// order, the medium samples' IDs kept and the server's numbering of them
// continued after the largest. A target holding any of the tables is
// refused with CopyRefused unless replace is set, which drops and recreates
// them in the same transaction. A missing SQLite target file is created (and
// removed again when the copy fails). Database failures throw
// ReferenceDataError with the driver's text; the target is then unchanged.
QVector<CopiedTable> copyDatabase(const DataSource& from, const DataSource& to, bool replace);

}  // namespace kordel::data
