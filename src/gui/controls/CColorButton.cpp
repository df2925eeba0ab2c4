#include "gui/controls/CColorButton.h"

#include <QColor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace kordel::gui {

namespace {

// The space between the frame and the inner rectangle: the edge width and
// height of a standard 3-D control border.
constexpr int kEdgeWidth = 2;
constexpr int kEdgeHeight = 2;

// Corner size of the rounded frame, the full width and height of a corner's
// ellipse.
constexpr int kCornerSize = 5;

constexpr int kBrushCount = 64;
constexpr int kCaptionLimit = 260;

// A border edge: solid, round-ended like the system's wide pens.
QPen edgePen(int width, int red, int green, int blue)
{
    return QPen(QColor(red, green, blue), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

CColorButton::CColorButton(QWidget* parent) : CColorButton(QString(), parent)
{
}

CColorButton::CColorButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent),
      framePen(QColor(0, 0, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin),
      hoverPens{edgePen(3, 250, 196, 88), edgePen(3, 251, 202, 106), edgePen(2, 252, 210, 121),
                edgePen(2, 229, 151, 0)},
      focusPens{edgePen(3, 153, 198, 252), edgePen(3, 162, 189, 252), edgePen(2, 162, 201, 255),
                edgePen(2, 162, 201, 255)}
{
    // Enter and leave mark the hover; the hover events come along with them.
    setAttribute(Qt::WA_Hover, true);
}

CColorButton::~CColorButton() = default;

void CColorButton::startTracking()
{
    // The first move over the button asks for the leave notice and for the
    // hover notice, which comes at once: the button shows hovered.
    if (tracking)
        return;
    tracking = true;
    hovered = true;
    update();
}

void CColorButton::enterEvent(QEnterEvent* event)
{
    startTracking();
    QPushButton::enterEvent(event);
}

void CColorButton::mouseMoveEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        startTracking();
    QPushButton::mouseMoveEvent(event);
}

void CColorButton::leaveEvent(QEvent* event)
{
    hovered = false;
    tracking = false;
    update();
    QPushButton::leaveEvent(event);
}

void CColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const QString caption = text().left(kCaptionLimit);

    // The rounded frame on the outermost pixels, filled with the drawing's
    // default white brush; smoothed so that its four corners match.
    QRect rect = this->rect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(framePen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerSize / 2.0, kCornerSize / 2.0);
    painter.restore();

    focused = emphasised = hasFocus();
    if (isDown() || isDefault())
        emphasised = true;

    rect.adjust(kEdgeWidth, kEdgeHeight, -kEdgeWidth, -kEdgeHeight);

    fillGradient(painter, rect);
    if (hovered || focused)
        drawBorder(painter, rect);

    // Caption centred in the inner rectangle (each halving truncated), one
    // pixel right and down while pressed.
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    int x = (left + right) / 2 - metrics.horizontalAdvance(caption) / 2;
    int y = (top + bottom) / 2 - metrics.height() / 2;
    if (isDown()) {
        ++x;
        ++y;
    }
    const QPoint baseline(x, y + metrics.ascent());
    if (isEnabled()) {
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(baseline, caption);
    } else {
        // Embossed: a highlight copy one pixel down and right, the caption
        // itself in the 3-D shadow colour on top.
        painter.setPen(palette().color(QPalette::Active, QPalette::Light));
        painter.drawText(baseline + QPoint(1, 1), caption);
        painter.setPen(palette().color(QPalette::Active, QPalette::Dark));
        painter.drawText(baseline, caption);
    }
}

void CColorButton::fillGradient(QPainter& painter, const QRect& rect)
{
    // Brush i of the state's table, integer division throughout: hovered
    // lightens the red and green steps, emphasis deepens the blue ones.
    std::array<QColor, kBrushCount> brushes;
    for (int i = 0; i < kBrushCount; ++i) {
        int redGreen = 0;
        int blue = 0;
        if (hovered && emphasised) {
            redGreen = 255 - i / 4;
            blue = 255 - i / 3;
        } else if (hovered) {
            redGreen = 255 - i / 4;
            blue = 255 - i / 5;
        } else if (emphasised) {
            redGreen = 255 - i / 3;
            blue = 255 - i / 4;
        } else {
            redGreen = 255 - i / 3;
            blue = 255 - i / 5;
        }
        brushes[static_cast<std::size_t>(i)] = QColor(redGreen, redGreen, blue);
    }

    // One pixel line per y (button coordinates), from the top down to the
    // bottom edge inclusive; lines past the last brush take the last brush.
    const int top = rect.y();
    const int bottom = rect.y() + rect.height();
    const int height = rect.height();
    if (height <= 0)
        return;
    for (int y = top; y <= bottom; ++y) {
        const int index = std::min(kBrushCount - 1, y * (kBrushCount - 1) / height);
        painter.fillRect(QRect(rect.x(), y, rect.width(), 1), brushes[static_cast<std::size_t>(index)]);
    }
}

void CColorButton::drawBorder(QPainter& painter, const QRect& rect)
{
    const std::array<QPen, 4>& pens = (hovered || !focused) ? hoverPens : focusPens;
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();

    // The edges stay inside the black frame.
    painter.save();
    painter.setClipRect(rect.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pens[0]);
    painter.drawLine(QPoint(left, bottom - 1), QPoint(left, top + 1));
    painter.setPen(pens[1]);
    painter.drawLine(QPoint(right - 1, bottom - 1), QPoint(right - 1, top));
    painter.setPen(pens[2]);
    painter.drawLine(QPoint(left - 1, top), QPoint(right - 1, top));
    painter.setPen(pens[3]);
    painter.drawLine(QPoint(left, bottom), QPoint(right - 1, bottom));
    painter.restore();

    if (focused && !hovered)
        drawFocusRectangle(painter, rect);
}

void CColorButton::drawFocusRectangle(QPainter& painter, const QRect& rect)
{
    // The dotted focus rectangle on the inner rectangle's outermost pixels:
    // every other pixel inverted, so it shows on any gradient.
    painter.save();
    const bool invert = painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (invert)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor dot = invert ? QColor(255, 255, 255) : QColor(0, 0, 0);
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    auto plot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.fillRect(QRect(x, y, 1, 1), dot);
    };
    for (int x = left; x <= right; ++x) {
        plot(x, top);
        if (bottom != top)
            plot(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        plot(left, y);
        if (right != left)
            plot(right, y);
    }
    painter.restore();
}

}  // namespace kordel::gui
