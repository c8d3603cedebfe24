// The look of check boxes and option buttons that stand on the window's backdrop.
#pragma once

class QAbstractButton;
class QPainter;
class QRectF;

namespace pochetto {

// White bold caption and an indicator in the window's colours, a night-blue box with a yellow
// mark, so that a ticked box reads at a glance; `pointSize` 0 keeps the button's size.
void setBackdropLook(QAbstractButton& button, double pointSize = 0);

// The mark round the control that has the keyboard's focus, plain to see on the dark backdrop.
void drawFocusMark(QPainter& painter, const QRectF& box);
// Whether a control that just got the focus for `reason` shows the mark: only when the keyboard
// brought it there, not a click or the window's activation.
bool marksFocus(int reason);
// Its colour, for controls that draw it through a style sheet.
inline constexpr const char* kFocusMarkCss = "#ffd200";

}  // namespace pochetto
