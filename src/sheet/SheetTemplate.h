#pragma once
// The export template "date2": a SpreadsheetML workbook laid out like the
// calculation sheet, which lives in the program's folder. The sheet is drawn
// only while the template is there, and the sheet's values merge into it in
// place of its placeholders "A01" to "A55" (the letter A and two digits, in
// the order the sheet draws the values: see sheetValues()).

#include <QString>

#include <string>
#include <vector>

namespace kordel::sheet {

// File name of the template beside the executable.
inline constexpr const char* kTemplateFileName = "date2";

// Shown (error icon, OK button) when the template cannot be had; the sheet
// is then not drawn.
inline constexpr const char* kTemplateMissingMessage =
    "找不到date2数据库文件，请保证该文件和本程序在同一个目录中！";

enum class TemplateStatus {
    Found,       // present and read whole
    Missing,     // no such file in the folder
    Unreadable,  // present but not a readable file (a folder, no permission, a read error)
};

struct SheetTemplate {
    TemplateStatus status = TemplateStatus::Missing;
    QString text;  // the whole template (UTF-8 on disk) when Found
};

// Looks for "date2" in folder (the folder of the program's shipped files:
// beside it, or installed, ../share/kordel) and reads it whole. Missing and
// Unreadable both mean kTemplateMissingMessage for the user.
SheetTemplate loadSheetTemplate(const QString& folder);
// The same for another template file of the folder (date2_en).
SheetTemplate loadSheetTemplate(const QString& folder, const QString& fileName);

// The template with every placeholder "A01".."A55" replaced by values[n-1],
// escaped for XML (& < > " '; control characters that XML cannot hold are
// dropped). One pass from left to right: a value that itself reads like a
// placeholder stays as it is. A placeholder without a value (values shorter
// than its number) is left in place.
QString mergeSheetTemplate(const QString& templateText, const std::vector<std::string>& values);

// A text escaped for XML element content and attribute values.
QString escapeXml(const QString& text);

}  // namespace kordel::sheet
