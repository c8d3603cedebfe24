// A button drawn as a picture that lights up while the pointer is over it, with an optional
// caption drawn over the picture (indented captions keep their leading blanks).
#pragma once

#include "core/artwork.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <functional>

namespace pochetto {

class HoverPictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HoverPictureButton(QWidget* parent = nullptr);

    // A button of the program's own look: the artwork's pictures for `kind` at the button's size,
    // a white caption that turns red under the pointer, kept clear of the picture's icon.
    static HoverPictureButton* create(QWidget* parent, artwork::Button kind, QRect geometry,
                                      const QString& caption = QString());

    // Pictures drawn when first needed: the normal one at the first paint, the highlight the
    // first time the pointer comes over the button. Buttons of hidden bars then cost nothing.
    // A resized button draws them again.
    void setPictures(std::function<QImage()> normal, std::function<QImage()> highlighted);
    // Caption colours at rest and under the pointer.
    void setCaptionColours(const QColor& normal, const QColor& highlighted);
    // Some buttons keep their highlight once the pointer has been over them.
    void setKeepsHighlight(bool keeps) { m_keepsHighlight = keeps; }
    // Room on the left that the picture keeps for its icon: the caption never starts inside it.
    void setIconRoom(int pixels) { m_iconRoom = pixels; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

    QSize sizeHint() const override;
    // The width that shows the whole caption in the current font, its icon room included.
    int captionWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A button that is only a picture is named by its tool tip for screen readers.
    bool event(QEvent* event) override;

private:
    // The caption as drawn (no "&", no leading blanks) and where it starts.
    QString shownCaption(int* left) const;

    QImage m_normal;
    QImage m_highlight;
    std::function<QImage()> m_makeNormal;
    std::function<QImage()> m_makeHighlight;
    QColor m_caption = Qt::white;
    QColor m_captionHighlight = Qt::white;
    bool m_highlighted = false;
    bool m_keepsHighlight = false;
    int m_iconRoom = 0;
};

}  // namespace pochetto
