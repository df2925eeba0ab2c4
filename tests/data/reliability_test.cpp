// The data layer on a full disk, with a damaged file and with user text in
// addresses.
#include "BrokenDatabase.h"
#include "FileSizeLimit.h"
#include "TempDatabase.h"

#include "common/ReferenceData.h"
#include "data/Records.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::data;
using namespace kordel::test;

namespace {

// Counts by walking a newly opened record set, so the result comes from the stored table and not
// from rows an editor still holds.
int plateRows(const DataSource& source)
{
    CBowen rs(source);
    rs.open();
    int n = 0;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        ++n;
    return n;
}

}  // namespace

TEST(DataReliability, AnEditorsSaveOnAFullDiskFailsAndKeepsTheTable)
{
    TempDatabase db;
    db.addPlate("M10", "O", "中", "乙公司");
    CBowen rs(db.source);
    rs.open();
    {
        // The file may not grow: the new rows find no room.
        const FileSizeLimit full(static_cast<rlim_t>(QFileInfo(db.source.database).size()));
        // The whole save is wrapped because the error may come from an update or from the commit.
        // The 400 models have over 200 characters each, more than 80,000 in all, far beyond any
        // space left inside the file.
        EXPECT_THROW(
            {
                rs.beginTransaction();
                for (int i = 0; i < 400; ++i) {
                    rs.addNew();
                    rs.model = QStringLiteral("X%1").arg(i) + QString(200, QLatin1Char('x'));
                    rs.manufacturer = QStringLiteral("甲公司");
                    rs.update();
                }
                rs.commitTransaction();
            },
            ReferenceDataError);
        // Runs while the size limit still holds, so undoing the save must work without the file
        // growing.
        rs.rollbackTransaction();
    }
    rs.close();
    EXPECT_EQ(plateRows(db.source), 1) << "nothing of the failed save stays";
}

TEST(DataReliability, ADamagedFileIsRefusedOnItsFirstOpenNamingIt)
{
    TempDatabase db;
    db.addPlate("M10", "O", "中", "乙公司");
    const QString damaged = DamagedCopy(db.source.database, db.dir, QStringLiteral("damaged"));
    // A try block instead of EXPECT_THROW, because the message is checked too.
    try {
        CBowen rs(DataSource::fromArgument(damaged));
        rs.open();
        ADD_FAILURE() << "a damaged file was read";
    } catch (const ReferenceDataError& e) {
        // rfind with position 0 matches only at the start, so the text must begin with the damaged
        // file's path while the reason after it stays free.
        EXPECT_EQ(std::string(e.what()).rfind("the database file " + damaged.toStdString() + " is damaged: ", 0), 0u)
            << e.what();
    }
}

// Addresses are percent-decoded exactly once: "%251x" becomes "%1x" and "a%2525b" becomes "a%25b".
// The decoded "%1" and "%2" look like QString::arg placeholders and must come through unreplaced.
TEST(DataReliability, AddressesAreDescribedAsTheyStand)
{
    const struct {
        const char* address;
        const char* described;
    } cases[] = {
        {"postgresql://%251x@db.example.org:5433/kordel", "postgresql://%1x@db.example.org:5433/kordel"},
        {"postgresql://u%252@h:5432/%251", "postgresql://u%2@h:5432/%1"},
        {"postgresql://u@h:5432/a%2525b", "postgresql://u@h:5432/a%25b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataSource::fromArgument(QString::fromUtf8(c.address)).describe(), QString::fromUtf8(c.described))
            << c.address;
}
