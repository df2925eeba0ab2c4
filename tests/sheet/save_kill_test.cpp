/*
 * Overwrites one project file again and again, kills the save at a random moment, and reads back
 * what is left. The two full versions are built in memory first, so after each kill the file must
 * equal one of them byte for byte. A cut, mixed or absent file ends the test.
 */
#include "KillLoop.h"
#include "SaveLoop.h"

#include "sheet/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel;

TEST(ProjectFileKill, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
    const QByteArray versions[] = {*sheet::writeProjectFile(test::saveLoopSheet(0)).bytes,
                                   *sheet::writeProjectFile(test::saveLoopSheet(1)).bytes};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("项目.HXS"));
    // Without this first save, a kill that comes before any save has finished would leave no file
    // to open.
    ASSERT_TRUE(sheet::saveProjectFile(path, test::saveLoopSheet(0)));
    const unsigned seed = std::random_device{}();
    // The trace prints the seed with a failure, so the same random sequence can be set up again.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    int found[2] = {0, 0};
    for (int kill = 0; kill < test::kKills; ++kill) {
        ASSERT_TRUE(test::saveThenKill({QStringLiteral("sheet"), path}, random)) << "kill " << kill;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "kill " << kill;
        const QByteArray bytes = file.readAll();
        const bool old = bytes == versions[0];
        ASSERT_TRUE(old || bytes == versions[1]) << "kill " << kill << ": " << bytes.size() << " bytes";
        ++found[old ? 0 : 1];
    }
    // Both versions turn up: the kills fall in the middle of the loop.
    EXPECT_GT(found[0], 0);
    EXPECT_GT(found[1], 0);
    RecordProperty("old", found[0]);
    RecordProperty("new", found[1]);
    // A killed save may leave its temporary file beside the target, never in its place.
    RecordProperty("leftovers", static_cast<int>(QDir(dir.path()).entryList(QDir::Files).size()) - 1);
}
