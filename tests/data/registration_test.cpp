/*
 * Registers the embedded database in an INI file and checks how that definition, the shipped file
 * and a user's own copy decide which database is opened. The tests work on real files in temporary
 * folders, and RecordingDialogs keeps the messages, so a result of 1 or 0 can be checked together
 * with what the user was told. The tests of the installed layout build an InstalledTree first,
 * because it redirects XDG_DATA_HOME, and the user's copy is made under that folder at
 * registration.
 */
#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/Records.h"
#include "data/Registration.h"
#include "data/Schema.h"
#include "data/ShippedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::data;

namespace {

// Creates an empty file, which is enough where only the presence of the database counts. It must
// return void because ASSERT_TRUE leaves by a plain return; a failure ends this helper, not the
// calling test.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

// Each folder holds a database, so the second registration can only differ by the folder passed
// in. The same DATE keys are overwritten; no second definition is added.
TEST(Registration, PointsTheDataSourceAtTheRunningProgramsFolder)
{
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    QTemporaryDir first;
    QTemporaryDir moved;
    touch(first.filePath("banpian"));
    touch(moved.filePath("banpian"));
    RecordingDialogs dialogs;

    EXPECT_EQ(RegisterDataSource(settings, dialogs, first.path()), 1);
    EXPECT_EQ(settings.value("DataSources/DATE/Database").toString(), QDir(first.path()).filePath("banpian"));
    EXPECT_EQ(settings.value("DataSources/DATE/Driver").toString(), "QSQLITE");
    EXPECT_EQ(settings.value("DataSources/DATE/Description").toString(), "板换数据源");

    // The program folder moved: the next start re-points the definition.
    EXPECT_EQ(RegisterDataSource(settings, dialogs, moved.path()), 1);
    // The old folder is passed on purpose: the stored definition must win over the folder given as
    // an argument.
    EXPECT_EQ(DataSource::active(settings, first.path()).database, QDir(moved.path()).filePath("banpian"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Registration, MissingDatabaseFileIsReported)
{
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    QTemporaryDir app;
    touch(app.filePath("banpian.mdb"));  // a name with an extension does not count
    RecordingDialogs dialogs;
    EXPECT_EQ(RegisterDataSource(settings, dialogs, app.path()), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "找不到banpian数据库文件，请保证该文件和本程序在同一个目录中！");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    // A failed registration must not leave a definition that points at a file which is not there.
    EXPECT_FALSE(settings.contains("DataSources/DATE/Database"));
}

TEST(Registration, MissingDriverIsReportedAndNothingWritten)
{
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    RecordingDialogs dialogs;
    // Calls the writing step directly, since RegisterDataSource takes no driver name. The path
    // names no file made here, yet the one message expected is about the driver.
    EXPECT_EQ(WriteDataSource(settings, dialogs, "DATE", "/opt/kordel/banpian", "板换数据源", "QNOSUCHDRIVER"), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "找不到SQLite的Qt数据库驱动程序QSQLITE，加载数据源失败！");
    EXPECT_TRUE(settings.allKeys().isEmpty());
}

TEST(Registration, UnwritableSettingsReturnZeroSilently)
{
    QTemporaryDir config;
    // A folder where the settings file should be: it cannot be written, even by root.
    ASSERT_TRUE(QDir(config.path()).mkdir("Kordel.ini"));
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    QTemporaryDir app;
    // With the database present, the 0 below can only come from the settings that cannot be
    // written, not from a missing file.
    touch(app.filePath("banpian"));
    RecordingDialogs dialogs;
    EXPECT_EQ(RegisterDataSource(settings, dialogs, app.path()), 0);
    // Unlike a missing database or driver, this failure is told by the return value alone.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Registration, ActiveDataSourceFromTheSettings)
{
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    // With no settings at all, the database is banpian in the given folder: "/opt/kordel" gives
    // "/opt/kordel/banpian". The path is built without the file having to exist.
    EXPECT_EQ(DataSource::active(settings, "/opt/kordel").database, "/opt/kordel/banpian");

    settings.setValue("DataSources/Active", "DATE");
    // DATE is named as active but has no definition stored, and the result is an empty optional
    // rather than a half-filled source.
    EXPECT_FALSE(DataSource::activeNamedInSettings(settings).has_value());

    // The value of Active picks the group to read, here DataSources/TEAM.
    settings.setValue("DataSources/Active", "TEAM");
    settings.setValue("DataSources/TEAM/Driver", "QPSQL");
    settings.setValue("DataSources/TEAM/Host", "db.example");
    settings.setValue("DataSources/TEAM/Port", 5432);
    settings.setValue("DataSources/TEAM/Database", "kordel");
    settings.setValue("DataSources/TEAM/User", "engineer");
    const DataSource team = DataSource::active(settings, "/opt/kordel");
    EXPECT_EQ(team.driver, "QPSQL");
    EXPECT_EQ(team.host, "db.example");
    EXPECT_EQ(team.port, 5432);
    EXPECT_EQ(team.user, "engineer");
    // A server's database name is taken as it stands; the program folder is not put in front of it
    // as it is for the embedded file.
    EXPECT_EQ(team.database, "kordel");
}

namespace {

// A program folder "bin" with, when installed, the shipped files in
// "share/kordel" beside it, as a package puts them under /usr.
struct InstalledTree {
    QTemporaryDir root;
    QTemporaryDir userData;
    // Member initialisers run before the constructor body, so this reads the old value before the
    // body replaces it.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");

    InstalledTree()
    {
        QDir(root.path()).mkpath("bin");
        QDir(root.path()).mkpath("share/kordel");
        // The environment belongs to the whole process, so two trees alive at once would redirect
        // each other's user data.
        qputenv("XDG_DATA_HOME", userData.path().toUtf8());
    }
    ~InstalledTree() { qputenv("XDG_DATA_HOME", savedDataHome); }

    QString bin() const { return root.filePath("bin"); }
    QString shipped() const { return root.filePath("share/kordel/banpian"); }
    QString copy() const { return userData.filePath("Kordel/banpian"); }

    // A real reference database with one sample of the given medium.
    void ship(const QString& medium) const
    {
        // Removing the old file lets createSchema start from nothing. Shipping again therefore
        // replaces the database with one holding a single different medium, which is how the tests
        // play an upgrade.
        QFile::remove(shipped());
        addSample(DataSource::fromArgument(shipped()), medium, true);
    }

    // Writes one row through the same record set the program uses. With create left false the
    // schema must already be there, so the call adds to an existing database, or throws when the
    // source is read-only.
    static void addSample(const DataSource& source, const QString& medium, bool create = false)
    {
        if (create)
            createSchema(source);
        Cjiezhi rs(source);
        rs.open();
        rs.addNew();
        rs.name = medium;
        rs.phase = "液态";
        rs.temperature = 20;
        rs.viscosity = 1;
        rs.density = 1000;
        rs.update();
    }
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file, so a
    // comparison tells something only when the files are known to exist.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ShippedFiles, FoundBesideTheProgramElseInTheInstalledLayout)
{
    struct Case {
        bool besideDatabase;
        bool installedFolder;
        bool installed;
    };
    // The four cases fix the order of search. A database beside the program wins even when
    // share/kordel exists; otherwise that folder alone makes the layout installed, with no banpian
    // inside it; with neither, the path beside the program is still returned.
    for (const Case c : {Case{true, false, false}, Case{false, true, true}, Case{false, false, false},
                         Case{true, true, false}}) {
        QTemporaryDir root;
        QDir(root.path()).mkpath("bin");
        if (c.besideDatabase)
            touch(root.filePath("bin/banpian"));
        if (c.installedFolder)
            QDir(root.path()).mkpath("share/kordel");
        const ShippedFiles files = locateShippedFiles(root.filePath("bin"));
        EXPECT_EQ(files.installed, c.installed) << c.besideDatabase << c.installedFolder;
        EXPECT_EQ(files.database(), QDir::cleanPath(root.filePath(c.installed ? "share/kordel/banpian" : "bin/banpian")));
        // The same relative path is asked about in each case, and the answer follows the layout:
        // true in the second case, but false in the fourth, where a database in bin takes
        // precedence.
        EXPECT_EQ(isInstalledShippedDatabase(root.filePath("share/kordel/banpian")), c.installed);
    }
}

TEST(ShippedFiles, InstalledDatabaseIsReadOnlyUntilTheUserHasACopy)
{
    InstalledTree tree;
    tree.ship("水");
    // The bytes are kept as a baseline, so that even a write which changes no visible row would
    // show.
    const QByteArray shipped = bytesOf(tree.shipped());

    // Before the desktop program's first start: the shipped database, read-only
    // even for root, and left as it was.
    const DataSource before = DataSource::embedded(tree.bin());
    EXPECT_EQ(before.database, QDir::cleanPath(tree.shipped()));
    EXPECT_TRUE(before.readOnly);
    EXPECT_THROW(InstalledTree::addSample(before, "乙二醇"), ReferenceDataError);
    EXPECT_EQ(bytesOf(tree.shipped()), shipped);

    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    RecordingDialogs dialogs;
    // This registration makes the user's copy and points DATE at it; from here on the shipped file
    // is only a source to copy from.
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin()), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(settings.value("DataSources/DATE/Database").toString(), tree.copy());
    const DataSource after = DataSource::active(settings, tree.bin());
    EXPECT_EQ(after.database, tree.copy());
    EXPECT_FALSE(after.readOnly);
    InstalledTree::addSample(after, "乙二醇");  // the editors write the copy
    // Asked with the same folder as before, embedded now finds the copy, so a caller without
    // settings also reads the user's data.
    EXPECT_EQ(DataSource::embedded(tree.bin()).database, tree.copy());
    EXPECT_EQ(bytesOf(tree.shipped()), shipped);

    // A DATE definition that still names the shipped file opens it read-only.
    settings.setValue("DataSources/DATE/Database", tree.shipped());
    // Only the path was changed in the settings, so the read-only state follows from which file is
    // named, not from a stored flag.
    EXPECT_TRUE(DataSource::active(settings, tree.bin()).readOnly);
}

TEST(ShippedFiles, AnUpgradeOffersTheNewDatabaseOnceAndKeepsTheUsersEdits)
{
    InstalledTree tree;
    tree.ship("水");
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    RecordingDialogs dialogs;
    QStringList offers;
    bool take = false;
    // Captures by reference, so changing take later changes the answer of this same callback, and
    // offers gathers the backup path proposed at each call.
    const OfferShippedDatabase offer = [&](const QString& backup) {
        offers << backup;
        return take;
    };

    // The first registration makes the copy without asking; offers is still empty when checked
    // after the second one.
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 1);
    InstalledTree::addSample(DataSource::fromArgument(tree.copy()), "用户介质");
    // Taken after the user's medium was added, so it stands for edits that must survive each later
    // step.
    const QByteArray edited = bytesOf(tree.copy());

    // The same shipped database: nothing asked, the copy untouched.
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 1);
    EXPECT_TRUE(offers.isEmpty());
    EXPECT_EQ(bytesOf(tree.copy()), edited);

    // An upgrade brings new data; the user keeps the copy and is not asked again.
    tree.ship("海水");
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 1);
    // The repeated call checks that a refusal is remembered: two starts after one upgrade give one
    // offer.
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 1);
    EXPECT_EQ(offers.size(), 1);
    EXPECT_EQ(bytesOf(tree.copy()), edited);

    // The next upgrade is offered again; taken, the copy becomes the backup named.
    tree.ship("导热油");
    take = true;
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 1);
    // Must be an ASSERT, since offers[1] is read below and does not exist with fewer than two
    // offers.
    ASSERT_EQ(offers.size(), 2);
    EXPECT_TRUE(offers[1].startsWith(tree.copy() + ".backup-")) << offers[1].toStdString();
    // The backup holds the edited bytes, so taking the new data does not lose the user's medium.
    EXPECT_EQ(bytesOf(offers[1]), edited);
    EXPECT_EQ(bytesOf(tree.copy()), bytesOf(tree.shipped()));
    EXPECT_EQ(settings.value("DataSources/DATE/Database").toString(), tree.copy());
    // Accepting settles the offer just as refusing does: the count stays at 2 on the next start.
    ASSERT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 1);
    EXPECT_EQ(offers.size(), 2);
    EXPECT_TRUE(dialogs.messages.empty());

    // A missing shipped database keeps its message, in the installed layout too.
    QFile::remove(tree.shipped());
    // The user's copy still exists here, but it does not stand in for the shipped file:
    // registration returns 0.
    EXPECT_EQ(RegisterDataSource(settings, dialogs, tree.bin(), offer), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMissingDatabaseMessage);
}

TEST(ShippedFiles, NoRoomForTheUsersCopyLeavesTheShippedDatabaseReadOnly)
{
    InstalledTree tree;
    tree.ship("水");
    // Where the user's data folder should be stands a file: no copy, even for root.
    touch(tree.userData.filePath("Kordel"));
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    RecordingDialogs dialogs;
    // Failing to make the copy is not a failed registration: the result is 1 with one message, and
    // the program goes on with the shipped data.
    EXPECT_EQ(RegisterDataSource(settings, dialogs, tree.bin()), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("无法建立板换数据库的个人副本"), std::string::npos);
    const DataSource active = DataSource::active(settings, tree.bin());
    // Comparing QFileInfo objects asks whether both paths mean the same file, so a different
    // spelling of the path does not matter.
    EXPECT_EQ(QFileInfo(active.database), QFileInfo(tree.shipped()));
    EXPECT_TRUE(active.readOnly);
}
