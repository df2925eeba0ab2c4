/*
 * Checks how the 55 sheet values get into an XML workbook template. Short strings pin the rules of
 * mergeSheetTemplate, an almost empty folder drives the failure results of loadSheetTemplate, and
 * the shipped workbooks then go through both. Values are matched by position: the entry at index 0
 * replaces A01 and the one at index 54 replaces A55.
 */
#include "sheet/SheetTemplate.h"

#include "sheet/SheetRenderer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kordel;
using namespace kordel::sheet;
using namespace std::string_literals;

namespace {

const QString kResources = QStringLiteral(KORDEL_RESOURCES_DIR);

// The numbers are not padded, so A05 becomes V5 and a merged text shows which entry was used.
std::vector<std::string> numberedValues()
{
    std::vector<std::string> values;
    for (std::size_t i = 1; i <= kSheetValueCount; ++i)
        values.push_back(QStringLiteral("V%1").arg(i).toStdString());
    return values;
}

}  // namespace

TEST(SheetTemplate, OnePassFromLeftToRight)
{
    auto values = numberedValues();
    // A second pass over the result would turn this inserted A12 into x, so it must survive as it
    // is.
    values[0] = "A12"s;  // a customer named like a placeholder
    values[11] = "x"s;
    // A placeholder is just A and two digits, whatever follows: A551 is A55 and a 1, giving V551.
    // A00 and A56 are out of range, and B01 and a01 have the wrong letter or case, so they stay.
    const QString merged = mergeSheetTemplate(QStringLiteral("<c>A01</c><d>A12</d><e>A551</e><f>A00 A56 B01 a01</f>"), values);
    EXPECT_EQ(merged.toStdString(), "<c>A12</c><d>x</d><e>V551</e><f>A00 A56 B01 a01</f>");
}

TEST(SheetTemplate, ValuesAreEscaped)
{
    auto values = numberedValues();
    values[0] = "A&B <1>"s;
    values[1] = "\"quoted\" 'single'"s;
    // XML 1.0 does not allow the bell character even when escaped, so it is dropped, while the tab
    // is legal and stays.
    values[2] = "bell\x07\ttab"s;
    const QString merged = mergeSheetTemplate(QStringLiteral("A01|A02|A03"), values);
    EXPECT_EQ(merged.toStdString(), "A&amp;B &lt;1&gt;|&quot;quoted&quot; &apos;single&apos;|bell\ttab");
}

TEST(SheetTemplate, MissingOrUnreadable)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(loadSheetTemplate(folder.path()).status, TemplateStatus::Missing);
    // The order matters: the same folder must first give Missing, before this entry exists.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("date2")));
    EXPECT_EQ(loadSheetTemplate(folder.path()).status, TemplateStatus::Unreadable) << "a folder named date2";
}

TEST(SheetTemplate, ShippedWorkbooksTakeEveryValue)
{
    // date2 and its English twin date2_en, whose labels hold no Chinese.
    for (const QString& name : {QStringLiteral("date2"), QStringLiteral("date2_en")}) {
        SCOPED_TRACE(name.toStdString());
        const SheetTemplate shipped = loadSheetTemplate(kResources, name);
        ASSERT_EQ(shipped.status, TemplateStatus::Found);
        if (name.endsWith(QLatin1String("_en"))) {
            EXPECT_FALSE(shipped.text.contains(QRegularExpression(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"))));
        }
        EXPECT_TRUE(shipped.text.contains(QStringLiteral("<?mso-application progid=\"Excel.Sheet\"?>")));

        // Each placeholder once, and nothing else that reads like one.
        const QRegularExpression placeholder(QStringLiteral("A\\d\\d"));
        QStringList found;
        for (auto it = placeholder.globalMatch(shipped.text); it.hasNext();)
            found << it.next().captured(0);
        QStringList expected;
        for (std::size_t i = 1; i <= kSheetValueCount; ++i)
            expected << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        // Comparing whole lists checks order as well as count, so the placeholders must stand in
        // the workbook from A01 up to A55.
        EXPECT_EQ(found, expected);

        // Merged with a real sheet: no placeholder left, the escaped texts in
        // place, and still well-formed XML.
        SheetData d;
        d.hasSheet = 1;
        d.dateText = "2024-3-18";
        d.sheetCase.customer = "A&B <1>";
        d.sheetCase.remarks = "备注 \"引号\" 'x'";
        // No thickness is set, so the 0.60 expected below is what an untouched SheetData yields.
        d.sheetCase.plateCountMedium = 41;
        const QString merged = mergeSheetTemplate(shipped.text, sheetValues(d));
        // This works only while no test value itself holds an A followed by two digits.
        EXPECT_FALSE(merged.contains(placeholder));
        EXPECT_TRUE(merged.contains(QStringLiteral("A&amp;B &lt;1&gt;")));
        EXPECT_TRUE(merged.contains(QStringLiteral(">41/0.60<")));
        EXPECT_TRUE(merged.contains(QStringLiteral(">2024-3-18<")));

        QXmlStreamReader xml(merged);
        int cells = 0;
        QString remarks;
        // atEnd is also true after a parse error, so broken XML ends the loop and is caught by
        // hasError below.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Data")) {
                ++cells;
                // Each cell overwrites the last, leaving the final one after the loop. The reader
                // undoes the escaping, so it compares with the raw remarks.
                remarks = xml.readElementText();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
        EXPECT_GT(cells, 55);
        EXPECT_EQ(remarks.toStdString(), d.sheetCase.remarks) << "the remarks are the last cell";
    }
}
