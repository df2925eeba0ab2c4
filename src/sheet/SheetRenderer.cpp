#include "sheet/SheetRenderer.h"

#include "common/Display.h"
#include "common/Text.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace kordel::sheet {

namespace {

// Columns of the table: labels, units (the wider unit texts start further
// left), the two circuits, and values that span both circuits.
constexpr int kLabelX = 150;
constexpr int kUnitX = 815;
constexpr int kWideUnitX = 775;
constexpr int kCircuit1X = 1050;
constexpr int kCircuit2X = 1510;
constexpr int kSpanX = 1300;
// Room kept between a medium name and the line that ends its column.
constexpr int kMediumPadding = 15;
// The room of the labels before the unit column's ruling, and of the units
// before the value column's (10 units clear of each line).
constexpr int kLabelWidth = 590;
constexpr int kUnitColumnRight = 990;
constexpr int kTitleBlockLabelWidth = 140;

// Rows: each text stands 5 units below its row's upper line.
constexpr int kFirstRowLine = -265;
constexpr int kRowStep = 55;
constexpr int kRowLineCount = 32;  // -265 down to -1970

constexpr int kRemarksY = -2085;

std::string fixed(float value, int decimals)
{
    return formatFixed(static_cast<double>(value), decimals);
}

// "%.Nf/%.Mf": the liquid value first.
std::string pair(float first, int firstDecimals, float second, int secondDecimals)
{
    return fixed(first, firstDecimals) + "/" + fixed(second, secondDecimals);
}

// A medium as the sheet shows it: its name as stored, the marks the sheet's
// generation put after it (the phases, the wide or narrow channels) in the
// interface language.
std::string mediumShown(std::string medium)
{
    static const char* const marks[] = {
        QT_TRANSLATE_NOOP("Sheet", "(液->液)"), QT_TRANSLATE_NOOP("Sheet", "(气->液)"),
        QT_TRANSLATE_NOOP("Sheet", "(液->气)"), QT_TRANSLATE_NOOP("Sheet", "(气->气)"),
        QT_TRANSLATE_NOOP("Sheet", "(宽)"),     QT_TRANSLATE_NOOP("Sheet", "(窄)")};
    for (const char* mark : marks) {
        const std::string source = mark;
        const std::size_t at = medium.rfind(source);
        if (at == std::string::npos)
            continue;
        const std::string shown = QCoreApplication::translate("Sheet", mark).toStdString();
        if (shown != source)
            medium.replace(at, source.size(), shown);
    }
    return medium;
}

class FormBuilder {
public:
    explicit FormBuilder(SheetForm& form) : form_(form) {}

    void line(int x1, int y1, int x2, int y2, bool thick) { form_.lines.push_back({x1, y1, x2, y2, thick}); }

    void label(int x, int y, std::string text, int fontHeight = kTextFontHeight)
    {
        form_.texts.push_back({x, y, fontHeight, std::move(text)});
    }

    // A fixed label of the sheet, in the interface language, within its
    // cell's width.
    void caption(int x, int y, const char* source, int maxWidth, int fontHeight = kTextFontHeight)
    {
        form_.texts.push_back(
            {x, y, fontHeight, QCoreApplication::translate("Sheet", source).toStdString(), maxWidth});
    }

    // A value: drawn, and the next placeholder of the template; drawn
    // narrower where it would be wider than maxWidth (0: no limit).
    void value(int x, int y, std::string text, int maxWidth = 0)
    {
        form_.values.push_back(text);
        form_.texts.push_back({x, y, kTextFontHeight, std::move(text), maxWidth});
    }

    // A value of the template that is drawn otherwise (the remarks, line by line).
    void templateValue(std::string text) { form_.values.push_back(std::move(text)); }

    // A table row with a value per circuit.
    void row(int y, const char* name, const char* unit, std::string c1, std::string c2, int unitX = kUnitX)
    {
        caption(kLabelX, y, name, kLabelWidth);
        if (*unit)
            caption(unitX, y, unit, kUnitColumnRight - unitX);
        value(kCircuit1X, y, std::move(c1));
        value(kCircuit2X, y, std::move(c2));
    }

    // A table row with one value for both circuits.
    void spanRow(int y, const char* name, const char* unit, std::string v, int unitX = kUnitX, int valueX = kSpanX)
    {
        caption(kLabelX, y, name, kLabelWidth);
        if (*unit)
            caption(unitX, y, unit, kUnitColumnRight - unitX);
        value(valueX, y, std::move(v));
    }

private:
    SheetForm& form_;
};

void layOutFrame(FormBuilder& f)
{
    // The 4-unit frame: outline, title, title block, process data, plate
    // pack and remarks.
    for (const int y : {-100, -210, -320, -1200, -2025, -2800})
        f.line(kSheetLeft, y, kSheetRight, y, true);
    f.line(kSheetLeft, kSheetTop, kSheetLeft, kSheetBottom, true);
    f.line(kSheetRight, kSheetTop, kSheetRight, kSheetBottom, true);

    // The one-pixel rulings: a line per row, the title's divider, the unit
    // and value columns, and the divider between the circuits where rows
    // hold a value per circuit.
    for (int k = 0; k < kRowLineCount; ++k) {
        const int y = kFirstRowLine - kRowStep * k;
        f.line(kSheetLeft, y, kSheetRight, y, false);
    }
    f.line(1000, -100, 1000, -210, false);
    f.line(750, -320, 750, -2025, false);
    f.line(1000, -320, 1000, -2025, false);
    f.line(1460, -320, 1460, -1145, false);
    f.line(1460, -1420, 1460, -1640, false);
    f.line(1460, -1970, 1460, -2025, false);
}

void layOutTitleBlock(FormBuilder& f, const SheetData& d)
{
    const SelectionCase& c = d.sheetCase;
    f.caption(150, -115, QT_TRANSLATE_NOOP("Sheet", "板式换热器选型计算书"), 840, kTitleFontHeight);
    f.label(1050, -115, c.designUnit, kDesignUnitFontHeight);
    f.caption(150, -215, QT_TRANSLATE_NOOP("Sheet", "用户:"), kTitleBlockLabelWidth);
    f.value(300, -215, c.customer);
    f.caption(1150, -215, QT_TRANSLATE_NOOP("Sheet", "项目:"), kTitleBlockLabelWidth);
    f.value(1300, -215, c.project);
    f.caption(150, -270, QT_TRANSLATE_NOOP("Sheet", "编号:"), kTitleBlockLabelWidth);
    f.value(300, -270, c.documentNumber);
    f.caption(950, -270, QT_TRANSLATE_NOOP("Sheet", "日期:"), kTitleBlockLabelWidth);
    f.value(1100, -270, d.dateText);
    f.caption(1450, -270, QT_TRANSLATE_NOOP("Sheet", "设计人:"), kTitleBlockLabelWidth);
    f.value(1600, -270, c.designer);
}

void layOutTable(FormBuilder& f, const SheetData& d)
{
    const HeatBalanceCase& b = d.sheetBalance;
    const SelectionCase& c = d.sheetCase;

    f.caption(kUnitX, -325, QT_TRANSLATE_NOOP("Sheet", "单位"), kUnitColumnRight - kUnitX);
    f.caption(1160, -325, QT_TRANSLATE_NOOP("Sheet", "回路一"), 290);
    f.caption(1620, -325, QT_TRANSLATE_NOOP("Sheet", "回路二"), 290);

    // The media with their phases, each kept inside its circuit's column
    // (up to the divider at 1460 and the frame at kSheetRight): a long name
    // such as "乙二醇水溶液30%(液->液)" is drawn narrower.
    f.caption(kLabelX, -380, QT_TRANSLATE_NOOP("Sheet", "介质"), kLabelWidth);
    f.value(1090, -380, mediumShown(b.mediumName1), 1460 - kMediumPadding - 1090);
    f.value(kCircuit2X, -380, mediumShown(b.mediumName2), kSheetRight - kMediumPadding - kCircuit2X);

    f.row(-435, QT_TRANSLATE_NOOP("Sheet", "总流量"), "kg/h", fixed(c.heatBalance.flow1, 4), fixed(c.heatBalance.flow2, 4));
    f.row(-490, QT_TRANSLATE_NOOP("Sheet", "单台流量"), "kg/h", fixed(c.massFlowPerUnit1, 4), fixed(c.massFlowPerUnit2, 4));
    f.row(-545, QT_TRANSLATE_NOOP("Sheet", "进口温度"), "℃", fixed(b.inletTemp1, 4), fixed(b.inletTemp2, 4));
    f.row(-600, QT_TRANSLATE_NOOP("Sheet", "出口温度"), "℃", fixed(b.outletTemp1, 4), fixed(b.outletTemp2, 4));
    f.row(-655, QT_TRANSLATE_NOOP("Sheet", "密度(液相/气相)"), "kg/m^3", pair(b.liquidDensity1, 1, b.gasDensity1, 3),
          pair(b.liquidDensity2, 1, b.gasDensity2, 3));
    f.row(-710, QT_TRANSLATE_NOOP("Sheet", "比热(液相/气相)"), "kJ/(kg.K)", pair(b.liquidSpecificHeat1, 3, b.gasSpecificHeat1, 3),
          pair(b.liquidSpecificHeat2, 3, b.gasSpecificHeat2, 3), kWideUnitX);
    f.row(-765, QT_TRANSLATE_NOOP("Sheet", "导热系数(液相/气相)"), "w/(m.℃)", pair(b.liquidConductivity1, 3, b.gasConductivity1, 3),
          pair(b.liquidConductivity2, 3, b.gasConductivity2, 3), kWideUnitX);
    f.row(-820, QT_TRANSLATE_NOOP("Sheet", "动力粘度(液相/气相)"), "cP", pair(b.liquidViscosity1, 3, b.gasViscosity1, 3),
          pair(b.liquidViscosity2, 3, b.gasViscosity2, 3));
    f.row(-875, QT_TRANSLATE_NOOP("Sheet", "污垢系数"), "(m^2.℃)/W", fixed(b.foulingFactor1, 7), fixed(b.foulingFactor2, 7), kWideUnitX);
    // Only circuit 1 may condense.
    f.row(-930, QT_TRANSLATE_NOOP("Sheet", "汽化潜热"), "kJ/kg", fixed(b.latentHeat1, 2), "-");
    f.row(-985, QT_TRANSLATE_NOOP("Sheet", "单台允许压降"), "kPa", fixed(b.allowedPressureDrop1, 1), fixed(b.allowedPressureDrop2, 1));
    // Test pressure: 1.25 times the design pressure.
    f.row(-1040, QT_TRANSLATE_NOOP("Sheet", "设计压力/试验压力"), "MPa",
          fixed(b.workingPressure1, 2) + "/" + formatFixed(static_cast<double>(b.workingPressure1) * 1.25, 2),
          fixed(b.workingPressure2, 2) + "/" + formatFixed(static_cast<double>(b.workingPressure2) * 1.25, 2));
    // The gasket's allowed temperature is the design temperature of both circuits.
    f.row(-1095, QT_TRANSLATE_NOOP("Sheet", "设计温度"), "℃", fixed(c.gasketAllowedTemperature, 2), fixed(c.gasketAllowedTemperature, 2));
    f.spanRow(-1150, QT_TRANSLATE_NOOP("Sheet", "总热负荷"), "kW", fixed(b.heatLoad, 4));

    f.spanRow(-1205, QT_TRANSLATE_NOOP("Sheet", "型号"), "", c.designation, kUnitX, 1100);
    f.spanRow(-1260, QT_TRANSLATE_NOOP("Sheet", "提供面积"), "m^2", fixed(c.exchangeArea, 2));
    f.spanRow(-1315, QT_TRANSLATE_NOOP("Sheet", "并联台数"), QT_TRANSLATE_NOOP("Sheet", "台"), fixed(b.unitsInParallel, 0));
    f.spanRow(-1370, QT_TRANSLATE_NOOP("Sheet", "串联台数"), QT_TRANSLATE_NOOP("Sheet", "台"), fixed(b.unitsInSeries, 0));
    f.row(-1425, QT_TRANSLATE_NOOP("Sheet", "流程"), QT_TRANSLATE_NOOP("Sheet", "程"), fixed(c.passes1, 0), fixed(c.passes2, 0));
    f.row(-1480, QT_TRANSLATE_NOOP("Sheet", "压力降"), "kPa", fixed(c.pressureDrop1, 2), fixed(c.pressureDrop2, 2));
    f.row(-1535, QT_TRANSLATE_NOOP("Sheet", "板间流速"), "m/s", fixed(c.channelVelocity1, 2), fixed(c.channelVelocity2, 2));
    f.row(-1590, QT_TRANSLATE_NOOP("Sheet", "管中流速"), "m/s", fixed(c.portVelocity1, 2), fixed(c.portVelocity2, 2));
    f.spanRow(-1645, QT_TRANSLATE_NOOP("Sheet", "单板面积"), "m^2", fixed(c.singlePlateArea, 2));
    // The plates of a unit, summed in float as the counts are held.
    const float plates = c.plateCountMedium + c.plateCountHigh + c.plateCountLow;
    f.spanRow(-1700, QT_TRANSLATE_NOOP("Sheet", "单台板片数/板片厚度(mm)"), "", pair(plates, 0, c.plateThickness, 2));
    f.spanRow(-1755, QT_TRANSLATE_NOOP("Sheet", "传热系数(洁净/污垢)"), "w/(℃.m^2)", pair(c.kClean, 3, c.kFouled, 3), kWideUnitX);
    f.spanRow(-1810, QT_TRANSLATE_NOOP("Sheet", "对数平均温差(修正)"), "℃", fixed(c.lmtd, 3));
    f.spanRow(-1865, QT_TRANSLATE_NOOP("Sheet", "板片材料"), "", c.plateMaterial);
    f.spanRow(-1920, QT_TRANSLATE_NOOP("Sheet", "垫片材料"), "", c.gasketMaterial);
    f.row(-1975, QT_TRANSLATE_NOOP("Sheet", "接口直径"), "mm", fixed(c.portDiameter1, 0), fixed(c.portDiameter2, 0));
}

void layOutRemarks(FormBuilder& f, const SheetData& d)
{
    f.caption(150, -2030, QT_TRANSLATE_NOOP("Sheet", "备注:"), kLabelWidth);
    const std::string& remarks = d.sheetCase.remarks;
    f.templateValue(remarks);
    // Line after line until the text is used up.
    int y = kRemarksY;
    for (std::string& line : splitRemarks(remarks)) {
        f.label(150, y, std::move(line));
        y -= kRowStep;
    }
}

// Byte length of the UTF-8 character starting at s[i]: the lead byte and the
// continuation bytes after it (at least one byte, so that a broken sequence
// still moves on).
std::size_t characterLength(std::string_view s, std::size_t i)
{
    std::size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80 && j - i < 4)
        ++j;
    return j - i;
}

}  // namespace

// The values, A01 to A55, in the order they are drawn:
//   A01 customer, A02 project, A03 documentNumber, A04 dateText, A05 designer
//   A06, A07   medium 1, medium 2 (with the phase marks)
//   A08, A09   total flow                 A10, A11   flow per unit
//   A12, A13   inlet temperature          A14, A15   outlet temperature
//   A16, A17   density liquid/gas         A18, A19   specific heat liquid/gas
//   A20, A21   conductivity liquid/gas    A22, A23   viscosity liquid/gas
//   A24, A25   fouling factor             A26, A27   latent heat, "-"
//   A28, A29   allowed pressure drop      A30, A31   design/test pressure
//   A32, A33   design temperature         A34        heat load
//   A35 designation, A36 provided area, A37 units in parallel, A38 in series
//   A39, A40   passes                     A41, A42   pressure drop
//   A43, A44   channel velocity           A45, A46   port velocity
//   A47 single plate area, A48 plates/thickness, A49 k clean/fouled,
//   A50 corrected LMTD, A51 plate material, A52 gasket material
//   A53, A54   port diameters             A55        remarks
SheetForm layOutSheet(const SheetData& data)
{
    SheetForm form;
    FormBuilder f(form);
    layOutFrame(f);
    layOutTitleBlock(f, data);
    layOutTable(f, data);
    layOutRemarks(f, data);
    return form;
}

std::vector<std::string> sheetValues(const SheetData& data)
{
    return layOutSheet(data).values;
}

std::vector<std::string> splitRemarks(std::string_view utf8)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::string_view rest = utf8.substr(pos);
        if (gbkLength(rest) <= kRemarkLineBytes) {
            lines.emplace_back(rest);
            break;
        }
        // Whole characters up to 72 bytes: a double-byte character that
        // byte 72 would split goes to the next line.
        std::size_t end = pos;
        std::size_t bytes = 0;
        while (end < utf8.size()) {
            const std::size_t len = characterLength(utf8, end);
            const std::size_t width = gbkLength(utf8.substr(end, len));
            if (bytes + width > kRemarkLineBytes)
                break;
            bytes += width;
            end += len;
        }
        if (end == pos)
            end += characterLength(utf8, pos);
        lines.emplace_back(utf8.substr(pos, end - pos));
        pos = end;
        if (pos < utf8.size() && utf8[pos] == ' ')
            ++pos;
    }
    return lines;
}

QTransform sheetTransform(qreal dpiX, qreal dpiY)
{
    const qreal unitsPerInch = 254.0;
    return QTransform(dpiX / unitsPerInch, 0, 0, -dpiY / unitsPerInch, 0, 0);
}

void installSheetFontSubstitutes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QStringList hei{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
        QFont::insertSubstitutions(QStringLiteral("黑体"), hei);
        QFont::insertSubstitutions(QStringLiteral("宋体"), hei);
    });
}

QFont sheetFont(int cellHeight)
{
    installSheetFontSubstitutes();
    QFont font(QStringLiteral("黑体"));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);

    // The pixel size whose ascent + descent comes nearest the cell height
    // (the smaller size on a tie). Sheet fonts are used on the user-interface
    // thread only.
    static std::map<int, int> pixelSizes;
    const auto known = pixelSizes.find(cellHeight);
    if (known != pixelSizes.end()) {
        font.setPixelSize(known->second);
        return font;
    }
    const auto cell = [&font](int pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetricsF fm(font);
        return fm.ascent() + fm.descent();
    };
    const int height = std::max(cellHeight, 1);
    const qreal atHeight = cell(height);
    int guess = atHeight > 0 ? static_cast<int>(std::lround(height * height / atHeight)) : height;
    guess = std::max(guess, 1);
    int best = guess;
    qreal bestError = std::abs(cell(guess) - height);
    for (const int candidate : {guess - 2, guess - 1, guess + 1, guess + 2}) {
        if (candidate < 1)
            continue;
        const qreal error = std::abs(cell(candidate) - height);
        if (error < bestError || (error == bestError && candidate < best)) {
            best = candidate;
            bestError = error;
        }
    }
    pixelSizes.emplace(cellHeight, best);
    font.setPixelSize(best);
    return font;
}

void drawSheet(QPainter& painter, const SheetData& data)
{
    if (data.hasSheet != 1)
        return;
    const SheetForm form = layOutSheet(data);

    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(Qt::NoBrush);

    QPen thick(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    QPen thin(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    thin.setCosmetic(true);
    for (const SheetLine& l : form.lines) {
        painter.setPen(l.thick ? thick : thin);
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }

    // Texts stand upright with the top-left corner of their cell at the
    // point: the y-up mapping is turned back for each one.
    painter.setPen(QPen(Qt::black));
    std::map<int, std::pair<QFont, qreal>> fonts;  // cell height -> font, ascent
    for (const SheetText& t : form.texts) {
        if (t.text.empty())
            continue;
        auto it = fonts.find(t.fontHeight);
        if (it == fonts.end()) {
            QFont font = sheetFont(t.fontHeight);
            const qreal ascent = QFontMetricsF(font).ascent();
            it = fonts.emplace(t.fontHeight, std::make_pair(font, ascent)).first;
        }
        painter.setFont(it->second.first);
        painter.save();
        painter.translate(t.x, t.y);
        painter.scale(1, -1);
        const QString text = QString::fromStdString(t.text);
        if (t.maxWidth > 0) {
            const qreal width = QFontMetricsF(it->second.first).horizontalAdvance(text);
            if (width > t.maxWidth)
                painter.scale(t.maxWidth / width, 1);
        }
        painter.drawText(QPointF(0, it->second.second), text);
        painter.restore();
    }
    painter.restore();
}

TemplateStatus paintSheet(QPainter& painter, const SheetData& data, const QString& templateFolder)
{
    const SheetTemplate found = loadSheetTemplate(templateFolder);
    if (found.status != TemplateStatus::Found)
        return found.status;
    if (data.hasSheet != 1)
        return found.status;
    const QPaintDevice* device = painter.device();
    const qreal dpiX = device ? device->logicalDpiX() : 96;
    const qreal dpiY = device ? device->logicalDpiY() : 96;
    painter.save();
    painter.setTransform(sheetTransform(dpiX, dpiY), true);
    drawSheet(painter, data);
    painter.restore();
    return found.status;
}

}  // namespace kordel::sheet
