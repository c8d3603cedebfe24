// How the main window fits the screen: the minimum screen, and keeping the window on it.
// Sizes are compared in whole thousands of twips, as the window always did.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace pochetto {

// The main window's design size.
inline constexpr QSizeF kMainWindowTwips(11955, 8970);

struct ScreenCheck
{
    bool tooSmall = false;   // the program cannot run on this screen
    bool sameWidth = false;  // as wide as the window: lists shortened, window moved to (0, -300)
};

ScreenCheck checkScreen(QSizeF screenTwips, QSizeF windowTwips = kMainWindowTwips);
QString minimumResolutionMessage();

// The window's corner after it was dragged: never left of the screen, never past its right
// or bottom edge.
QPointF keepOnScreen(QPointF topLeft, QSizeF windowTwips, QSizeF screenTwips);

}  // namespace pochetto
