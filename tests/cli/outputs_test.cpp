/*
 * Runs kordel-cli as a process and inspects the files it leaves behind. A duty is written to a
 * temporary folder, run with output options, and the resulting project file, PDF, PNG, spreadsheet
 * and profile are read back, partly by a second run with "open". The failure cases check the exit
 * status, the error text and that no output file appears. Status 2 stands for refused input, 4 for
 * an output that could not be written.
 */
#include "CliRun.h"

#include "cli/Json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using kordel::cli::Json;
using kordel::test::runCli;

namespace {

QString example(const char* name)
{
    return QStringLiteral(KORDEL_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// An unreadable file gives an empty array, the same as an empty file. Tests that compare two
// results need another check that the content exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, so the caller goes on
// after a failure. The file is closed, and so flushed, when f goes out of scope.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The customer holds &, < and >, which the spreadsheet's markup has to escape. The steps go
// straight from the balance to the check with the pack given here, and "sheet" then generates the
// page to be rendered.
const char* const kSheetDuty = R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21, "passes1": 1,
                                                 "passes2": 1, "providedArea": 12, "customer": "A&B <1>"},
                                   "steps": ["balance", "check", "sheet"]})";

}  // namespace

TEST(CliOutputs, RunWritesTheSheetAndOpenReadsItBack)
{
    QTemporaryDir dir;
    const QString duty = dir.filePath("duty.json");
    write(duty, kSheetDuty);
    const QString hxs = dir.filePath("x.HXS"), pdf = dir.filePath("x.pdf"), png = dir.filePath("x.png"),
                  xls = dir.filePath("x.xls");
    // All four outputs come from one run, so they describe the same sheet.
    const auto r = runCli({"run", duty, "--hxs", hxs, "--pdf", pdf, "--png", png, "--xls", xls});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), image.width()) << "one portrait page";
    EXPECT_NE(readAll(xls).indexOf("A&amp;B &lt;1&gt;"), -1) << "the customer escaped in the spreadsheet";

    const auto opened = runCli({"open", hxs, "--png", dir.filePath("y.png")});
    ASSERT_EQ(opened.status, 0) << opened.err.constData();
    // "open" prints the sheet object at the top level, while "run" nests it under "sheet". That is
    // why only the second document is descended into before the fields are compared.
    const Json loaded = Json::parse(opened.out.toStdString());
    const Json ran = *Json::parse(r.out.toStdString()).find("sheet");
    EXPECT_EQ(loaded.find("hasSheet")->text(), "1");
    EXPECT_EQ(loaded.find("sheetCase")->find("designation")->text(), ran.find("sheetCase")->find("designation")->text());
    EXPECT_EQ(loaded.find("sheetCase")->find("kFouled")->text(), ran.find("sheetCase")->find("kFouled")->text());
    // The image test above has shown that the first PNG holds a picture, so this equality cannot
    // come from two missing files.
    EXPECT_EQ(readAll(dir.filePath("y.png")), readAll(png)) << "the same page after a save and an open";

    // Without a generated sheet the view's initial records are saved: 243 bytes.
    const auto blank = runCli({"run", example("default.json"), "--hxs", dir.filePath("blank.HXS")});
    // The default duty generates no sheet, yet --hxs still succeeds.
    ASSERT_EQ(blank.status, 0);
    EXPECT_EQ(QFileInfo(dir.filePath("blank.HXS")).size(), 243);
}

TEST(CliOutputs, FailuresLeaveNoFile)
{
    QTemporaryDir dir;
    const QString duty = dir.filePath("duty.json");
    write(duty, kSheetDuty);

    // An output that cannot be written: exit 4, the result printed, no file.
    const QString nowhere = dir.filePath("missing-folder/x.pdf");
    // The parent folder does not exist, so the duty itself runs and only the writing fails. The
    // result on standard output must survive that failure.
    const auto unwritable = runCli({"run", duty, "--pdf", nowhere});
    EXPECT_EQ(unwritable.status, 4);
    EXPECT_FALSE(unwritable.out.isEmpty());
    EXPECT_EQ(unwritable.err.count('\n'), 1) << unwritable.err.constData();
    EXPECT_FALSE(QFile::exists(nowhere));

    // A truncated project file: exit 2, nothing printed, nothing rendered.
    const QString hxs = dir.filePath("x.HXS");
    ASSERT_EQ(runCli({"run", duty, "--hxs", hxs}).status, 0);
    const QByteArray whole = readAll(hxs);
    // Seven bytes are cut from the end, so the file starts correctly and the loss shows only when
    // its last part is read.
    write(dir.filePath("cut.HXS"), whole.left(whole.size() - 7));
    const auto cut = runCli({"open", dir.filePath("cut.HXS"), "--png", dir.filePath("cut.png")});
    EXPECT_EQ(cut.status, 2);
    EXPECT_TRUE(cut.out.isEmpty());
    EXPECT_EQ(cut.err.count('\n'), 1) << cut.err.constData();
    EXPECT_FALSE(QFile::exists(dir.filePath("cut.png")));
    EXPECT_EQ(runCli({"open", dir.filePath("absent.HXS")}).status, 2);

    // A program folder without "date2": rendering is refused before anything runs.
    const QString lonely = dir.filePath("bin");
    // The program is copied to a folder of its own with its database but without "date2". The
    // database has to come along, or its absence could be the failure that is reported.
    ASSERT_TRUE(QDir().mkpath(lonely));
    const QString cli = QDir(lonely).filePath("kordel-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORDEL_CLI), cli));
    // The copy must be readable and executable by its owner, or the process could not start.
    QFile(cli).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath() + "/banpian", lonely + "/banpian"));
    // The copied program is started directly, because the folder it lies in is what this case is
    // about.
    QProcess p;
    p.start(cli, {"run", duty, "--pdf", dir.filePath("no.pdf")});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_NE(QString::fromUtf8(p.readAllStandardError()).indexOf("找不到date2"), -1);
    EXPECT_FALSE(QFile::exists(dir.filePath("no.pdf")));
}

namespace {

// Throwing on a missing key ends the test with the key's name instead of dereferencing null. The
// result refers into j, so the document must outlive it.
const Json& at(const Json& j, const std::string& key)
{
    const Json* v = j.find(key);
    if (!v)
        throw std::runtime_error("no key " + key);
    return *v;
}

// The vector's checked access throws when the index is past the end.
const Json& at(const Json& j, std::size_t i)
{
    return j.items().at(i);
}

double num(const Json& j)
{
    return std::stod(j.text());
}

// The newline is part of the pattern: it keeps "/Type /Pages", the entry for the page tree, from
// being counted as a page.
int pdfPages(const QByteArray& pdf)
{
    return static_cast<int>(pdf.count("/Type /Page\n"));
}

}  // namespace

// The temperature profile of the checked pack: the diagram, the numbers for
// scripts (those the engine gives the same case, to the bit), the PDF's
// second page; and what cannot give one.
TEST(CliOutputs, TemperatureProfileAfterACheck)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("p.svg"), png = dir.filePath("p.png"), json = dir.filePath("p.json"),
                  pdf = dir.filePath("p.pdf"), plain = dir.filePath("plain.pdf");
    const auto r = runCli({"run", example("steam-profile.json"), "--profile", svg, "--profile-json", json, "--pdf",
                           pdf, "--pdf-profile"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    EXPECT_TRUE(readAll(svg).startsWith("<?xml"));
    EXPECT_EQ(pdfPages(readAll(pdf)), 2);
    // The same duty without --pdf-profile shows that the second page comes from that option alone.
    ASSERT_EQ(runCli({"run", example("steam-profile.json"), "--pdf", plain}).status, 0);
    EXPECT_EQ(pdfPages(readAll(plain)), 1);

    // p and printed are named values because selection, zones and other references below point
    // into them.
    const Json p = Json::parse(readAll(json).toStdString());
    const Json printed = Json::parse(r.out.toStdString());
    const Json& selection = at(printed, "selection");
    EXPECT_TRUE(at(p, "condensing").boolean());
    const Json& zones = at(p, "zones");
    ASSERT_EQ(zones.items().size(), 2u);
    EXPECT_EQ(at(at(zones, std::size_t{0}), "kind").text(), "subcooling");
    EXPECT_EQ(at(at(zones, std::size_t{1}), "kind").text(), "condensing");
    const double duty = num(at(p, "duty"));
    // The two zones must add up to the whole duty within one part in a million: for a duty of 500,
    // a difference of at most 0.0005.
    EXPECT_NEAR(num(at(at(zones, std::size_t{0}), "heat")) + num(at(at(zones, std::size_t{1}), "heat")), duty, 1e-6 * duty);
    for (const char* key : {"heat", "area", "lmtd"})
        EXPECT_GT(num(at(at(zones, std::size_t{1}), key)), 0) << key;
    // These three are compared as printed text, so a value that was computed again and differs in
    // its last digit would fail.
    EXPECT_EQ(at(p, "F").dump(), at(selection, "deltaTCorrection").dump());
    EXPECT_EQ(at(p, "correctedLmtd").dump(), at(selection, "lmtd").dump()) << "F·LMTD as the dialog shows it";
    EXPECT_EQ(at(p, "requiredArea").dump(), at(selection, "requiredArea").dump());
    EXPECT_EQ(num(at(at(at(p, "approaches"), "outletEnd"), "difference")), 30);
    EXPECT_EQ(num(at(at(at(p, "approaches"), "inletEnd"), "difference")), 90);
    EXPECT_EQ(at(at(p, "points"), "hot").items().size(), 4u);
    EXPECT_EQ(at(at(p, "points"), "cold").items().size(), 4u);
    EXPECT_FALSE(at(p, "cross").boolean());

    // In English, as the sheet.
    const QString english = dir.filePath("en.svg");
    ASSERT_EQ(runCli({"run", example("steam-profile.json"), "--profile", english, "--lang", "en"}).status, 0);
    EXPECT_NE(readAll(english).indexOf("Subcooling"), -1);
    EXPECT_EQ(readAll(english).indexOf("过冷段"), -1);

    // PNG at twice the canvas; the single-phase default check.
    QFile::remove(json);
    const auto water = runCli({"run", example("check-medium-only.json"), "--profile", png, "--profile-json", json});
    ASSERT_EQ(water.status, 0) << water.err.constData();
    EXPECT_EQ(QImage(png).width(), 2000);
    const Json w = Json::parse(readAll(json).toStdString());
    EXPECT_EQ(at(w, "zones").items().size(), 1u);
    // With no condensing side there is no saturation temperature, and the key is present with a
    // null value rather than left out.
    EXPECT_TRUE(at(w, "saturationTemp").isNull());

    // A refused check writes no profile and says so; a duty without a
    // check step, --pdf-profile without --pdf and `open` are bad input.
    const QString refusedDuty = dir.filePath("refused.json"), none = dir.filePath("none.svg");
    // Half a pass is a value the check refuses, although the file itself is well-formed input.
    write(refusedDuty, R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21, "passes1": 0.5,
                                          "passes2": 1}, "steps": ["balance", "check"]})");
    const auto refused = runCli({"run", refusedDuty, "--profile", none});
    // A refusal by the check is a result, not an error of the call, so the status stays 0 and the
    // missing profile is reported on standard error.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_NE(refused.err.indexOf("no temperature profile"), -1) << refused.err.constData();
    EXPECT_EQ(runCli({"run", example("default.json"), "--profile", none}).status, 2);
    EXPECT_EQ(runCli({"run", example("steam-profile.json"), "--pdf-profile"}).status, 2);
    // Checked again after the calls with status 2, since the first of them named this path.
    EXPECT_FALSE(QFile::exists(none));
    const QString hxs = dir.filePath("x.HXS");
    ASSERT_EQ(runCli({"run", example("steam-profile.json"), "--hxs", hxs}).status, 0);
    // A project file holds a saved sheet and can be opened, but --profile is refused with it.
    EXPECT_EQ(runCli({"open", hxs, "--profile", none}).status, 2);
}
