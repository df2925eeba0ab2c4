#pragma once
// The calculation sheet (板式换热器选型计算书): one form with the title block,
// the process data of both circuits, the plate pack and the remarks, drawn
// from the project the view holds. The form is laid out in tenths of a
// millimetre with y growing upwards from the top-left corner of the page
// (x 100..1920, y -100..-2800: 182 mm by 270 mm), the same on the screen,
// the printer, a PDF and an image.
//
// Use:
//   QPainter p(&device);                    // QWidget, QPrinter, QPdfWriter, QImage
//   p.translate(-scrollX, -scrollY);        // the view only
//   const auto status = paintSheet(p, data, QCoreApplication::applicationDirPath());
//   if (status != TemplateStatus::Found) ... kTemplateMissingMessage ...
//
// paintSheet() maps sheet units to the device by its logical resolution;
// drawSheet() draws on a painter that already works in sheet units.

#include "selection/SheetData.h"
#include "sheet/SheetTemplate.h"

#include <QTransform>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QFont;

namespace kordel::sheet {

// The frame of the form, in sheet units (0.1 mm, y up).
inline constexpr int kSheetLeft = 100;
inline constexpr int kSheetRight = 1920;
inline constexpr int kSheetTop = -100;
inline constexpr int kSheetBottom = -2800;

// The scroll area of the view, in sheet units.
inline constexpr int kSheetScrollWidth = 2000;
inline constexpr int kSheetScrollHeight = 4000;

// Cell heights (ascent + descent) of the three fonts, in sheet units.
inline constexpr int kTitleFontHeight = 80;
inline constexpr int kDesignUnitFontHeight = 60;
inline constexpr int kTextFontHeight = 45;

// The remarks are cut into lines of this many GBK bytes.
inline constexpr std::size_t kRemarkLineBytes = 72;

// Number of values the sheet draws, and of placeholders of the template.
inline constexpr std::size_t kSheetValueCount = 55;

// A straight frame line: the 4-unit pen, or the one-pixel pen.
struct SheetLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool thick = false;
};

// A text with the top-left corner of its cell at (x, y).
struct SheetText {
    int x = 0;
    int y = 0;
    int fontHeight = kTextFontHeight;
    std::string text;  // UTF-8
    // The width of the text's cell, for a fixed label or a medium name: a
    // longer text (a translation, a long name) is drawn narrower to fit.
    // 0: no limit.
    int maxWidth = 0;
};

// Everything the sheet draws, in drawing order, and the values among the
// texts in the order of the template's placeholders (values[0] is "A01").
struct SheetForm {
    std::vector<SheetLine> lines;
    std::vector<SheetText> texts;
    std::vector<std::string> values;
};

// The form for a project, whether or not hasSheet is set.
SheetForm layOutSheet(const SheetData& data);

// The 55 values of the sheet, "A01" to "A55".
std::vector<std::string> sheetValues(const SheetData& data);

// The remarks cut into lines of at most 72 GBK bytes: a line never ends
// inside a double-byte character (it then takes 71 bytes), and after each
// cut one space at the start of the rest is dropped. An empty text gives no
// line.
std::vector<std::string> splitRemarks(std::string_view utf8);

// Sheet units to the pixels of a device of this resolution: the origin stays
// at the device's origin, y is turned upwards, one unit is 0.1 mm.
QTransform sheetTransform(qreal dpiX, qreal dpiY);

// "黑体" (and "宋体") map to the installed CJK Hei fonts: WenQuanYi Zen Hei,
// then Noto Sans CJK SC. Called by the drawing itself; the program may call
// it at start so that its own widgets agree.
void installSheetFontSubstitutes();

// The sheet's font of a cell height in sheet units: "黑体", weight normal,
// its pixel size chosen so that ascent + descent equals the height.
QFont sheetFont(int cellHeight);

// Draws the form on a painter whose coordinates are sheet units (y up), for
// instance after painter.setTransform(sheetTransform(dpi, dpi), true).
// Draws nothing unless data.hasSheet is 1. The painter's state is kept.
void drawSheet(QPainter& painter, const SheetData& data);

// What the view and the printer call: looks for the template in
// templateFolder first and draws nothing unless it is Found; then draws the
// form mapped to the painter's device at its logical resolution, after the
// painter's current transform (a scroll offset, a print margin).
TemplateStatus paintSheet(QPainter& painter, const SheetData& data, const QString& templateFolder);

}  // namespace kordel::sheet
