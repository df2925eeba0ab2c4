/*
 * Holds the interface language of the process and turns the engine's Chinese texts into it.
 * installLanguage swaps the installed translators and records the language; engineText then finds
 * the constants a message is made of through an index built once from kEngineTexts and has Qt
 * translate each of them. messageId uses the same index to name the constant behind a message.
 */
#include "sheet/Language.h"

#include "sheet/EngineTexts.h"
#include "sheet/SheetTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kordel::sheet {

namespace {

Language g_language = Language::Chinese;

// Owns the installed translators. installTranslator takes no ownership, so each one must stay
// alive here for as long as it is in use.
std::vector<std::unique_ptr<QTranslator>>& translators()
{
    static std::vector<std::unique_ptr<QTranslator>> installed;
    return installed;
}

// A catalogue that fails to load is destroyed on return and never installed.
bool load(const QString& folder, const QString& name)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translators().push_back(std::move(translator));
    return true;
}

struct TextIndex {
    // The keys are views of the table's source strings, which must outlive the index.
    std::unordered_map<std::string_view, const EngineText*> byText;
    // The texts a message is built of, longest first: the named ones and
    // the table's names of two characters or more (a column's name in a
    // message about it).
    std::vector<const EngineText*> parts;
};

const TextIndex& textIndex()
{
    static const TextIndex index = [] {
        TextIndex t;
        for (std::size_t i = 0; i < kEngineTextCount; ++i) {
            const EngineText& e = kEngineTexts[i];
            // emplace keeps the first entry when two share a text, so the earlier one supplies the
            // id.
            t.byText.emplace(e.source, &e);
            // A Chinese character takes three bytes in UTF-8, so 6 bytes are two characters.
            // Shorter unnamed entries are left out, as they could match in the middle of other
            // text.
            if (*e.id || std::string_view(e.source).size() >= 6)
                t.parts.push_back(&e);
        }
        // With the longest first, partAt prefers a text to a shorter one that it begins with.
        std::stable_sort(t.parts.begin(), t.parts.end(), [](const EngineText* a, const EngineText* b) {
            return std::string_view(a->source).size() > std::string_view(b->source).size();
        });
        return t;
    }();
    return index;
}

// The longest part that stands at the start of text; with named, only a
// named one.
const EngineText* partAt(std::string_view text, bool named = false)
{
    for (const EngineText* e : textIndex().parts)
        if ((!named || *e->id) && text.substr(0, std::string_view(e->source).size()) == e->source)
            return e;
    return nullptr;
}

QString translated(const EngineText& e)
{
    // The id serves as Qt's disambiguation, so two constants with the same text can be translated
    // differently.
    return QCoreApplication::translate("kordel::msg", e.source, *e.id ? e.id : nullptr);
}

}  // namespace

std::optional<Language> parseLanguage(const QString& code)
{
    if (code == QLatin1String("en"))
        return Language::English;
    if (code == QLatin1String("zh"))
        return Language::Chinese;
    return std::nullopt;
}

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

Language settingsLanguage(const QSettings& settings)
{
    return settings.value(QString::fromLatin1(kLanguageSetting)).toString() == QLatin1String("en") ? Language::English
                                                                                                 : Language::Chinese;
}

void storeLanguage(QSettings& settings, Language language)
{
    settings.setValue(QString::fromLatin1(kLanguageSetting), languageCode(language));
}

LanguageOption takeLanguageOption(QStringList& arguments)
{
    LanguageOption option;
    // Index 0 is the program's name. After a removal i stays where it is, because the next
    // argument has moved into its place.
    for (int i = 1; i < arguments.size();) {
        const QString& a = arguments[i];
        QString value;
        int taken = 0;
        if (a == QLatin1String("--lang")) {
            // A --lang at the very end is removed alone; value stays empty, parseLanguage rejects
            // it and error is set.
            taken = i + 1 < arguments.size() ? 2 : 1;
            if (taken == 2)
                value = arguments[i + 1];
        } else if (a.startsWith(QLatin1String("--lang="))) {
            taken = 1;
            value = a.mid(7);
        } else {
            ++i;
            continue;
        }
        arguments.remove(i, taken);
        option.language = parseLanguage(value);
        if (!option.language)
            option.error = QStringLiteral("--lang takes en or zh");
    }
    return option;
}

QStringList installLanguage(Language language, const QString& programFolder)
{
    for (const auto& t : translators())
        QCoreApplication::removeTranslator(t.get());
    translators().clear();
    // Recorded even when a catalogue fails to load below; the caller learns of that from the
    // returned paths.
    g_language = language;

    QStringList missing;
    if (language == Language::Chinese) {
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char* catalogue : {"qtbase_zh_CN", "qtmultimedia_zh_CN"})
            if (!load(qtFolder, QString::fromLatin1(catalogue)))
                missing << QDir(qtFolder).filePath(QString::fromLatin1(catalogue) + QStringLiteral(".qm"));
    } else {
        const QString folder = translationsFolder(programFolder);
        if (!load(folder, QStringLiteral("kordel_en")))
            missing << QDir(folder).filePath(QStringLiteral("kordel_en.qm"));
    }
    return missing;
}

Language currentLanguage()
{
    return g_language;
}

QString translationsFolder(const QString& programFolder)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(QStringLiteral("translations"));
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/kordel/translations")));
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}

QString engineText(std::string_view text)
{
    const TextIndex& index = textIndex();
    // A whole text needs no splitting, and this is the only way a short unnamed entry gets
    // translated, since parts does not hold it.
    if (const auto it = index.byText.find(text); it != index.byText.end())
        return translated(*it->second);
    // A message built of constants with numbers between them: each constant
    // in turn, the rest as it stands.
    QString out;
    // plain marks the start of the text not yet copied. In a constant, "12" and a second constant,
    // the first is translated, "12" is copied when the second is found, and the second is
    // translated.
    std::size_t plain = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (const EngineText* e = partAt(text.substr(i))) {
            out += QString::fromUtf8(text.data() + plain, static_cast<qsizetype>(i - plain));
            out += translated(*e);
            i += std::string_view(e->source).size();
            plain = i;
        } else {
            // This moves by one byte and may land inside a UTF-8 character; a part begins with a
            // lead byte, so it cannot match there.
            ++i;
        }
    }
    out += QString::fromUtf8(text.data() + plain, static_cast<qsizetype>(text.size() - plain));
    return out;
}

std::string messageId(std::string_view text)
{
    const TextIndex& index = textIndex();
    // An exact match without an id falls through to the search for a named beginning.
    if (const auto it = index.byText.find(text); it != index.byText.end() && *it->second->id)
        return it->second->id;
    const EngineText* e = partAt(text, true);
    return e ? e->id : std::string();
}

QString templateFileName(Language language)
{
    const QString base = QString::fromLatin1(kTemplateFileName);
    return language == Language::English ? base + QStringLiteral("_en") : base;
}

}  // namespace kordel::sheet
