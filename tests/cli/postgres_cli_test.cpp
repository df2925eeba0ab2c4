// kordel-cli on a real PostgreSQL server: the embedded database copied onto
// the server gives the same catalogue and the same run, and copies back
// unchanged.
#include "CliRun.h"
#include "PostgresServer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel::test;

namespace {

// The database file lies beside the program. The path is passed explicitly so that it can also be
// named as the source of a copy.
QString embeddedDatabase()
{
    return QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath() + QStringLiteral("/banpian");
}

QString example(const char* name)
{
    return QStringLiteral(KORDEL_EXAMPLES_DIR) + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace

using PostgresCli = PostgresTest;

TEST_F(PostgresCli, TheEmbeddedFileAndItsServerCopyGiveTheSameResults)
{
    // The fixture supplies address, the server database that this test fills and then reads.
    const CliResult copy = runCli({"database", "copy", "--from", embeddedDatabase(), "--to", address});
    ASSERT_EQ(copy.status, 0) << copy.err.constData();
    EXPECT_TRUE(copy.err.isEmpty());

    // "catalogue" reads the tables directly and "run" uses them in a calculation. Both are
    // compared byte for byte, so a changed row order or a rounded number on the server would show.
    for (const QStringList& command : {QStringList{"catalogue"}, QStringList{"run", example("default.json")}}) {
        const CliResult onFile = runCli(command + QStringList{"--database", embeddedDatabase()});
        const CliResult onServer = runCli(command + QStringList{"--database", address});
        ASSERT_EQ(onFile.status, 0) << onFile.err.constData();
        ASSERT_EQ(onServer.status, 0) << onServer.err.constData();
        // Guards the next line, which two empty outputs would also satisfy.
        EXPECT_FALSE(onFile.out.isEmpty());
        EXPECT_EQ(onServer.out, onFile.out) << command.join(' ').toStdString();
    }

    // And back into a new file: the same catalogue again.
    QTemporaryDir dir;
    const QString back = dir.filePath("banpian");
    const CliResult copyBack = runCli({"database", "copy", "--from", address, "--to", back});
    ASSERT_EQ(copyBack.status, 0) << copyBack.err.constData();
    // The right-hand call names no database and so uses the default one, which closes the circle
    // from file to server to file.
    EXPECT_EQ(runCli({"catalogue", "--database", back}).out, runCli({"catalogue"}).out);
}

TEST_F(PostgresCli, ACopyOntoTablesIsRefusedWithoutReplace)
{
    // The first copy creates the tables that the second one must then find in its way.
    ASSERT_EQ(runCli({"database", "copy", "--from", embeddedDatabase(), "--to", address}).status, 0);
    const CliResult again = runCli({"database", "copy", "--from", embeddedDatabase(), "--to", address});
    EXPECT_EQ(again.status, 2);
    EXPECT_TRUE(again.out.isEmpty());
    EXPECT_EQ(again.err.count('\n'), 1) << again.err.constData();
    EXPECT_TRUE(again.err.contains("already holds the tables")) << again.err.constData();

    const CliResult replaced =
        runCli({"database", "copy", "--from", embeddedDatabase(), "--to", address, "--replace"});
    // With --replace the very same call succeeds, so the refusal above was due to the existing
    // tables and not to the connection.
    EXPECT_EQ(replaced.status, 0) << replaced.err.constData();

    QString wrongPort = address;
    // Only the port changes, for example ":5432/" to ":1/", where no server is expected to listen.
    // An unreachable database gives status 3, unlike the 2 of a refused copy.
    wrongPort.replace(QRegularExpression(":[0-9]+/"), ":1/");
    const CliResult unreachable = runCli({"catalogue", "--database", wrongPort});
    EXPECT_EQ(unreachable.status, 3);
    EXPECT_EQ(unreachable.err.count('\n'), 1) << unreachable.err.constData();
}
