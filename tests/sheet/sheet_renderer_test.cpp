/*
 * Checks the sheet at three depths: how remarks are cut into lines, which values and positioned
 * texts the layout yields, and which pixels the painter leaves. Most tests start from sampleSheet
 * and change only the fields they are about. Layout tests find a cell by its exact position
 * through textAt, and drawing tests render to an image and probe it with dark and allWhite. Layout
 * y counts down from zero, so sheet y -485 is image row 485.
 */
#include "sheet/SheetRenderer.h"

#include "common/Text.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kordel;
using namespace kordel::sheet;

namespace {

// The count is in copies, not bytes: 36 copies of one Chinese character are 72 bytes in GBK but
// 108 in the UTF-8 of these strings.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// A sheet of a water-water district heating duty.
SheetData sampleSheet()
{
    SheetData d;
    d.hasSheet = 1;
    d.dateText = "2024-3-18";
    HeatBalanceCase& b = d.sheetBalance;
    SelectionCase& c = d.sheetCase;
    b.mediumName1 = "水(液->液)";
    b.mediumName2 = "水(液->液)";
    b.heatLoad = 1394.3f;
    b.inletTemp1 = 110;
    b.outletTemp1 = 70;
    b.inletTemp2 = 50;
    b.outletTemp2 = 65;
    b.liquidDensity1 = 965.3f;
    b.liquidSpecificHeat1 = 4.202f;
    b.workingPressure1 = 1.6f;
    b.workingPressure2 = 0.6f;
    b.latentHeat1 = 0;
    c.heatBalance.flow1 = 30000;
    c.heatBalance.flow2 = 80046.2f;
    c.gasketAllowedTemperature = 150;
    c.designation = "BR0.3-1.60-40-E-Ⅲ";
    c.exchangeArea = 40;
    c.plateCountHigh = 20;
    c.plateCountLow = 21;
    c.plateThickness = 0.6f;
    c.plateMaterial = "316L";
    c.gasketMaterial = "EPDM";
    c.designer = "王工";
    c.customer = "城东供热站";
    c.project = "二级换热站改造";
    c.documentNumber = "KD-2024-031";
    c.remarks = "试验压力按设计压力的1.25倍取值。";
    return d;
}

// The match is exact, so a text moved by one unit is not found and gives null. The pointer goes
// into form.texts and holds only while that form lives unchanged.
const SheetText* textAt(const SheetForm& form, int x, int y)
{
    const auto it = std::find_if(form.texts.begin(), form.texts.end(),
                                 [&](const SheetText& t) { return t.x == x && t.y == y; });
    return it == form.texts.end() ? nullptr : &*it;
}

// One sheet unit per pixel: 254 dots per inch.
QImage renderAt254Dpi(const SheetData& data, const QString& templateFolder, TemplateStatus* status = nullptr)
{
    // At 10 pixels per millimetre a unit is a tenth of a millimetre. The size leaves a margin
    // beyond the frame's right side at 1920 and its bottom at 2800.
    QImage image(2000, 2900, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    // A new QImage holds undefined pixels, so without the fill allWhite could not tell an
    // untouched area from a painted one.
    image.fill(Qt::white);
    QPainter painter(&image);
    const TemplateStatus s = paintSheet(painter, data, templateFolder);
    if (status)
        *status = s;
    return image;
}

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Even a faint antialiased edge counts as ink here, while dark asks for the darker half of the
// grey scale. QRect's bottom and right are inclusive: a height of 90 from row 0 covers rows 0 to
// 89.
bool allWhite(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// QStringLiteral puts a prefix on its argument, so the macro must expand to a plain quoted string.
const QString kResources = QStringLiteral(KORDEL_RESOURCES_DIR);

}  // namespace

TEST(SheetRemarks, CutIntoLinesOf72GbkBytes)
{
    const std::string a72 = std::string(72, 'a');
    const std::string zh36 = repeat("中", 36);  // 72 bytes of GBK
    // Lengths are in GBK bytes, two for a Chinese character and one for ASCII. In "a" plus 36
    // characters the last one would take bytes 72 and 73, so the first line stops at 71 bytes and
    // that character moves down whole. A text that ends in the dropped space gets no empty line
    // after it.
    const std::vector<SplitCase> cases = {
        {"empty", "", {}},
        {"short", "备注", {"备注"}},
        {"exactly 72 bytes", a72, {a72}},
        {"73 bytes", a72 + "b", {a72, "b"}},
        {"144 bytes", a72 + a72, {a72, a72}},
        {"145 bytes", a72 + a72 + "c", {a72, a72, "c"}},
        {"one leading space dropped", a72 + " b", {a72, "b"}},
        {"only one space dropped", a72 + "  b", {a72, " b"}},
        {"a space inside a line stays", "a b", {"a b"}},
        {"the dropped space was the end", a72 + " ", {a72}},
        {"72 bytes of Chinese", zh36 + "中", {zh36, "中"}},
        {"byte 72 inside a Chinese character", "a" + zh36, {"a" + repeat("中", 35), "中"}},
        {"71 bytes then a space", "a" + repeat("中", 35) + "中 x", {"a" + repeat("中", 35), "中 x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitRemarks(c.text), c.lines) << c.name;
        // The cases write 72 out by hand, so this also fails if kRemarkLineBytes drops below that.
        for (const auto& line : splitRemarks(c.text))
            EXPECT_LE(gbkLength(line), kRemarkLineBytes) << c.name;
    }
}

TEST(SheetRemarks, EveryLineIsDrawnFrom2085Down)
{
    SheetData d = sampleSheet();
    d.sheetCase.remarks = repeat("中", 200);  // 400 bytes: five lines of 72 and one of 40
    const SheetForm form = layOutSheet(d);
    int y = -2085;
    for (int line = 0; line < 5; ++line, y -= 55) {
        const SheetText* t = textAt(form, 150, y);
        ASSERT_NE(t, nullptr) << line;
        EXPECT_EQ(t->text, repeat("中", 36));
    }
    // Five steps of 55 have brought y from -2085 to -2360, where the last 40 bytes stand as 20
    // characters. The next step, -2415, must be empty.
    ASSERT_NE(textAt(form, 150, y), nullptr);
    EXPECT_EQ(textAt(form, 150, y)->text, repeat("中", 20));
    EXPECT_EQ(textAt(form, 150, y - 55), nullptr);
    EXPECT_EQ(form.values.back(), d.sheetCase.remarks) << "A55 is the whole text";
}

TEST(SheetLayout, FiftyFiveValuesInDrawingOrder)
{
    const SheetData d = sampleSheet();
    const auto values = sheetValues(d);
    // Stops here on a wrong size, since the indexes below run up to 54.
    ASSERT_EQ(values.size(), kSheetValueCount);
    EXPECT_EQ(values[0], "城东供热站");
    EXPECT_EQ(values[3], "2024-3-18");
    EXPECT_EQ(values[4], "王工");
    EXPECT_EQ(values[5], "水(液->液)");
    EXPECT_EQ(values[7], "30000.0000");
    // A float near 80046 moves in steps of 1/128, so 80046.2 is held as 80046.203125 and prints as
    // 80046.2031.
    EXPECT_EQ(values[8], "80046.2031");
    // The second number is 1.25 times the working pressure: 1.6 gives 2.00, and 0.6 gives 0.75 on
    // the next line.
    EXPECT_EQ(values[29], "1.60/2.00");
    EXPECT_EQ(values[30], "0.60/0.75");
    EXPECT_EQ(values[31], "150.00") << "design temperature: the gasket's allowed temperature";
    EXPECT_EQ(values[32], "150.00");
    EXPECT_EQ(values[33], "1394.3000");
    EXPECT_EQ(values[34], "BR0.3-1.60-40-E-Ⅲ");
    EXPECT_EQ(values[54], d.sheetCase.remarks);
}

TEST(SheetLayout, PlateCountAndThickness)
{
    const SheetData d = sampleSheet();  // 20 high + 21 low plates of 0.6 mm
    const SheetForm form = layOutSheet(d);
    EXPECT_EQ(form.values[47], "41/0.60");
    // The form carries the value list and the placed texts side by side, so each is checked for
    // the same string.
    const SheetText* cell = textAt(form, 1300, -1700);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, "41/0.60");
}

TEST(SheetLayout, LatentHeatOfCircuit2IsADash)
{
    SheetData d = sampleSheet();
    // A real latent heat in circuit 1 shows that the dash beside it does not depend on that
    // number. The cell at x 1510 is in circuit 2's column.
    d.sheetBalance.latentHeat1 = 2201.5f;
    const SheetForm form = layOutSheet(d);
    EXPECT_EQ(form.values[25], "2201.50");
    EXPECT_EQ(form.values[26], "-");
    ASSERT_NE(textAt(form, 1510, -930), nullptr);
    EXPECT_EQ(textAt(form, 1510, -930)->text, "-");
}

TEST(SheetFonts, ChineseFontWithTheCellHeight)
{
    for (const int height : {kTitleFontHeight, kDesignUnitFontHeight, kTextFontHeight}) {
        const QFontMetricsF fm(sheetFont(height));
        // The height asked for is matched by ascent plus descent, not by the font's nominal size,
        // to within 1.5 units.
        EXPECT_NEAR(fm.ascent() + fm.descent(), height, 1.5) << height;
        EXPECT_TRUE(fm.inFontUcs4(U'板')) << "a CJK font stands in for 黑体";
        EXPECT_TRUE(fm.inFontUcs4(U'℃'));
    }
}

TEST(SheetDrawing, LinesAndCellsAtTheirPlaces)
{
    // Starts at the opposite of the expected result, so Found can only have come from paintSheet.
    TemplateStatus status = TemplateStatus::Missing;
    const QImage image = renderAt254Dpi(sampleSheet(), kResources, &status);
    ASSERT_EQ(status, TemplateStatus::Found);

    // The thick frame line at y -100 from x 100 to 1920, and the frame's sides.
    for (const int x : {102, 500, 1000, 1918})
        EXPECT_TRUE(dark(image, x, 100)) << x;
    EXPECT_TRUE(dark(image, 100, 1500));
    EXPECT_TRUE(dark(image, 1920, 1500));
    EXPECT_TRUE(dark(image, 1000, 2800));
    // Thin row lines (-485, -1970) and the unit column's line at x 750.
    EXPECT_TRUE(dark(image, 500, 485));
    EXPECT_TRUE(dark(image, 1700, 1970));
    EXPECT_TRUE(dark(image, 750, 1000));
    // Empty cells: the unit cell of 型号, inside the remarks area, and
    // outside the frame.
    EXPECT_TRUE(allWhite(image, QRect(860, 1215, 60, 30)));
    EXPECT_TRUE(allWhite(image, QRect(1200, 2400, 100, 100)));
    EXPECT_TRUE(allWhite(image, QRect(0, 0, 2000, 90)));
    // The title stands upright inside its cell, below its top line.
    EXPECT_FALSE(allWhite(image, QRect(150, 115, 700, 80)));
    // Rows 103 to 112 lie between the frame line and the title, so a title set too high leaves ink
    // here.
    EXPECT_TRUE(allWhite(image, QRect(150, 103, 700, 10)));
}

TEST(SheetDrawing, AMediumNameStaysInsideItsColumn)
{
    // The medium row's band (y 380..425), just left of the circuits'
    // divider (x 1460) and of the frame (x 1920): nothing but the lines.
    const auto clearBeforeLines = [](const QImage& image) {
        // The strips cover x 1448 to 1457 and 1908 to 1917, just short of the lines at 1460 and
        // 1920, so an overlong name has to cross them.
        return allWhite(image, QRect(1448, 382, 10, 40)) && allWhite(image, QRect(1908, 382, 10, 40));
    };
    SheetData d = sampleSheet();
    d.sheetBalance.mediumName1 = "乙二醇水溶液30%(液->液)";
    d.sheetBalance.mediumName2 = "丙二醇水溶液50%(液->液)";
    const QImage glycols = renderAt254Dpi(d, kResources);
    EXPECT_TRUE(clearBeforeLines(glycols));
    // An empty cell would pass the strip check as well, so ink in both name cells is required too.
    EXPECT_FALSE(allWhite(glycols, QRect(1090, 382, 340, 40))) << "the name is drawn";
    EXPECT_FALSE(allWhite(glycols, QRect(1510, 382, 380, 40)));

    // Both cells carry their width; water fits it at the sheet's font, the
    // glycol above does not, so it was drawn smaller.
    const SheetData water = sampleSheet();
    const QImage image = renderAt254Dpi(water, kResources);
    EXPECT_TRUE(clearBeforeLines(image));
    SheetForm form = layOutSheet(water);
    for (const SheetText* t : {textAt(form, 1090, -380), textAt(form, 1510, -380)}) {
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->maxWidth, 0);
    }
    const QFontMetricsF fm(sheetFont(kTextFontHeight));
    // These two bounds keep the test meaningful: if the glycol name fitted at full size, clear
    // strips would say nothing about shrinking.
    EXPECT_LT(fm.horizontalAdvance(QStringLiteral("水(液->液)")), textAt(form, 1090, -380)->maxWidth);
    EXPECT_GT(fm.horizontalAdvance(QString::fromUtf8("乙二醇水溶液30%(液->液)")), textAt(form, 1090, -380)->maxWidth)
        << "the glycol name needs the smaller size";
}

TEST(SheetDrawing, NothingWithoutASheet)
{
    SheetData d = sampleSheet();
    // The other fields stay filled, so the flag alone keeps the page blank. The template is still
    // looked up, hence Found.
    d.hasSheet = 0;
    TemplateStatus status = TemplateStatus::Missing;
    const QImage image = renderAt254Dpi(d, kResources, &status);
    EXPECT_EQ(status, TemplateStatus::Found);
    EXPECT_TRUE(allWhite(image, image.rect()));
}

TEST(SheetDrawing, NothingWithoutTheTemplate)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Preset to Found so that Missing must be reported by the call.
    TemplateStatus status = TemplateStatus::Found;
    const QImage image = renderAt254Dpi(sampleSheet(), empty.path(), &status);
    EXPECT_EQ(status, TemplateStatus::Missing);
    EXPECT_TRUE(allWhite(image, image.rect()));
    EXPECT_STREQ(kTemplateMissingMessage, "找不到date2数据库文件，请保证该文件和本程序在同一个目录中！");
}
