#include "data/DataSource.h"
#include "data/Registration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::data;

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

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
    EXPECT_FALSE(settings.contains("DataSources/DATE/Database"));
}

TEST(Registration, MissingDriverIsReportedAndNothingWritten)
{
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    RecordingDialogs dialogs;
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
    touch(app.filePath("banpian"));
    RecordingDialogs dialogs;
    EXPECT_EQ(RegisterDataSource(settings, dialogs, app.path()), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Registration, ActiveDataSourceFromTheSettings)
{
    QTemporaryDir config;
    QSettings settings(config.filePath("Kordel.ini"), QSettings::IniFormat);
    EXPECT_EQ(DataSource::active(settings, "/opt/kordel").database, "/opt/kordel/banpian");

    settings.setValue("DataSources/Active", "DATE");
    EXPECT_FALSE(DataSource::activeNamedInSettings(settings).has_value());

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
    EXPECT_EQ(team.database, "kordel");
}
