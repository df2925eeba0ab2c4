// kordel-cli and the interface language: --lang en renders the English sheet
// while the JSON stays as it is, and every message names its constant.
#include "CliRun.h"

#include "cli/Json.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel::cli;
using namespace kordel::test;

namespace {

// Runs the external pdftotext, whose final "-" sends the text to standard output. It finds only
// labels stored in the PDF as text, so a label drawn as outlines or as an image would fail the
// searches below.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString fileText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

const QString kSheetDuty = QStringLiteral(KORDEL_EXAMPLES_DIR "/district-heating-sheet.json");

}  // namespace

TEST(CliLanguage, TheEnglishSheetCarriesItsLabelsAsTextAndTheJsonStays)
{
    QTemporaryDir dir;
    // This run has no --lang and serves as the Chinese baseline for the comparisons that follow.
    const auto zh = runCli({"run", kSheetDuty, "--pdf", dir.filePath("zh.pdf"), "--xls", dir.filePath("zh.xls")});
    ASSERT_EQ(zh.status, 0) << zh.err.constData();
    const auto en = runCli({"run", kSheetDuty, "--lang", "en", "--pdf", dir.filePath("en.pdf"), "--png",
                            dir.filePath("en.png"), "--xls", dir.filePath("en.xls")});
    ASSERT_EQ(en.status, 0) << en.err.constData();
    // Comparing whole dumps catches a translated value in any field of the messages, not just in a
    // chosen one. The parsed temporaries live until the end of the full expression, so the
    // pointers from find stay valid here.
    EXPECT_EQ(Json::parse(en.out.toStdString()).find("messages")->dump(),
              Json::parse(zh.out.toStdString()).find("messages")->dump());
    EXPECT_EQ(Json::parse(en.out.toStdString()).find("sheet")->find("sheetCase")->dump(),
              Json::parse(zh.out.toStdString()).find("sheet")->find("sheetCase")->dump());

    const QString english = pdfText(dir.filePath("en.pdf"));
    const QString chinese = pdfText(dir.filePath("zh.pdf"));
    const std::pair<const char*, const char*> labels[] = {
        {"Plate Heat Exchanger Data Sheet", "板式换热器选型计算书"},
        {"Total flow", "总流量"},
        {"Channel velocity", "板间流速"},
        {"Port velocity", "管中流速"},
        {"Fouling factor", "污垢系数"},
        {"OHTC k (clean/fouled)", "传热系数(洁净/污垢)"},
        {"LMTD (corrected)", "对数平均温差(修正)"},
        {"Design temperature", "设计温度"},
        {"Remarks:", "备注:"},
    };
    // Each pair is tested three ways. The last check shows that the Chinese label really occurs in
    // the default sheet, without which its absence from the English one would prove nothing.
    for (const auto& [label, source] : labels) {
        EXPECT_TRUE(english.contains(QString::fromUtf8(label))) << label;
        EXPECT_FALSE(english.contains(QString::fromUtf8(source))) << source;
        EXPECT_TRUE(chinese.contains(QString::fromUtf8(source))) << source;
    }
    // The medium keeps its name; the phase marks the sheet adds are English.
    EXPECT_TRUE(english.contains(QStringLiteral("水(L->L)")));
    // The name 水 is the same in both sheets; only the marks around the arrow change, from 液 to L.
    EXPECT_TRUE(chinese.contains(QStringLiteral("水(液->液)")));

    // The spreadsheet from the English template: the same values, English
    // labels.
    const QString xls = fileText(dir.filePath("en.xls"));
    // The angle brackets make the search match the whole text of an element, so a longer label
    // that merely contains these words does not count.
    EXPECT_TRUE(xls.contains(QStringLiteral(">Total flow<")));
    EXPECT_FALSE(xls.contains(QStringLiteral(">总流量<")));
    EXPECT_TRUE(fileText(dir.filePath("zh.xls")).contains(QStringLiteral(">总流量<")));
    EXPECT_TRUE(QFile::exists(dir.filePath("en.png")));

    // An unknown language is bad input, status 2, and must be refused before the PDF is created.
    const auto bad = runCli({"run", kSheetDuty, "--lang", "fr", "--pdf", dir.filePath("fr.pdf")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("fr.pdf")));
}

TEST(CliLanguage, TheTemperatureProfileInEnglish)
{
    QTemporaryDir dir;
    const QString duty = QStringLiteral(KORDEL_EXAMPLES_DIR "/steam-profile.json");
    // The default run comes first so that the Chinese words sought below are known to occur in
    // this diagram. Their absence from the English file then means they were translated.
    ASSERT_EQ(runCli({"run", duty, "--profile", dir.filePath("zh.svg")}).status, 0);
    const auto en = runCli({"run", duty, "--lang", "en", "--profile", dir.filePath("en.svg")});
    ASSERT_EQ(en.status, 0) << en.err.constData();
    const QString english = fileText(dir.filePath("en.svg"));
    const QString chinese = fileText(dir.filePath("zh.svg"));
    EXPECT_TRUE(english.contains(QStringLiteral("Temperature T (℃)")));
    EXPECT_TRUE(english.contains(QStringLiteral("Subcooling")));
    EXPECT_FALSE(english.contains(QStringLiteral("温度")));
    EXPECT_FALSE(english.contains(QStringLiteral("过冷段")));
    EXPECT_TRUE(chinese.contains(QStringLiteral("温度")));
    EXPECT_TRUE(chinese.contains(QStringLiteral("过冷段")));
}

// Scripts are meant to recognise a message by its id, since the text may carry numbers. The test
// therefore checks one id by name and the form of the others.
TEST(CliLanguage, EveryMessageNamesItsConstant)
{
    QTemporaryDir dir;
    const QString duty = dir.filePath("hot.json");
    QFile f(duty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A hot inlet: the selection warns of the gasket's limit, a message with
    // a number between its two constants.
    f.write(R"({"balance": {"inletTemp1": 160, "outletTemp1": 100}, "steps": ["balance", "calculate", "check"]})");
    // Closing flushes the duty to disk; the child process started next reads the file by its path.
    f.close();
    const auto r = runCli({"run", duty});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // The dereferenced result is copied because the parsed document is a temporary that dies at
    // the end of this statement. A reference into it would dangle.
    const Json messages = *Json::parse(r.out.toStdString()).find("messages");
    ASSERT_GE(messages.items().size(), 2u);
    // The inlet of 160 lies above the gasket's 150, which triggers the warning. Its id is that of
    // the constant before the number.
    EXPECT_EQ(messages.items()[0].find("id")->text(), "kGasketTooWeakBegin");
    EXPECT_EQ(messages.items()[0].find("text")->text(), "胶垫耐热上限为150度,不能满足该工况");
    for (const Json& m : messages.items()) {
        const Json* id = m.find("id");
        ASSERT_NE(id, nullptr) << m.dump();
        // The pattern asks for a k, a capital letter and at least one more word character, as in
        // kGasketTooWeakBegin. An empty id or the message text itself would fail.
        EXPECT_TRUE(QString::fromStdString(id->text()).contains(QRegularExpression("^k[A-Z]\\w+$"))) << m.dump();
    }
}
