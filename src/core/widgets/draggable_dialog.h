// The base of every borderless dialog: a header panel that drags the dialog (by the system's own
// window move where it offers one), a close button at the header's right end, and the position
// kept in the settings when a move ends and read back, centred by default, when it opens.
#pragma once

#include "core/settings_keys.h"

#include <QDialog>
#include <QList>
#include <QSizeF>

class QLabel;

namespace pochetto {

class HoverPictureButton;
class SettingsStore;

class DraggableDialog : public QDialog
{
    Q_OBJECT
public:
    DraggableDialog(const SettingsStore& store, DialogPositionKeys position, QSizeF sizeTwips,
                    QWidget* parent = nullptr);

    QLabel* header() const { return m_header; }
    HoverPictureButton* closeButton() const { return m_close; }
    void setHeaderCaption(const QString& caption);
    void setCloseToolTip(const QString& tip);
    void setHeaderHeightTwips(double twips);
    void setBackground(const QColor& colour);

    // A button of the dialog's bottom row (1815 x 495 twips), `leftTwips` from the dialog's left.
    HoverPictureButton* addBottomButton(const QString& caption, double leftTwips);

    // Another part of the dialog that drags it like the header (a backdrop filling the dialog).
    void addDragArea(QWidget* area);

    // Where the dialog opens: its saved place, or the middle of the screen.
    void placeAtSavedPosition();
    void savePosition() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    const SettingsStore& m_store;
    DialogPositionKeys m_keys;
    QLabel* m_header;
    QList<QWidget*> m_dragAreas;
    HoverPictureButton* m_close;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_systemMove = false;
};

// Twips, at 15 a logical pixel, the unit positions are stored in.
QPointF pixelsToTwips(QPoint pixels);
QPoint twipsToPixelPoint(QPointF twips);
// A rectangle given in twips (left, top, width, height), in pixels.
QRect twipsToPixelRect(double left, double top, double width, double height);

}  // namespace pochetto
