/*
 * Keeps windows inside the usable area of their screen. keepOnScreen attaches a filter that calls
 * fitIntoScreen at each show event; sizeWithinScreen only computes a size and leaves the window
 * alone.
 */
#include "gui/app/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kordel::gui {

namespace {

class ShowWatcher : public QObject {
public:
    // The watcher is a child of the window: it is deleted with it, and parent() tells the filter
    // which window it serves.
    explicit ShowWatcher(QWidget* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            fitIntoScreen(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QScreen* screenOf(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget())
        if (QScreen* s = parent->window()->screen())
            return s;
    if (QScreen* s = window->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

QSize sizeWithinScreen(const QWidget* window, QSize wanted)
{
    // Room for the frame a window manager draws around a window.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 40;
    const QScreen* screen = screenOf(window);
    if (!screen)
        return wanted;
    const QSize area = screen->availableGeometry().size();
    // boundedTo only shrinks: on a 1920 x 1040 area the limit is 1904 x 1000, and a smaller wanted
    // size comes back unchanged.
    return wanted.boundedTo(QSize(area.width() - kFrameWidth, area.height() - kFrameHeight));
}

void fitIntoScreen(QWidget* window, QSize wanted)
{
    const QScreen* screen = screenOf(window);
    // A maximised, full-screen or minimised window has its geometry set by that state, so it is
    // left alone.
    if (!screen || window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager adds (none before the window is mapped).
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const int extraWidth = std::max(0, frame.width() - client.width());
    const int extraHeight = std::max(0, frame.height() - client.height());
    const QSize room(area.width() - extraWidth, area.height() - extraHeight);
    if (!wanted.isValid())
        wanted = window->size();
    // Resized even to its present size: the window keeps it when it is shown,
    // instead of taking its layout's preferred size.
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSize()));
    const QSize outer(window->width() + extraWidth, window->height() + extraHeight);
    // The right edge is pulled in first and the left edge wins last. With an area from 0 to 1000,
    // a 400 wide window at 700 moves to 600; a 1200 wide one lands at 0, so its top left corner
    // stays visible.
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - outer.height()));
    if (x != frame.left() || y != frame.top())
        window->move(x, y);
}

void keepOnScreen(QWidget* window)
{
    // Calling this twice for a window would add a second watcher.
    window->installEventFilter(new ShowWatcher(window));
}

}  // namespace kordel::gui
