/*
 * Paints the sheet data in a scrolling, zoomable viewport and sends the same drawing to a printer.
 * Construction, zoom and resize recompute the scroll ranges, and painting shifts and scales by
 * scroll position and zoom. Screen and printer both report a missing template through one deferred
 * message box, whose pending flag stops further requests until the template is found on screen.
 */
#include "gui/sheet/CCorvaneView.h"

#include "data/ShippedFiles.h"
#include "sheet/SheetRenderer.h"
#include "sheet/SheetTemplate.h"

#include "sheet/Language.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace kordel::gui {

CCorvaneView::CCorvaneView(QWidget* parent)
    : QAbstractScrollArea(parent), m_templateFolder(data::runningProgramFiles().folder)
{
    setObjectName(QStringLiteral("CCorvaneView"));
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    updateScrollBars();
}

void CCorvaneView::setSheet(const SheetData& sheet)
{
    m_sheet = sheet;
    viewport()->update();
}

void CCorvaneView::sheetGenerated()
{
    viewport()->update();
    emit sheetChanged();
}

double CCorvaneView::pixelsPerUnit() const
{
    // An inch is 254 units of 0.1 mm, so at 96 dpi and zoom 1 a unit is about 0.378 pixels.
    return viewport()->logicalDpiX() / 254.0 * m_zoom;
}

void CCorvaneView::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    updateScrollBars();
    viewport()->update();
}

void CCorvaneView::updateScrollBars()
{
    // The scroll area of the sheet: 2000 × 4000 units of 0.1 mm.
    const double s = pixelsPerUnit();
    const int width = static_cast<int>(sheet::kSheetScrollWidth * s);
    const int height = static_cast<int>(sheet::kSheetScrollHeight * s);
    // The range is what does not fit: 2000 units at 96 dpi and zoom 1 are 755 pixels, so a
    // viewport 500 wide scrolls from 0 to 255 and one wider than the sheet not at all.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(20 * s)));
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(20 * s)));
}

void CCorvaneView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CCorvaneView::wheelEvent(QWheelEvent* event)
{
    // Ctrl + wheel zooms; the sheet stays the same drawing.
    if (event->modifiers() & Qt::ControlModifier) {
        // A wheel notch is 120, so a smaller delta divides to zero and leaves the zoom alone; two
        // notches multiply it by about 1.32.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            setZoom(m_zoom * std::pow(1.15, steps));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CCorvaneView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    // Translating before scaling keeps the scroll values in screen pixels, not multiplied by the
    // zoom.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(m_zoom, m_zoom);
    const sheet::TemplateStatus status = sheet::paintSheet(painter, m_sheet, m_templateFolder);
    if (status == sheet::TemplateStatus::Found)
        m_templateMessagePending = false;
    else
        templateMissing();
}

void CCorvaneView::templateMissing()
{
    // The message is shown from outside the drawing, and only once: the
    // repaint that closing it causes finds it pending and stays quiet.
    if (m_templateMessagePending)
        return;
    m_templateMessagePending = true;
    // The zero timer runs the box after the paint event has returned; exec() called directly would
    // start a nested event loop while the painter is still active.
    QTimer::singleShot(0, this, [this] {
        ++m_templateMessages;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Kordel"),
                        sheet::engineText(sheet::kTemplateMissingMessage), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("templateMissingMessage"));
        box.exec();
    });
}

void CCorvaneView::printSheet(QPrinter* printer)
{
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    const sheet::TemplateStatus status = sheet::paintSheet(painter, m_sheet, m_templateFolder);
    if (status != sheet::TemplateStatus::Found)
        templateMissing();
}

void CCorvaneView::printPreview()
{
    // Printer and dialog live on the stack, which works because exec() blocks until the preview is
    // closed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &CCorvaneView::printSheet);
    preview.exec();
}

}  // namespace kordel::gui
