#pragma once
// Windows stay on the screen: a window is kept within the available area of
// its screen (the parent's screen for an owned window), shrunk to it where
// its layout allows and moved inside it, whenever it is shown.

#include <QSize>

class QScreen;
class QWidget;

namespace kordel::gui {

// The screen a window belongs to: its parent window's, or its own.
QScreen* screenOf(const QWidget* window);

// `wanted` bounded by the available area of the window's screen, with room
// for a window manager's frame and title bar: a first size for a window.
QSize sizeWithinScreen(const QWidget* window, QSize wanted);

// Gives `window` the size `wanted` (its present size by default), shrunk to
// the available area of its screen (frame included) where its minimum size
// allows, and moves it inside that area.
void fitIntoScreen(QWidget* window, QSize wanted = QSize());

// Fits `window` into its screen every time it is shown.
void keepOnScreen(QWidget* window);

}  // namespace kordel::gui
