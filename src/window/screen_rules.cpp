/*
 * Screen and window sizes are compared in whole thousands of twips. Each value is rounded to the
 * nearest twip, and integer division then drops the rest: 11955 counts as 11 and 12000 as 12. So a
 * 12000-twip screen is wide enough for the 11955-twip window and not the same width; an 11520-twip
 * screen counts as 11, which matches the window.
 */
#include "window/screen_rules.h"

#include <cmath>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

long long thousands(double twips)
{
    return static_cast<long long>(std::nearbyint(twips)) / 1000;
}

}  // namespace

ScreenCheck checkScreen(QSizeF screenTwips, QSizeF windowTwips)
{
    ScreenCheck check;
    check.tooSmall = thousands(screenTwips.width()) < thousands(windowTwips.width()) ||
                     thousands(screenTwips.height()) < thousands(windowTwips.height());
    // Only a screen that is large enough can count as the same width.
    check.sameWidth = !check.tooSmall && thousands(windowTwips.width()) == thousands(screenTwips.width());
    return check;
}

QString minimumResolutionMessage()
{
    return u"           La résolution minimale doit être 800 * 600"_s + u'\r' + u'\r' +
           u"Veuillez reconfigurer votre affichage et relancer Pochetto !"_s;
}

QPointF keepOnScreen(QPointF topLeft, QSizeF windowTwips, QSizeF screenTwips)
{
    QPointF p = topLeft;
    if (p.x() < 0) {
        p.setX(0);
    }
    // Only the right and bottom edges are pulled back, and the top is never clamped, so a y such
    // as -300 stays. With a 12000-twip screen and an 11955-twip window, x 2100 gives 14055, which
    // counts as 14 against 12, so x becomes 45. An x of 1000 gives 12955, which counts as 12, so
    // it stays.
    if (thousands(screenTwips.width()) < thousands(p.x() + windowTwips.width())) {
        p.setX(screenTwips.width() - windowTwips.width());
    }
    if (thousands(screenTwips.height()) < thousands(p.y() + windowTwips.height())) {
        p.setY(screenTwips.height() - windowTwips.height());
    }
    return p;
}

}  // namespace pochetto
