// The interface language: the command-line option, the setting, and the
// naming of the engine's messages by their constants.
#include "common/Display.h"
#include "common/Messages.h"
#include "sheet/EngineTexts.h"
#include "sheet/Language.h"
#include "sheet/SheetRenderer.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace kordel;
using namespace kordel::sheet;

// Each case gives a command line and what must remain of it, so that later argument handling never
// meets the language option, whether its value was good or not.
TEST(Language, TakesTheOptionOutOfTheArgumentsBeforeTheRestIsRead)
{
    struct Case {
        QStringList args;
        std::optional<Language> language;
        bool error;
        QStringList rest;
    };
    // A refused value is removed with its option: "--lang fr a.HXS" reports an error and leaves
    // a.HXS to be opened. A lone "--lang" is an error too, and goes as well.
    const Case cases[] = {
        {{"kordel"}, std::nullopt, false, {"kordel"}},
        {{"kordel", "a.HXS"}, std::nullopt, false, {"kordel", "a.HXS"}},
        {{"kordel", "--lang", "en", "a.HXS"}, Language::English, false, {"kordel", "a.HXS"}},
        {{"kordel", "a.HXS", "--lang", "zh"}, Language::Chinese, false, {"kordel", "a.HXS"}},
        {{"kordel", "-p", "a.HXS", "--lang=en"}, Language::English, false, {"kordel", "-p", "a.HXS"}},
        {{"kordel", "--lang", "fr", "a.HXS"}, std::nullopt, true, {"kordel", "a.HXS"}},
        {{"kordel", "--lang"}, std::nullopt, true, {"kordel"}},
        // The program's own name is never taken for an option.
        {{"--lang", "en"}, std::nullopt, false, {"--lang", "en"}},
    };
    for (const Case& c : cases) {
        // takeLanguageOption edits the list it is given, so it works on a copy and the case keeps
        // the original for the failure text.
        QStringList args = c.args;
        const LanguageOption option = takeLanguageOption(args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(option.language, c.language) << what;
        // Only the presence of an error text is compared, not its wording.
        EXPECT_EQ(!option.error.isEmpty(), c.error) << what;
        EXPECT_EQ(args, c.rest) << what;
    }
}

TEST(Language, IsKeptInTheInterfaceGroupOfTheSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Kordel.ini");
    {
        // The inner block matters: the destructor of QSettings writes pending changes out, so the
        // file is on disk before it is read as plain bytes below.
        QSettings settings(path, QSettings::IniFormat);
        // A settings file without the entry means Chinese.
        EXPECT_EQ(settingsLanguage(settings), Language::Chinese);
        storeLanguage(settings, Language::English);
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_EQ(settingsLanguage(settings), Language::English);
    EXPECT_EQ(settings.value("Interface/Language").toString(), "en");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Interface]\nLanguage=en"));
    // Writing the value by hand checks that the reader understands "zh", not just what
    // storeLanguage wrote.
    settings.setValue("Interface/Language", "zh");
    EXPECT_EQ(settingsLanguage(settings), Language::Chinese);
}

TEST(Language, NamesEachMessageByItsConstant)
{
    EXPECT_EQ(messageId(msg::kNoLiquidData), "kNoLiquidData");
    EXPECT_EQ(messageId(msg::kTemperatureCross), "kTemperatureCross");
    EXPECT_EQ(messageId(kNotANumberMessage), "kNotANumberMessage");
    // A message with a number after or between its constants is named by
    // the one it starts with.
    EXPECT_EQ(messageId(std::string(msg::kPrimaryInletBelowSaturation) + "151.8"), "kPrimaryInletBelowSaturation");
    EXPECT_EQ(messageId(std::string(msg::kGasketTooWeakBegin) + "120" + msg::kGasketTooWeakEnd), "kGasketTooWeakBegin");
    // An unknown or empty text has no id and gives an empty string.
    EXPECT_EQ(messageId("not a message"), "");
    EXPECT_EQ(messageId(""), "");

    // Every named text is named by its own constant: no two constants share
    // a text, and every message constant of the engine is in the table.
    std::set<std::string> texts, ids;
    for (std::size_t i = 0; i < kEngineTextCount; ++i) {
        const EngineText& e = kEngineTexts[i];
        // An entry with an empty id belongs to no named constant and takes no part in the
        // uniqueness check.
        if (!*e.id)
            continue;
        ids.insert(e.id);
        // The insertion reports false when the text was seen before; two constants with one text
        // could not be told apart by messageId.
        EXPECT_TRUE(texts.insert(e.source).second) << e.id;
        EXPECT_EQ(messageId(e.source), e.id);
    }
    // The first and last of the engine's header, and texts written over
    // several lines in the project file's and the template's.
    for (const char* id : {"kNoLiquidData", "kDesignDistributionDiverges", "kNotAnIntegerMessage", "kWarningCaption",
                           "kMissingDatabaseMessage", "kProjectEndsEarly", "kProjectTextNotValidGbk",
                           "kTemplateMissingMessage"})
        EXPECT_TRUE(ids.count(id)) << id;
}

// This test relies on no translation being installed when it runs.
TEST(Language, WithoutATranslationTheTextsStayChinese)
{
    const std::string gasket = std::string(msg::kGasketTooWeakBegin) + "120" + msg::kGasketTooWeakEnd;
    // The text is put together from two constants and a number, and must come back whole, with
    // nothing lost at the joints.
    EXPECT_EQ(engineText(gasket), QString::fromStdString(gasket));
    EXPECT_EQ(engineText(msg::kNoMedium), QString::fromUtf8(msg::kNoMedium));
    EXPECT_EQ(engineText("12.5 kPa"), "12.5 kPa");
}

TEST(Language, EnglishTranslatesMessagesByTheirPartsAndTheSheetsLabels)
{
    // An empty return means the translation was loaded. It stays in force for later calls, which
    // take no language argument, so the test has to put Chinese back at its end.
    ASSERT_TRUE(installLanguage(Language::English, QStringLiteral(KORDEL_BIN_DIR)).isEmpty());
    EXPECT_EQ(engineText(std::string(msg::kGasketTooWeakBegin) + "150" + msg::kGasketTooWeakEnd),
              "The gasket's temperature limit is 150 °C: it does not meet this duty");
    // The field name between the constants is translated as well, while the model name BR0.5
    // passes through unchanged.
    EXPECT_EQ(engineText(std::string(msg::kImplausiblePlateDataBegin) + "BR0.5" + msg::kImplausiblePlateDataMiddle +
                         "单道流通面积" + msg::kImplausiblePlateDataEnd),
              "The data of plate model BR0.5: the value of channel flow area is not a valid number or beyond what a "
              "plate can have: cannot rate");
    EXPECT_EQ(engineText(msg::kTemperatureCross), "Temperature cross");
    EXPECT_EQ(engineText("12.5 kPa"), "12.5 kPa");
    // The ids do not change with the language.
    EXPECT_EQ(messageId(msg::kTemperatureCross), "kTemperatureCross");

    SheetData d;
    d.hasSheet = 1;
    // The name mixes a user's word with two bracketed notes; the English sheet keeps 水 and
    // translates only the notes, giving "水(L->L)(wide)".
    d.sheetBalance.mediumName1 = "水(液->液)(宽)";
    std::vector<std::string> texts;
    for (const SheetText& t : layOutSheet(d).texts)
        texts.push_back(t.text);
    for (const char* label : {"Plate Heat Exchanger Data Sheet", "Total flow", "Port velocity", "LMTD (corrected)", "Remarks:"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "水(L->L)(wide)"), texts.end()) << "the medium keeps its name";
    // The Chinese label must be gone, not shown beside the English one.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "总流量"), texts.end());

    // The same record is laid out again. Chinese texts now come back from it, which shows that
    // translation happens during layout and leaves nothing English in d.
    installLanguage(Language::Chinese, QStringLiteral(KORDEL_BIN_DIR));
    texts.clear();
    for (const SheetText& t : layOutSheet(d).texts)
        texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "总流量"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "水(液->液)(宽)"), texts.end());
}
