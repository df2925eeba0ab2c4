#include "sheet/SheetExport.h"

#include "sheet/Language.h"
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
