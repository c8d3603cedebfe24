/*
 * Paints one picture over a black fill, in the mode setMode picks. The picture is either given
 * outright or drawn by a function at the first paint that finds none, and it is then kept.
 */
#include "core/widgets/backdrop.h"

#include "core/artwork.h"

#include <QPainter>

namespace pochetto {

Backdrop* Backdrop::topBar(QWidget* parent, const QRect& geometry)
{
    auto* bar = new Backdrop(parent);
    // The size is captured now: a later resize stretches this picture rather than drawing a new
    // one.
    bar->setPicture([size = geometry.size()] { return artwork::topBar(size); });
    bar->setGeometry(geometry);
    return bar;
}

Backdrop::Backdrop(QWidget* parent) : QWidget(parent)
{
    // The black fill covers every pixel, so Qt need not clear the widget before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void Backdrop::setPicture(std::function<QImage()> draw)
{
    // Clearing the image makes the next paint call `draw`.
    m_picture = QImage();
    m_draw = std::move(draw);
    update();
}

void Backdrop::setMode(int mode)
{
    m_mode = mode >= 0 && mode <= 2 ? mode : 0;
    update();
}

void Backdrop::paintEvent(QPaintEvent*)
{
    // A function that returns a null image is called again at every paint.
    if (m_picture.isNull() && m_draw) {
        m_picture = m_draw();
    }
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_picture.isNull()) {
        return;
    }
    switch (m_mode) {
    case 1:
        p.fillRect(rect(), QBrush(m_picture));
        break;
    case 2: {
        // A picture larger than the widget is cropped evenly on both sides.
        QRect target(QPoint(), m_picture.size());
        target.moveCenter(rect().center());
        p.drawImage(target, m_picture);
        break;
    }
    default:
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_picture);
        break;
    }
}

}  // namespace pochetto
