/*
 * Draws a QAbstractButton from two images that are built only when first painted and dropped again
 * on every resize, so each rebuild matches the current size. Entering and leaving the button
 * switch the highlight, which picks the image and the caption colour. shownCaption computes the
 * drawn text and its left offset; paintEvent and captionWidth share it. Tool-tip changes give
 * caption-less buttons an accessible name, and Enter clicks like Space.
 */
#include "core/widgets/hover_picture_button.h"

#include "core/art_kit.h"
#include "core/widgets/backdrop_controls.h"

#include <QKeyEvent>
#include <QPainter>

namespace pochetto {

HoverPictureButton::HoverPictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, marked while it has the focus; a click leaves no mark behind.
    setFocusPolicy(Qt::TabFocus);
    followKeyboardFocus(*this);
}

bool HoverPictureButton::event(QEvent* event)
{
    // Only buttons with no visible caption take their accessible name from the tool tip.
    if (event->type() == QEvent::ToolTipChange && text().trimmed().isEmpty()) {
        // The tip's first line: further lines give details, not the name.
        setAccessibleName(toolTip().section(u'\n', 0, 0));
    }
    return QAbstractButton::event(event);
}

HoverPictureButton* HoverPictureButton::create(QWidget* parent, artwork::Button kind, QRect geometry,
                                               const QString& caption)
{
    auto* b = new HoverPictureButton(parent);
    // Each lambda reads b->size() when it runs, so a rebuilt picture fits the button's current
    // size.
    b->setPictures([kind, b] { return artwork::buttonPicture(kind, false, b->size()); },
                   [kind, b] { return artwork::buttonPicture(kind, true, b->size()); });
    b->setCaptionColours(Qt::white, QColor(255, 0, 0));
    b->setIconRoom(34);
    b->setText(caption);
    b->setGeometry(geometry);
    return b;
}

void HoverPictureButton::setPictures(std::function<QImage()> normal, std::function<QImage()> highlighted)
{
    // Cached images are cleared so the new makers run at the next paint.
    m_normal = QImage();
    m_highlight = QImage();
    m_makeNormal = std::move(normal);
    m_makeHighlight = std::move(highlighted);
    update();
}

void HoverPictureButton::setCaptionColours(const QColor& normal, const QColor& highlighted)
{
    m_caption = normal;
    m_captionHighlight = highlighted;
    update();
}

void HoverPictureButton::setHighlighted(bool on)
{
    // A repaint happens only when the state actually changes.
    if (m_highlighted != on) {
        m_highlighted = on;
        update();
    }
}

QSize HoverPictureButton::sizeHint() const
{
    // This stays 80 x 24 until a paint has produced the normal image.
    return m_normal.isNull() ? QSize(80, 24) : m_normal.size();
}

QString HoverPictureButton::shownCaption(int* left) const
{
    // "&" marks the accelerator; the caption's own leading blanks indent it past the icon.
    QString shown = text();
    shown.remove(QLatin1Char('&'));
    qsizetype lead = 0;
    while (lead < shown.size() && shown[lead] == QLatin1Char(' ')) {
        ++lead;
    }
    *left = std::max(4 + fontMetrics().horizontalAdvance(shown.left(lead)), m_iconRoom);
    return shown.mid(lead);
}

int HoverPictureButton::captionWidth() const
{
    int left = 0;
    const QString shown = shownCaption(&left);
    // The 8 px added on the right covers the 4 px right margin that paintEvent keeps.
    return left + fontMetrics().horizontalAdvance(shown) + 8;
}

void HoverPictureButton::resizeEvent(QResizeEvent* event)
{
    // Without a maker, the images are never filled, so there is nothing to drop.
    if (m_makeNormal) {
        m_normal = QImage();
        m_highlight = QImage();
    }
    QAbstractButton::resizeEvent(event);
}

void HoverPictureButton::enterEvent(QEnterEvent* event)
{
    // A disabled button does not light up when the pointer enters.
    setHighlighted(isEnabled());
    QAbstractButton::enterEvent(event);
}

void HoverPictureButton::leaveEvent(QEvent* event)
{
    if (!m_keepsHighlight) {
        setHighlighted(false);
    }
    QAbstractButton::leaveEvent(event);
}

void HoverPictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled()) {
        p.setOpacity(0.4);  // a button that cannot act looks it; its tool tip says why
    }
    // The normal image is built at the first paint after setPictures or a resize.
    if (m_normal.isNull() && m_makeNormal) {
        m_normal = m_makeNormal();
    }
    if (m_highlighted && m_highlight.isNull() && m_makeHighlight) {
        m_highlight = m_makeHighlight();
    }
    // If the highlight image could not be made, the normal one is drawn instead.
    const QImage& picture = m_highlighted && !m_highlight.isNull() ? m_highlight : m_normal;
    if (!picture.isNull()) {
        p.drawImage(rect(), picture);
    }
    if (!text().isEmpty()) {
        int left = 0;
        const QString shown = shownCaption(&left);
        p.setFont(font());
        // TextDontClip lets a caption wider than the box spill past the 4 px right margin instead
        // of being cut.
        const QRect box = rect().adjusted(left, 0, -4, 0);
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip;
        if (m_highlighted) {
            // The lit caption (red) sits on the night-blue face: outlined to stay readable.
            artwork::drawOutlinedText(p, box, flags, shown, m_captionHighlight);
        } else {
            p.setPen(m_caption);
            p.drawText(box, flags, shown);
        }
    }
    if (showsFocusMark(*this)) {
        drawFocusMark(p, rect());
    }
}

void HoverPictureButton::keyPressEvent(QKeyEvent* event)
{
    // Space presses a button already; Enter does too, as on the buttons of a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        animateClick();
        // The key is not passed to the base class, so Enter does not also travel on to the parent
        // dialog.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace pochetto
