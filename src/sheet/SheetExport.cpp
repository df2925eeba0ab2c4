#include "sheet/SheetExport.h"

#include "sheet/Language.h"
#include "sheet/ProfileRenderer.h"
#include "sheet/SheetRenderer.h"

#include <QCoreApplication>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kordel::sheet {

namespace {

ExportResult failure(const QString& path, const QString& reason)
{
    return {false, QStringLiteral("cannot write %1: %2").arg(path, reason)};
}

ExportResult commit(QSaveFile& file, const QString& path)
{
    if (!file.commit())
        return failure(path, file.errorString());
    return {true, {}};
}

}  // namespace

ExportResult exportPdf(const SheetData& sheet, const QString& templateFolder, const QString& path)
{
    return exportPdf(sheet, templateFolder, path, nullptr, {});
}

ExportResult exportPdf(const SheetData& sheet, const QString& templateFolder, const QString& path,
                       const TemperatureProfile* profile, const QString& profileCaption)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setResolution(1200);
        pdf.setTitle(QCoreApplication::translate("Sheet", "板式换热器选型计算书"));
        pdf.setCreator(QStringLiteral("Kordel"));
        QPainter painter(&pdf);
        if (!painter.isActive()) {
            file.cancelWriting();
            return failure(path, QStringLiteral("the PDF writer could not start"));
        }
        paintSheet(painter, sheet, templateFolder);
        if (profile && profile->valid) {
            pdf.setPageOrientation(QPageLayout::Landscape);
            if (!pdf.newPage()) {
                painter.end();
                file.cancelWriting();
                return failure(path, QStringLiteral("the PDF writer could not add a page"));
            }
            // The diagram within 15 mm margins of the landscape page.
            const qreal margin = 15 / 25.4 * pdf.resolution();
            const QRectF page(0, 0, pdf.width(), pdf.height());
            drawTemperatureProfile(painter, page.adjusted(margin, margin, -margin, -margin), *profile,
                                   profileCaption);
        }
    }
    return commit(file, path);
}

ExportResult exportProfile(const TemperatureProfile& profile, const QString& caption, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        const QByteArray svg = temperatureProfileSvg(profile, caption);
        if (file.write(svg) != svg.size()) {
            file.cancelWriting();
            return failure(path, file.errorString());
        }
    } else if (!temperatureProfileImage(profile, caption, 2).save(&file, "PNG")) {
        file.cancelWriting();
        return failure(path, QStringLiteral("the PNG could not be encoded"));
    }
    return commit(file, path);
}

ExportResult exportPng(const SheetData& sheet, const QString& templateFolder, const QString& path)
{
    const QSizeF a4mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSize pixels(qRound(a4mm.width() / 25.4 * kPngDpi), qRound(a4mm.height() / 25.4 * kPngDpi));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kPngDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kPngDpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintSheet(painter, sheet, templateFolder);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return failure(path, QStringLiteral("the PNG could not be encoded"));
    }
    return commit(file, path);
}

ExportResult exportSpreadsheet(const SheetData& sheet, const QString& templateFolder, const QString& path,
                               bool* written)
{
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
    const QByteArray merged = mergeSheetTemplate(tmpl.text, sheetValues(sheet)).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    if (file.write(merged) != merged.size()) {
        file.cancelWriting();
        return failure(path, file.errorString());
    }
    const ExportResult r = commit(file, path);
    if (r && written)
        *written = true;
    return r;
}

}  // namespace kordel::sheet
