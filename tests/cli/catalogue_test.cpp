/*
 * Checks the catalogue command, the error exits and the usage text of kordel-cli by running the
 * program and reading its status and both output streams. The expectations for the catalogue are
 * tied to the shipped database, so a change of its media, such as a new one or another sample
 * range, needs a change here. Temporary databases serve for the cases that need an empty or a
 * broken table. The usage is held against the README, so the two have to be changed together.
 */
#include "CliRun.h"
#include "TempDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kordel::test;

namespace {

QString embeddedDatabase()
{
    return QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath() + QStringLiteral("/banpian");
}

}  // namespace

TEST(CliCatalogue, PrintsTheSeedAndTheSameJsonFromACopy)
{
    const CliResult r = runCli({"catalogue"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty());
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(r.out, &error).object();
    // If parsing failed, doc is merely an empty object; the test stops here, before anything is
    // read from it.
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonArray manufacturers = doc["manufacturers"].toArray();
    ASSERT_GE(manufacturers.size(), 2);
    const QJsonObject row = manufacturers[0].toObject()["models"].toArray()[0].toObject()["rows"].toArray()[0].toObject();
    // One row stands for the others. The loop checks that the keys are there, not what they hold.
    for (const char* field : {"model", "channelFlowArea", "nuC", "nuM", "euC", "euM", "equivalentDiameter",
                              "nozzleDiameter1", "nozzleDiameter2", "maxPlateCount", "plateArea",
                              "gasketDevelopedLength", "pressureBearingArea", "plateLength", "plateWidth",
                              "gasketNominalWidth", "channelKind", "resistanceClass", "manufacturer"})
        EXPECT_TRUE(row.contains(field)) << field;
    const QJsonObject water = doc["media"].toArray()[0].toObject();
    EXPECT_EQ(water["name"].toString(), "水");
    // Thirty is the number of samples per medium and state that a calculation uses, so a longer
    // table for water would have rows without effect.
    EXPECT_LE(water["liquidSamples"].toInt(), 30);
    // The ranges are tested as minimum coverage: the liquid data must reach from 5 or lower to 200
    // or higher, and may go further.
    EXPECT_LE(water["liquidTemperatureRange"].toArray()[0].toDouble(), 5.0);
    EXPECT_GE(water["liquidTemperatureRange"].toArray()[1].toDouble(), 200.0);
    EXPECT_LE(water["gasPressureRange"].toArray()[0].toDouble(), 0.1);
    EXPECT_GE(water["gasPressureRange"].toArray()[1].toDouble(), 1.6);
    EXPECT_GE(doc["plateMaterials"].toArray().size(), 7);
    EXPECT_GE(doc["gasketMaterials"].toArray().size(), 3);

    QTemporaryDir dir;
    const QString copy = dir.filePath("team-copy.db");
    // QFile::copy() does not overwrite, so it needs a name that is still free in the new folder.
    ASSERT_TRUE(QFile::copy(embeddedDatabase(), copy));
    const CliResult fromCopy = runCli({"catalogue", "--database", copy});
    ASSERT_EQ(fromCopy.status, 0) << fromCopy.err.constData();
    EXPECT_EQ(fromCopy.out, r.out) << "the catalogue names no data source";
}

TEST(CliCatalogue, ListsTheGlycolSolutionsWithTheirRanges)
{
    const CliResult r = runCli({"catalogue"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    const QJsonArray media = QJsonDocument::fromJson(r.out).object()["media"].toArray();
    struct Want {
        const char* name;
        double usableFrom;  // the second sample: one degree above the first, which is at the freezing point
    };
    // wants[i] is compared with media[i], so the order here must be the order of the table. A
    // limit of -6 means that the lowest sample lies at -7. Water holds the first place to keep the
    // indexes equal; its 5 is not compared.
    const Want wants[] = {
        {"水", 5},
        {"乙二醇水溶液20%", -6}, {"乙二醇水溶液30%", -13}, {"乙二醇水溶液40%", -22}, {"乙二醇水溶液50%", -34},
        {"丙二醇水溶液20%", -6}, {"丙二醇水溶液30%", -11}, {"丙二醇水溶液40%", -19}, {"丙二醇水溶液50%", -31},
    };
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(media.size(), static_cast<qsizetype>(std::size(wants))) << "in table order, water first";
    // Starts at 1 because the checks inside, no gas samples among them, fit the solutions and not
    // water, whose name is checked after the loop.
    for (qsizetype i = 1; i < media.size(); ++i) {
        const Want& want = wants[i];
        const QJsonObject m = media[i].toObject();
        SCOPED_TRACE(want.name);
        EXPECT_EQ(m["name"].toString(), QString::fromUtf8(want.name));
        EXPECT_EQ(m["liquidSamples"].toInt(), 30);
        EXPECT_EQ(m["gasSamples"].toInt(), 0);
        EXPECT_EQ(m["liquidTemperatureRange"].toArray(), (QJsonArray{want.usableFrom, 100}));
        // Without gas samples both ends of the range are 0.
        EXPECT_EQ(m["gasPressureRange"].toArray(), (QJsonArray{0, 0}));
    }
    EXPECT_EQ(media[0].toObject()["name"].toString(), "水");
}

TEST(CliCatalogue, PrintsFloatsThatReadBackExactly)
{
    TempDatabase db;
    db.addPlateMaterial("316L", 16.3f);
    const CliResult r = runCli({"catalogue", "--database", db.source.database});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // As a double, 16.3f is about 16.2999992. Printed that way, the text "16.3" would not be
    // found, so the number has to be written in its short float form.
    EXPECT_NE(r.out.indexOf("\"conductivity\": 16.3"), -1) << r.out.constData();
    EXPECT_NE(r.out.indexOf("\"manufacturers\": []"), -1) << "an empty table is an empty list";
}

TEST(CliCatalogue, FailuresExitWithTheirStatusAndOneLine)
{
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* needle;
    };
    QTemporaryDir dir;
    TempDatabase broken;
    broken.exec("DROP TABLE \"BOWENBAN\"");
    // Status 3 stands for trouble with the data source, 2 for a command line that cannot be
    // understood. The needle makes sure that a case fails for its own reason and not for another
    // one with the same status.
    const Case cases[] = {
        {"missing database file", {"catalogue", "--database", dir.filePath("nothing")}, 3, "no such file"},
        {"missing table", {"catalogue", "--database", broken.source.database}, 3, "BOWENBAN"},
        {"password in the address", {"catalogue", "--database", "postgresql://u:pw@127.0.0.1:1/x"}, 3, "password"},
        {"unknown command", {"frobnicate"}, 2, "unknown command"},
        {"unknown option", {"catalogue", "--colour"}, 2, "unknown option"},
        {"no command", {}, 2, "no command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_NE(r.err.indexOf(c.needle), -1) << r.err.constData();
    }
    // SQLite by default creates a database file that does not exist, so a mistyped path could
    // leave an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("nothing"))) << "never created";
}

// --help prints the usage the README gives (its block under "## kordel-cli"),
// --version the project's version; both on standard output, status 0.
TEST(CliUsage, HelpIsTheReadmesUsageAndVersionIsTheProjects)
{
    QFile readme(QStringLiteral(KORDEL_EXAMPLES_DIR "/../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The line break is part of the search, so a longer heading that begins with the same words
    // does not match.
    const qsizetype section = text.indexOf("## kordel-cli\n");
    ASSERT_NE(section, -1);
    QStringList documented;
    // mid(1) skips the heading itself. Blank lines before the block are passed over, and the first
    // line after that which is not a usage line ends it, so in the README the block must follow
    // its heading directly.
    for (const QString& line : text.mid(section).split('\n').mid(1)) {
        if (line.isEmpty() && documented.isEmpty())
            continue;
        if (!line.startsWith("    kordel-cli "))
            break;
        // The README indents the usage by four spaces and the program by two; both are cut so that
        // the lines begin with the command.
        documented << line.mid(4);
    }
    const CliResult help = runCli({"--help"});
    ASSERT_EQ(help.status, 0);
    QStringList printed;
    for (const QString& line : QString::fromUtf8(help.out).split('\n'))
        if (line.startsWith("  kordel-cli "))
            printed << line.mid(2);
    EXPECT_EQ(printed, documented);
    // Two empty lists would also be equal; this makes sure that usage lines were found at all.
    EXPECT_GE(documented.size(), 8);

    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // KORDEL_VERSION has to be a string literal, as it is joined with its neighbours at compile
    // time. The whole output is compared, with its single line break.
    EXPECT_EQ(version.out, QByteArray("kordel-cli " KORDEL_VERSION "\n"));
}
