/*
 * Gives buttons on the backdrop their look, draws and tracks the keyboard focus mark, and gives
 * pressable labels a button role for screen readers. One proxy style and one event filter, each
 * parented to the application, serve every widget. setBackdropLook installs the style, and
 * followKeyboardFocus installs the filter that sets the "keyboardFocus" property read by
 * showsFocusMark. markPressable installs the accessibility factory on its first call and sets the
 * "pressable" property that the factory looks for.
 */
#include "core/widgets/backdrop_controls.h"

#include "core/art_kit.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>

namespace pochetto {

namespace {

// Draws the indicators of check boxes and option buttons in the window's colours; everything
// else is the platform style's.
class BackdropIndicatorStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) {
            // The style's focus frame becomes the window's own mark, widened 2 px left and right
            // and 1 px above and below.
            drawFocusMark(*painter, QRectF(option->rect).adjusted(-2, -1, 2, 1));
            return;
        }
        const bool box = element == PE_IndicatorCheckBox;
        if (!box && element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Inset by 1 so the 1.2 px edge stays inside the indicator's rectangle.
        const QRectF r = QRectF(option->rect).adjusted(1, 1, -1, -1);
        const QColor edge = option->state & State_MouseOver ? artwork::kAmber : QColor(196, 206, 232);
        painter->setPen(QPen(edge, 1.2));
        painter->setBrush(artwork::kNight);
        if (box) {
            painter->drawRoundedRect(r, 2, 2);
        } else {
            painter->drawEllipse(r);
        }
        // Only a fully ticked state shows a mark; a partly ticked box shows none.
        if (option->state & State_On) {
            const QColor mark(255, 255, 0);
            if (box) {
                QPainterPath tick;
                // The tick's points are fractions of the box, so it scales with the indicator.
                tick.moveTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.52);
                tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.76);
                tick.lineTo(r.left() + r.width() * 0.82, r.top() + r.height() * 0.24);
                // For a box 11 px wide the pen is 2.2 px; below 10 px it stays at 2.
                painter->setPen(
                    QPen(mark, std::max(2.0, r.width() / 5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(tick);
            } else {
                painter->setPen(Qt::NoPen);
                painter->setBrush(mark);
                // The dot's radius is 27% of the indicator, just over half its width across.
                painter->drawEllipse(r.center(), r.width() * 0.27, r.height() * 0.27);
            }
        }
        painter->restore();
    }
};

QStyle* backdropIndicatorStyle()
{
    // One for the whole program, ended with the application.
    static QStyle* const style = [] {
        auto* s = new BackdropIndicatorStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}  // namespace

void drawFocusMark(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QLatin1String(kFocusMarkCss)), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by 1 so the 2 px pen lies wholly inside `box`.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
    painter.restore();
}

namespace {

class KeyboardFocusFollower : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
            return false;
        }
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only Tab, Backtab and shortcuts set the mark; any FocusOut clears it.
        const bool marked = event->type() == QEvent::FocusIn &&
                            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason);
        // The filter is only ever installed through followKeyboardFocus, which takes a QWidget.
        auto* widget = static_cast<QWidget*>(watched);
        // Acts only on a change, so repeated focus events cost no repolish or repaint.
        if (widget->property("keyboardFocus").toBool() != marked) {
            widget->setProperty("keyboardFocus", marked);
            if (!widget->styleSheet().isEmpty()) {
                // Repolishing makes the style sheet select again on the new property value;
                // widgets without a sheet skip it.
                widget->style()->unpolish(widget);
                widget->style()->polish(widget);
            }
            widget->update();
        }
        // The focus event always goes on to the widget itself.
        return false;
    }
};

}  // namespace

void followKeyboardFocus(QWidget& widget)
{
    // One for the whole program, ended with the application.
    static KeyboardFocusFollower* const follower = [] {
        auto* f = new KeyboardFocusFollower;
        f->setParent(qApp);
        return f;
    }();
    widget.installEventFilter(follower);
}

namespace {

class PressableLabelAccessible : public QAccessibleWidget
{
public:
    explicit PressableLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        // Without an accessible name, the label's text is the name, with its mnemonic '&' removed
        // and blanks trimmed: "&Open " reads "Open".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // The factory builds this interface only for a QLabel.
            return static_cast<QLabel*>(widget())->text().remove(u'&').trimmed();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            // As the keyboard presses it: the label's own Space handling.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(widget(), &press);
        }
    }
};

QAccessibleInterface* pressableLabelAccessible(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    // For any other object the factory answers nullptr, leaving it to other interfaces.
    return label && label->property("pressable").toBool() ? new PressableLabelAccessible(label) : nullptr;
}

}  // namespace

void markPressable(QLabel& label)
{
    // Runs once per program, so the factory is installed only by the first label marked.
    static const bool installed = [] {
        QAccessible::installFactory(pressableLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    label.setProperty("pressable", true);
}

PressableLabel::PressableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    markPressable(*this);
}

bool activatesFocused(const QKeyEvent& event)
{
    // A modified key such as Shift+Space does not count; Key_Enter is the keypad's.
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space) &&
           event.modifiers() == Qt::NoModifier;
}

bool showsFocusMark(const QWidget& widget)
{
    // Focus alone is not enough: it must have come from the keyboard.
    return widget.hasFocus() && widget.property("keyboardFocus").toBool();
}

void setBackdropLook(QAbstractButton& button, double pointSize)
{
    // The style is shared and stays owned by the application, not the button.
    button.setStyle(backdropIndicatorStyle());
    QPalette palette = button.palette();
    // The Disabled group is left as it was, so a disabled button keeps the platform's greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::ButtonText, Qt::white);
    }
    button.setPalette(palette);
    QFont font = button.font();
    font.setBold(true);
    if (pointSize > 0) {
        font.setPointSizeF(pointSize);
    }
    button.setFont(font);
}

}  // namespace pochetto
