// Placeholder pictures until the drawn artwork lands.
#include "core/artwork.h"

#include <QPainter>

namespace pochetto::artwork {

namespace {
QImage plain(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}
}  // namespace

QImage backdrop(QSize size) { return plain(size, QColor(10, 16, 40)); }
QImage topBar(QSize size) { return plain(size, QColor(20, 30, 70)); }
std::vector<QImage> logoFrames() { return {plain({87, 135}, Qt::darkBlue), plain({87, 135}, Qt::blue)}; }
QImage largeFlag(const QString& code) { return plain({65, 57}, code == u"FR" ? Qt::blue : Qt::red); }
QImage smallFlag(const QString& code) { return plain({16, 12}, code == u"FR" ? Qt::blue : Qt::red); }
QImage buttonPicture(Button button, bool highlighted, QSize size)
{
    QSize s = size;
    if (s.isEmpty()) {
        s = button == Button::Wide ? QSize(121, 33) : button == Button::Print ? QSize(120, 30)
            : (button == Button::Close || button == Button::Minimise) ? QSize(22, 22) : QSize(32, 32);
    }
    return plain(s, highlighted ? QColor(90, 120, 200) : QColor(40, 60, 120));
}
std::vector<QImage> aboutFrames() { return {plain({243, 85}, Qt::darkGray), plain({243, 85}, Qt::gray)}; }
std::vector<QImage> webAnimationFrames() { return {plain({32, 32}, Qt::darkGreen), plain({32, 32}, Qt::green)}; }

}  // namespace pochetto::artwork
