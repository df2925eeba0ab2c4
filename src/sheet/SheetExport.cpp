/*
 * Renders a calculation sheet or a temperature profile to PDF, PNG, SVG or a merged spreadsheet
 * text and writes the result to a path. The PDF, PNG and profile exports ask unusableTarget about
 * the path before doing any drawing. They then build the complete bytes in memory, and these reach
 * the disk through writeOut. The spreadsheet takes its own route: it picks a template by interface
 * language and fills it with the values of the same layout that is drawn. No state is kept between
 * calls, and failures come back as a message in ExportResult.
 */
#include "sheet/SheetExport.h"

#include "sheet/Language.h"
#include "sheet/ProfileRenderer.h"
#include "sheet/SheetRenderer.h"
#include "sheet/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kordel::sheet {

namespace {

// The two-argument arg() fills both places in one pass, so a path that itself contains "%2" is
// kept as it is.
ExportResult failure(const QString& path, const QString& reason)
{
    return {false, QStringLiteral("cannot write %1: %2").arg(path, reason)};
}

ExportResult writeOut(const QString& path, const QByteArray& bytes)
{
    if (const auto reason = writeWholeFile(path, bytes))
        return failure(path, *reason);
    return {true, {}};
}

// An image as PNG bytes. Encoded in memory, where writing cannot fail: a
// full disk under the encoder would end it half-way.
std::optional<QByteArray> pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

}  // namespace

// Each file is made in memory first and then written in one piece (see
// WholeFile.h), so that a full disk never leaves part of it.
ExportResult exportPdf(const SheetData& sheet, const QString& templateFolder, const QString& path)
{
    return exportPdf(sheet, templateFolder, path, nullptr, {});
}

ExportResult exportPdf(const SheetData& sheet, const QString& templateFolder, const QString& path,
                       const TemperatureProfile* profile, const QString& profileCaption)
{
    if (const auto reason = unusableTarget(path))
        return failure(path, *reason);
    QByteArray bytes;
    {
        // The block ends before bytes is used: destruction runs painter, writer, buffer, and the
        // PDF's closing parts are only written once painting has ended. Keep this declaration
        // order.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setResolution(1200);
        pdf.setTitle(QCoreApplication::translate("Sheet", "板式换热器选型计算书"));
        pdf.setCreator(QStringLiteral("Kordel"));
        QPainter painter(&pdf);
        if (!painter.isActive())
            return failure(path, QStringLiteral("the PDF writer could not start"));
        paintSheet(painter, sheet, templateFolder);
        if (profile && profile->valid) {
            // The new orientation applies from the next page, so it must be set after the sheet is
            // painted and before newPage(). The width and height read below are then the landscape
            // ones.
            pdf.setPageOrientation(QPageLayout::Landscape);
            if (!pdf.newPage()) {
                painter.end();
                return failure(path, QStringLiteral("the PDF writer could not add a page"));
            }
            // The diagram within 15 mm margins of the landscape page.
            const qreal margin = 15 / 25.4 * pdf.resolution();
            const QRectF page(0, 0, pdf.width(), pdf.height());
            drawTemperatureProfile(painter, page.adjusted(margin, margin, -margin, -margin), *profile,
                                   profileCaption);
        }
    }
    return writeOut(path, bytes);
}

ExportResult exportProfile(const TemperatureProfile& profile, const QString& caption, const QString& path)
{
    if (const auto reason = unusableTarget(path))
        return failure(path, *reason);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return writeOut(path, temperatureProfileSvg(profile, caption));
    // A path with any other ending, or none, gets PNG data; the extension is not checked further.
    const auto png = pngBytes(temperatureProfileImage(profile, caption, 2));
    if (!png)
        return failure(path, QStringLiteral("the PNG could not be encoded"));
    return writeOut(path, *png);
}

ExportResult exportPng(const SheetData& sheet, const QString& templateFolder, const QString& path)
{
    if (const auto reason = unusableTarget(path))
        return failure(path, *reason);
    const QSizeF a4mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // At 150 dpi, 210 x 297 mm gives 1240 x 1754 pixels.
    const QSize pixels(qRound(a4mm.width() / 25.4 * kPngDpi), qRound(a4mm.height() / 25.4 * kPngDpi));
    QImage image(pixels, QImage::Format_RGB32);
    // paintSheet scales by the device's logical dpi, which a QImage derives from these values (150
    // / 0.0254 rounds to 5906 per metre). Set them before the painter is used, or the sheet would
    // not fit the pixels.
    image.setDotsPerMeterX(qRound(kPngDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kPngDpi / 0.0254));
    // A new QImage holds uninitialised pixels, and the sheet draws only lines and text.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintSheet(painter, sheet, templateFolder);
    }
    const auto png = pngBytes(image);
    if (!png)
        return failure(path, QStringLiteral("the PNG could not be encoded"));
    return writeOut(path, *png);
}

ExportResult exportSpreadsheet(const SheetData& sheet, const QString& templateFolder, const QString& path,
                               bool* written)
{
    // Cleared first, so that each early return and a failed write report false.
    if (written)
        *written = false;
    if (sheet.hasSheet != 1)
        return {true, {}};
    // The English interface exports into the English template; where that is
    // not installed, into date2, whose labels are Chinese.
    SheetTemplate tmpl = loadSheetTemplate(templateFolder, templateFileName(currentLanguage()));
    if (tmpl.status != TemplateStatus::Found)
        tmpl = loadSheetTemplate(templateFolder);
    if (tmpl.status != TemplateStatus::Found)
        return {false, engineText(kTemplateMissingMessage)};
    const ExportResult r = writeOut(path, mergeSheetTemplate(tmpl.text, sheetValues(sheet)).toUtf8());
    if (r && written)
        *written = true;
    return r;
}

}  // namespace kordel::sheet
