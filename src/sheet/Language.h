#pragma once
// The interface language: Chinese (the source texts) or English. Loading it
// installs Qt's own catalogues (the standard dialogs and buttons) and
// Kordel's translation; the texts of the engine are translated by the
// constant they come from, so the engine itself stays free of Qt.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class QSettings;

namespace kordel::sheet {

enum class Language { Chinese, English };

// The setting that holds the language ("en" or "zh"); its group is not
// "General", which QSettings writes as "[%General]".
inline constexpr const char* kLanguageSetting = "Interface/Language";

// "en" -> English, "zh" -> Chinese, anything else nothing.
std::optional<Language> parseLanguage(const QString& code);
QString languageCode(Language language);

// The language of the settings: English when they say "en", else Chinese.
Language settingsLanguage(const QSettings& settings);
void storeLanguage(QSettings& settings, Language language);

// Takes "--lang VALUE" (or "--lang=VALUE") out of a program's arguments,
// before the rest of the command line is read. error is set when the value
// is missing or is neither en nor zh.
struct LanguageOption {
    std::optional<Language> language;
    QString error;
};
LanguageOption takeLanguageOption(QStringList& arguments);

// Installs the translators of the language on the running application,
// replacing those of an earlier call: Qt's catalogues (qtbase, qtmultimedia)
// from Qt's translations folder for Chinese, Kordel's kordel_en.qm for
// English. Returns the catalogues that could not be loaded.
QStringList installLanguage(Language language, const QString& programFolder);

// The language installed last (Chinese before any).
Language currentLanguage();

// Where Kordel's .qm files are: "translations" beside the programs, or
// "../share/kordel/translations" of an installed layout; the first that
// exists (the first one when neither does).
QString translationsFolder(const QString& programFolder);

// A text of the engine (a message, possibly with numbers between its
// constants, or a table entry) in the interface language.
QString engineText(std::string_view text);

// The name of the constant a message comes from ("kNoLiquidData"): the one
// whose text it is, else the one it starts with; empty when none.
std::string messageId(std::string_view text);

// The template of the spreadsheet export in a language: date2, or date2_en
// for English.
QString templateFileName(Language language);

}  // namespace kordel::sheet
