// The look of check boxes and option buttons that stand on the window's backdrop.
#pragma once

#include <QLabel>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QRectF;
class QWidget;

namespace pochetto {

// White bold caption and an indicator in the window's colours, a night-blue box with a yellow
// mark, so that a ticked box reads at a glance; `pointSize` 0 keeps the button's size.
void setBackdropLook(QAbstractButton& button, double pointSize = 0);

// The mark round the control that has the keyboard's focus, plain to see on the dark backdrop.
void drawFocusMark(QPainter& painter, const QRectF& box);
// The mark shows only where the keyboard brought the focus, not a click or the window's
// activation: `widget` is followed for that from here on, its property "keyboardFocus" set while
// it holds such a focus (a style sheet can select on it) and the widget repainted.
void followKeyboardFocus(QWidget& widget);
bool showsFocusMark(const QWidget& widget);
// Enter, Return and Space act on the control that has the focus, as a click would.
bool activatesFocused(const QKeyEvent& event);
// A label the user presses (an entry of a column): screen readers are told it is a button named
// by its text, which presses as Space does. Only for labels of a class of their own (QLabel's own
// readers come first): PressableLabel, or a subclass.
void markPressable(QLabel& label);

class PressableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PressableLabel(const QString& text, QWidget* parent = nullptr);
};

// Its colour, for controls that draw it through a style sheet.
inline constexpr const char* kFocusMarkCss = "#ffd200";

}  // namespace pochetto
