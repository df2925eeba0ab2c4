#include "CliRun.h"

#include "cli/Json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kordel::cli::Json;
using kordel::test::runCli;

namespace {

QString example(const char* name)
{
    return QStringLiteral(KORDEL_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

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
    const Json loaded = Json::parse(opened.out.toStdString());
    const Json ran = *Json::parse(r.out.toStdString()).find("sheet");
    EXPECT_EQ(loaded.find("hasSheet")->text(), "1");
    EXPECT_EQ(loaded.find("sheetCase")->find("designation")->text(), ran.find("sheetCase")->find("designation")->text());
    EXPECT_EQ(loaded.find("sheetCase")->find("kFouled")->text(), ran.find("sheetCase")->find("kFouled")->text());
    EXPECT_EQ(readAll(dir.filePath("y.png")), readAll(png)) << "the same page after a save and an open";

    // Without a generated sheet the view's initial records are saved: 243 bytes.
    const auto blank = runCli({"run", example("default.json"), "--hxs", dir.filePath("blank.HXS")});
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
    const auto unwritable = runCli({"run", duty, "--pdf", nowhere});
    EXPECT_EQ(unwritable.status, 4);
    EXPECT_FALSE(unwritable.out.isEmpty());
    EXPECT_EQ(unwritable.err.count('\n'), 1) << unwritable.err.constData();
    EXPECT_FALSE(QFile::exists(nowhere));

    // A truncated project file: exit 2, nothing printed, nothing rendered.
    const QString hxs = dir.filePath("x.HXS");
    ASSERT_EQ(runCli({"run", duty, "--hxs", hxs}).status, 0);
    const QByteArray whole = readAll(hxs);
    write(dir.filePath("cut.HXS"), whole.left(whole.size() - 7));
    const auto cut = runCli({"open", dir.filePath("cut.HXS"), "--png", dir.filePath("cut.png")});
    EXPECT_EQ(cut.status, 2);
    EXPECT_TRUE(cut.out.isEmpty());
    EXPECT_EQ(cut.err.count('\n'), 1) << cut.err.constData();
    EXPECT_FALSE(QFile::exists(dir.filePath("cut.png")));
    EXPECT_EQ(runCli({"open", dir.filePath("absent.HXS")}).status, 2);

    // A program folder without "date2": rendering is refused before anything runs.
    const QString lonely = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(lonely));
    const QString cli = QDir(lonely).filePath("kordel-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORDEL_CLI), cli));
    QFile(cli).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath() + "/banpian", lonely + "/banpian"));
    QProcess p;
    p.start(cli, {"run", duty, "--pdf", dir.filePath("no.pdf")});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_NE(QString::fromUtf8(p.readAllStandardError()).indexOf("找不到date2"), -1);
    EXPECT_FALSE(QFile::exists(dir.filePath("no.pdf")));
}
