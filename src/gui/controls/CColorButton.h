#pragma once
// The push button of the dialogs, drawn by itself: a thin rounded black
// frame, a vertical gradient that follows the button's state, a coloured
// border while the mouse is over it or while it has the focus, and the
// caption centred in black.

#include <QPen>
#include <QPushButton>

#include <array>

class QPainter;

namespace kordel::gui {

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    explicit CColorButton(const QString& text, QWidget* parent = nullptr);
    ~CColorButton() override;

    bool isHovered() const { return hovered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The inner rectangle filled with the 64 bands of the state's gradient.
    virtual void fillGradient(QPainter& painter, const QRect& rect);
    // The four coloured edges just inside the frame, and the focus
    // rectangle when focused and not hovered.
    virtual void drawBorder(QPainter& painter, const QRect& rect);

private:
    void startTracking();
    void drawFocusRectangle(QPainter& painter, const QRect& rect);

    QPen framePen;
    std::array<QPen, 4> hoverPens;  // left, right, top, bottom
    std::array<QPen, 4> focusPens;  // left, right, top, bottom
    bool hovered = false;
    bool tracking = false;
    bool focused = false;
    bool emphasised = false;
};

}  // namespace kordel::gui
