/*
 * NavigationEntry is a label whose look comes from two flags: m_current, set by its owner through
 * setCurrent, and m_hover, set by the pointer's enter and leave events. Every change to either
 * flag goes through restyle, which rebuilds the font and the text colour from textColour, isBold
 * and isUnderlined. A left-button release inside the label, or a key that activatesFocused
 * accepts, emits clicked. Painting adds the keyboard focus mark over the label's own text.
 */
#include "window/navigation_entry.h"

#include "core/art_kit.h"
#include "core/widgets/backdrop_controls.h"

#include <QKeyEvent>
#include <QPainter>

namespace pochetto {

using namespace Qt::StringLiterals;

NavigationEntry::NavigationEntry(Kind kind, QWidget* parent) : QLabel(parent), m_kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    followKeyboardFocus(*this);
    markPressable(*this);
    // Styled at once so the entry shows its resting look before any hover or setCurrent call.
    restyle();
}

void NavigationEntry::keyPressEvent(QKeyEvent* event)
{
    // A key accepted here is used up: it emits clicked and never reaches QLabel.
    if (activatesFocused(*event)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void NavigationEntry::setCurrent(bool current)
{
    m_current = current;
    restyle();
}

QColor NavigationEntry::textColour() const
{
    // Being current outranks hover: a current main entry stays yellow and a current sub-entry
    // stays lit red even under the pointer.
    if (m_current) {
        return m_kind == Kind::Entry ? QColor(255, 255, 0) : artwork::kLitRed;
    }
    if (m_hover) {
        return m_kind == Kind::Entry ? artwork::kLitRed : QColor(0, 255, 0);
    }
    return Qt::white;
}

bool NavigationEntry::isBold() const
{
    // A current sub-entry is not bold: only its colour marks it. A hovered entry is bold unless it
    // is current.
    return (m_current && m_kind == Kind::Entry) || (m_hover && !m_current);
}

bool NavigationEntry::isUnderlined() const
{
    return m_hover && !m_current;
}

void NavigationEntry::restyle()
{
    // The font is built afresh each time so that bold or underline from an earlier state never
    // lingers.
    QFont f(u"Verdana"_s);
    f.setPointSizeF(9.75);
    f.setBold(isBold());
    f.setUnderline(isUnderlined());
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, textColour());
    setPalette(pal);
}

void NavigationEntry::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (showsFocusMark()) {
        QPainter p(this);
        drawFocusMark(p, QRectF(rect()).adjusted(-1, 0, 0, 0));
    }
}

void NavigationEntry::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    restyle();
    QLabel::enterEvent(event);
}

void NavigationEntry::leaveEvent(QEvent* event)
{
    m_hover = false;
    restyle();
    QLabel::leaveEvent(event);
}

void NavigationEntry::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release that is still inside the label counts, so pressing and then dragging off
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

bool NavigationEntry::showsFocusMark() const
{
    // Qualified so that it calls the free helper and not this member, which would call itself
    // forever.
    return pochetto::showsFocusMark(*this);
}

}  // namespace pochetto
