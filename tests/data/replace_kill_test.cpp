/*
 * Kills a process that keeps replacing one manufacturer's plates, and checks after each kill that
 * the database holds one complete version of them. The two possible versions are worked out
 * beforehand with rowsOf; each round then kills, checks the file and reads the table again. The
 * same database is used throughout, so each round starts from what the last kill left.
 */
#include "KillLoop.h"
#include "SaveLoop.h"
#include "TempDatabase.h"

#include "data/PlateCatalogue.h"
#include "data/SqlReferenceData.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace kordel;

namespace {

// The model names and plate areas of one manufacturer's rows, in table order.
std::vector<std::pair<std::string, float>> rowsOf(const std::vector<PlateModel>& rows, const std::string& manufacturer)
{
    std::vector<std::pair<std::string, float>> out;
    for (const PlateModel& m : rows)
        if (m.manufacturer == manufacturer)
            out.emplace_back(m.model, m.plateArea);
    return out;
}

std::string integrityCheck(const data::DataSource& source)
{
    // Declared before the query so that it is destroyed after it; a QSqlQuery must not outlive its
    // connection.
    data::Connection c(source);
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
        return "the check did not run";
    return q.value(0).toString().toStdString();
}

}  // namespace

TEST(ReplaceManufacturerRowsKill, AKilledReplaceLeavesTheOldRowsOrTheNewOnes)
{
    test::TempDatabase db;
    db.addPlate("M10", "O", "中", "乙公司", 0.25f);
    // Stores version 0 first, so a kill before the first finished save still finds a complete old
    // set.
    data::replaceManufacturerRows(db.source, test::kSaveLoopManufacturer, test::saveLoopPlates(0));
    std::vector<PlateModel> expected[2] = {test::saveLoopPlates(0), test::saveLoopPlates(1)};
    for (auto& version : expected)
        for (PlateModel& m : version)
            m.manufacturer = test::kSaveLoopManufacturer;
    // The manufacturer was filled in above because rowsOf filters on it; without that the expected
    // lists could be empty.
    const auto old = rowsOf(expected[0], test::kSaveLoopManufacturer);
    const auto fresh = rowsOf(expected[1], test::kSaveLoopManufacturer);
    const unsigned seed = std::random_device{}();
    // Puts the seed into failure messages, so the same random sequence can be used again.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    int found[2] = {0, 0};
    for (int kill = 0; kill < test::kKills; ++kill) {
        ASSERT_TRUE(test::saveThenKill({QStringLiteral("plates"), db.source.database}, random)) << "kill " << kill;
        ASSERT_EQ(integrityCheck(db.source), "ok") << "kill " << kill;
        const std::vector<PlateModel> rows = data::SqlReferenceData(db.source).plateModels().rows;
        const auto now = rowsOf(rows, test::kSaveLoopManufacturer);
        // Whole lists are compared, order included, so a mix of versions or a missing row fails.
        ASSERT_TRUE(now == old || now == fresh) << "kill " << kill << ": " << now.size() << " rows";
        ASSERT_EQ(rowsOf(rows, "乙公司"), (std::vector<std::pair<std::string, float>>{{"M10", 0.25f}}));
        ++found[now == old ? 0 : 1];
    }
    // Both versions must turn up, otherwise the kills never showed both sides of a commit.
    EXPECT_GT(found[0], 0);
    EXPECT_GT(found[1], 0);
    RecordProperty("old", found[0]);
    RecordProperty("new", found[1]);
}
