/*
 * Reads a template file from a folder into text and fills its markers, the letter A and two
 * digits, with a list of values. Loading reports failure through the status alone, and the text is
 * set only together with Found, so a caller checks the status before merging. The merge escapes
 * each value itself, so values must come in as plain text: one escaped beforehand would turn &
 * into &amp;amp;.
 */
#include "sheet/SheetTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kordel::sheet {

SheetTemplate loadSheetTemplate(const QString& folder)
{
    return loadSheetTemplate(folder, QString::fromLatin1(kTemplateFileName));
}

SheetTemplate loadSheetTemplate(const QString& folder, const QString& fileName)
{
    SheetTemplate result;
    const QFileInfo info(QDir(folder).filePath(fileName));
    // A missing name is told apart from one that exists but cannot be read. A link whose target is
    // gone also counts as Missing.
    if (!info.exists()) {
        result.status = TemplateStatus::Missing;
        return result;
    }
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.status = TemplateStatus::Unreadable;
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, even after a read error, so without this check a cut-off
    // template would pass as whole.
    if (file.error() != QFileDevice::NoError) {
        result.status = TemplateStatus::Unreadable;
        return result;
    }
    result.status = TemplateStatus::Found;
    result.text = QString::fromUtf8(bytes);
    return result;
}

QString escapeXml(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default:
            // XML 1.0 holds no control character but tab, line feed and
            // carriage return, not even as a reference.
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                break;
            // These two code units are not XML characters either.
            if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                break;
            out += c;
        }
    }
    return out;
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString mergeSheetTemplate(const QString& templateText, const std::vector<std::string>& values)
{
    QString out;
    out.reserve(templateText.size() + 64 * static_cast<qsizetype>(values.size()));
    const qsizetype n = templateText.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = templateText[i];
        // The bound keeps both digit reads inside the text: a text ending in "A0" is copied as it
        // stands.
        if (c == u'A' && i + 2 < n && isDigit(templateText[i + 1]) && isDigit(templateText[i + 2])) {
            const int number = (templateText[i + 1].unicode() - '0') * 10 + (templateText[i + 2].unicode() - '0');
            // "A37" gives 3 * 10 + 7 = 37 and takes values[36]. "A00" has no value, so its letter
            // is copied and the scan goes on with the digits.
            if (number >= 1 && static_cast<std::size_t>(number) <= values.size()) {
                // The value goes to the output only: the scan continues in
                // the template, so nothing is replaced twice.
                out += escapeXml(QString::fromStdString(values[static_cast<std::size_t>(number - 1)]));
                i += 3;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace kordel::sheet
