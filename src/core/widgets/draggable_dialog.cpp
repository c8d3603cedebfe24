/*
 * Converts between twips (15 per logical pixel) and pixels, and builds a frameless, fixed-size
 * dialog that is dragged by its header label and by any widget passed to addDragArea. Mouse events
 * on those widgets reach eventFilter, which either hands the drag to the window system or follows
 * the pointer itself. The position goes to the settings store in twips: once when a manual drag's
 * button is released, or on every move event while a system move is in use. placeAtSavedPosition
 * reads the position back through the same store and keys.
 */
#include "core/widgets/draggable_dialog.h"

#include "core/artwork.h"
#include "core/settings_store.h"
#include "core/widgets/hover_picture_button.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace pochetto {

namespace {
constexpr double kTwipsPerPixel = 15;
}

QPointF pixelsToTwips(QPoint pixels)
{
    // Pixel (10, 20) becomes (150, 300) twips.
    return QPointF(pixels) * kTwipsPerPixel;
}

QPoint twipsToPixelPoint(QPointF twips)
{
    // Each coordinate is rounded to the nearest pixel, with halves rounded away from zero: 337.5
    // twips is 22.5 px, which becomes 23.
    return QPoint(static_cast<int>(std::lround(twips.x() / kTwipsPerPixel)),
                  static_cast<int>(std::lround(twips.y() / kTwipsPerPixel)));
}

QRect twipsToPixelRect(double left, double top, double width, double height)
{
    // Width and height are rounded on their own, not from the rounded corners, so a rectangle
    // keeps its size wherever it is placed.
    const QPoint size = twipsToPixelPoint({width, height});
    return QRect(twipsToPixelPoint({left, top}), QSize(size.x(), size.y()));
}

DraggableDialog::DraggableDialog(const SettingsStore& store, DialogPositionKeys position, QSizeF sizeTwips,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_store(store), m_keys(position)
{
    // The size is fixed here, and the header and close button layout read width() from it.
    setFixedSize(twipsToPixelRect(0, 0, sizeTwips.width(), sizeTwips.height()).size());
    setAutoFillBackground(true);
    m_header = new QLabel(this);
    m_header->setAutoFillBackground(true);
    m_header->setStyleSheet(QStringLiteral("QLabel { background: #0b1736; color: white; font-weight: bold; "
                                           "border-bottom: 1px solid #3a5fa8; padding-left: 4px; }"));
    // Without this filter, eventFilter would never see the header's mouse events.
    m_header->installEventFilter(this);
    m_header->setCursor(Qt::SizeAllCursor);
    // 330 twips is a 22 px square. setHeaderHeightTwips later moves it to the header's right end.
    m_close = HoverPictureButton::create(this, artwork::Button::Close, twipsToPixelRect(0, 0, 330, 330));
    m_close->setKeepsHighlight(true);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    // 375 twips is a 25 px header. This call has to come after m_close exists, because it also
    // places the button.
    setHeaderHeightTwips(375);
}

void DraggableDialog::setHeaderHeightTwips(double twips)
{
    const int h = twipsToPixelPoint(QPointF(0, twips)).y();
    m_header->setGeometry(0, 0, width(), h);
    const int side = twipsToPixelPoint(QPointF(0, 330)).y();
    // With width 400, h = 25 and side = 22, the button sits at (376, 1): 2 px from the right edge
    // and vertically centred by integer division.
    m_close->setGeometry(width() - side - 2, (h - side) / 2, side, side);
    // The button overlaps the header label and must stay drawn above it.
    m_close->raise();
}

void DraggableDialog::setBackground(const QColor& colour)
{
    QPalette pal = palette();
    // With setAutoFillBackground, the Window role paints the whole dialog.
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void DraggableDialog::setHeaderCaption(const QString& caption)
{
    m_header->setText(caption);
}

void DraggableDialog::setCloseToolTip(const QString& tip)
{
    m_close->setToolTip(tip);
}

HoverPictureButton* DraggableDialog::addBottomButton(const QString& caption, double leftTwips)
{
    // Top 2200 twips is about 146.67 px, which rounds to 147. The size 1815 x 495 twips is 121 x
    // 33 px.
    return HoverPictureButton::create(this, artwork::Button::Wide,
                                      twipsToPixelRect(leftTwips, 2200, 1815, 495), caption);
}

void DraggableDialog::addDragArea(QWidget* area)
{
    m_dragAreas << area;
    area->installEventFilter(this);
}

void DraggableDialog::placeAtSavedPosition()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a 12000 x 9000 twip screen is assumed, which is 800 x 600 px.
    const QSizeF screenTwips = screen ? QSizeF(screen->size()) * kTwipsPerPixel : QSizeF(12000, 9000);
    const QPointF twips = m_store.dialogPosition(m_keys, screenTwips, QSizeF(size()) * kTwipsPerPixel);
    move(twipsToPixelPoint(twips));
}

void DraggableDialog::savePosition() const
{
    m_store.writeDialogPosition(m_keys, pixelsToTwips(pos()));
}

bool DraggableDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_header && !m_dragAreas.contains(watched)) {
        return QDialog::eventFilter(watched, event);
    }
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return QDialog::eventFilter(watched, event);
    }
    // This cast depends on the type check above, which lets only mouse events through.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // The system's own move, exactly as if a title bar had been grabbed; a platform without
            // one (no window manager) gets a move of our own.
            m_systemMove = windowHandle() && windowHandle()->startSystemMove();
            // Manual tracking is used only when no system move started.
            m_dragging = !m_systemMove;
            m_dragOffset = mouse->globalPosition().toPoint() - pos();
            // The press is consumed so the watched widget does not also handle it.
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (m_dragging) {
            // A press at global (500, 300) with the dialog at (400, 280) gives offset (100, 20).
            // The pointer at (520, 310) then moves the dialog to (420, 290).
            move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            // A manual drag saves once, at release.
            savePosition();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void DraggableDialog::moveEvent(QMoveEvent* event)
{
    // m_systemMove stays set until the next left press, so any later move also saves.
    QDialog::moveEvent(event);
    // A system move reports no release to us: every step it makes is kept, so the last one stays.
    if (m_systemMove) {
        savePosition();
    }
}

}  // namespace pochetto
