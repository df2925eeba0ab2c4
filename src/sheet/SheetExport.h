#pragma once
// The sheet written to files: PDF (one A4 page, fonts embedded), PNG and the
// spreadsheet of the merged "date2" template. Every file is written whole or
// not at all: a temporary file beside the target is renamed over it.

#include "selection/SheetData.h"
#include "sheet/SheetTemplate.h"
#include "thermal/TemperatureProfile.h"

#include <QString>

namespace kordel::sheet {

struct ExportResult {
    bool ok = false;
    QString message;  // when not ok: the path and the reason
    explicit operator bool() const { return ok; }
};

// Resolution of the PNG export, dots per inch.
inline constexpr int kPngDpi = 150;

// The template must be Found in templateFolder; the caller checks it first
// (loadSheetTemplate) and reports kTemplateMissingMessage otherwise.
ExportResult exportPdf(const SheetData& sheet, const QString& templateFolder, const QString& path);
// The same sheet with the temperature profile on a second page (A4
// landscape) when profile is given and valid.
ExportResult exportPdf(const SheetData& sheet, const QString& templateFolder, const QString& path,
                       const TemperatureProfile* profile, const QString& profileCaption);
ExportResult exportPng(const SheetData& sheet, const QString& templateFolder, const QString& path);
// The temperature profile as an image: SVG when the path ends in ".svg",
// else PNG at twice the diagram's canvas.
ExportResult exportProfile(const TemperatureProfile& profile, const QString& caption, const QString& path);

// The merged template: with no sheet (hasSheet 0) nothing is written and the
// result is ok with written false.
ExportResult exportSpreadsheet(const SheetData& sheet, const QString& templateFolder, const QString& path,
                               bool* written = nullptr);

}  // namespace kordel::sheet
