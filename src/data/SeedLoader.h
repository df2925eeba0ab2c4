#pragma once
// Fills a reference database from the reviewable text seed: one
// tab-separated file per table (UTF-8, a header line with the column names in
// binding order, one line per row in table order).

#include "data/DataSource.h"

#include <QString>

namespace kordel::data {

// Creates the schema in target and appends every row of the seed files found
// in seedDir (jiezhi-water.tsv and jiezhi-glycol.tsv, BOWENBAN.tsv,
// bianpian.tsv, jiaodian.tsv).
// Throws ReferenceDataError naming the file and line of a fault.
void loadSeed(const QString& seedDir, const DataSource& target);

}  // namespace kordel::data
