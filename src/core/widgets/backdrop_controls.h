// The look of check boxes and option buttons that stand on the window's backdrop.
#pragma once

class QAbstractButton;

namespace pochetto {

// White bold caption and an indicator in the window's colours, a night-blue box with a yellow
// mark, so that a ticked box reads at a glance; `pointSize` 0 keeps the button's size.
void setBackdropLook(QAbstractButton& button, double pointSize = 0);

}  // namespace pochetto
