#include "cover/cover_renderer.h"

#include "cover/cover_pictures.h"
#include "cover/screen_units.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace pochetto {

namespace {

// A field's text wrapped at word boundaries, as many whole lines as its box holds: a line the box
// would cut in half is left out rather than shown half.
void drawWholeLines(QPainter& p, const QRectF& box, const QString& text)
{
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    double y = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, p.font(), p.device());
        layout.setTextOption(wrap);
        layout.beginLayout();
        std::vector<QTextLine> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
            lines.push_back(line);
        }
        layout.endLayout();
        for (const QTextLine& line : lines) {
            // A rounding's worth of the last line may pass the box.
            if (line.position().y() + line.height() > box.height() + 1) {
                return;
            }
            line.draw(&p, box.topLeft());
        }
    }
}

// Sized in the cover's own pixels (96 to the inch), not in points: the cover is then drawn the
// same on the screen, in a capture and on a printer, whatever the device's resolution.
QFont styledFont(const TextStyle& style, double points)
{
    QFont font(style.font);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

void drawPanel(QPainter& p, const QRectF& twips, const CoverLook& look)
{
    const QRectF r = twipsToPixels(twips);
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    if (look.texture.isNull()) {
        p.fillRect(r, Qt::black);
    } else {
        // Tiled at its own size from the panel's corner, as a panel shows its picture.
        p.setBrushOrigin(r.topLeft());
        p.fillRect(r, QBrush(look.texture));
    }
    p.restore();
    if (look.frames) {
        p.save();
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.restore();
    }
}

void drawPhoto(QPainter& p, const PhotoPlace& place, const CoverPictures& pictures, const QRectF& clip)
{
    if (!place.visible) {
        return;
    }
    const CoverPicture& picture = pictures.get(place.path);
    if (picture.isNull()) {
        return;
    }
    p.save();
    p.setClipRect(twipsToPixels(clip), Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF target = twipsToPixels(place.rect);
    if (!place.stretched) {
        target.setSize(QSizeF(picture.natural));
    }
    p.drawImage(target, picture.image);
    p.restore();
}

// A spine control shows its picture at its own pixel size from its corner, clipped to itself.
// Printers and PDF files get the same drawn again: the one strip, which a PDF of many covers
// then stores once, and the title as text, sharp on paper.
void drawSpine(QPainter& p, const QRectF& control, const QImage& picture, const SpinePictures& spines)
{
    p.save();
    const QRectF r = twipsToPixels(control);
    p.setClipRect(r, Qt::IntersectClip);
    if (p.paintEngine() && p.paintEngine()->type() != QPaintEngine::Raster && !spines.strip.isNull()) {
        p.translate(r.topLeft());
        p.setClipRect(QRectF(QPointF(), QSizeF(picture.size())), Qt::IntersectClip);
        p.fillRect(QRectF(QPointF(), QSizeF(picture.size())), kEmptySpine);
        p.drawImage(QPointF(), spines.strip);
        paintSpineTitle(p, picture.size(), spines.title, spines.style);
    } else {
        p.drawImage(r.topLeft(), picture);
    }
    p.restore();
}

// The printable ring of a disc label: the disc less its hole.
QPainterPath discRing(const CoverLayout& l)
{
    QPainterPath ring;
    ring.addEllipse(twipsToPixels(l.front));
    QPainterPath hole;
    hole.addEllipse(twipsToPixels(l.hole));
    return ring.subtracted(hole);
}

void drawFrontTitle(QPainter& p, const CoverLayout& l, const CoverLook& look, const QString& title)
{
    if (l.frontTitle.isEmpty() || title.isEmpty()) {
        return;
    }
    p.save();
    p.setFont(frontTitleFont(look.title));
    const QRectF r = twipsToPixels(l.frontTitle);
    // Over a photo the title needs an edge of the opposite lightness to be read.
    p.setPen(look.title.colour.lightness() > 128 ? QColor(0, 0, 0, 200) : QColor(255, 255, 255, 200));
    for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
        p.drawText(r.translated(d), Qt::AlignCenter | Qt::TextWordWrap, title);
    }
    p.setPen(look.title.colour);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, title);
    p.restore();
}

void paintDisc(QPainter& p, const CoverLayout& l, const CoverLook& look, const CoverTexts& texts,
               const CoverPictures& pictures)
{
    const QPainterPath ring = discRing(l);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(ring, Qt::IntersectClip);
    const QRectF r = twipsToPixels(l.front);
    if (look.texture.isNull()) {
        p.fillRect(r, Qt::black);
    } else {
        p.setBrushOrigin(r.topLeft());
        p.fillRect(r, QBrush(look.texture));
    }
    drawPhoto(p, l.frontPhoto, pictures, l.front);
    drawFrontTitle(p, l, look, texts.title);
    p.restore();
    if (look.frames) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ring);
        p.restore();
    }
}

}  // namespace

void paintFrontTitle(QPainter& p, const CoverLayout& l, const CoverLook& look, const QString& title)
{
    p.save();
    p.translate(-twipsToPixels(l.capture).topLeft());
    p.setRenderHint(QPainter::TextAntialiasing);
    if (l.format == CoverFormat::Disc) {
        p.setClipPath(discRing(l), Qt::IntersectClip);
    }
    drawFrontTitle(p, l, look, title);
    p.restore();
}

QFont frontTitleFont(const TextStyle& style)
{
    return styledFont(style, 1.5 * (style.pointSize > 0 ? style.pointSize : kDesignPointSize));
}

QFont coverTextFont(const TextStyle& style)
{
    return styledFont(style, style.pointSize > 0 ? style.pointSize : kDesignPointSize);
}

QFont labelFont(const TextStyle& style)
{
    return coverTextFont(style);
}

QFont infoFont(const TextStyle& style)
{
    return coverTextFont(style);
}

QFont extraTitleFont(const TextStyle& style)
{
    return styledFont(style, kDesignPointSize);
}

void paintCover(QPainter& p, const CoverLayout& l, const CoverLook& look, const CoverTexts& texts,
                const SpinePictures& spines, const CoverPictures& pictures)
{
    p.save();
    p.translate(-twipsToPixels(l.capture).topLeft());
    p.setRenderHint(QPainter::TextAntialiasing);
    if (l.format == CoverFormat::Disc) {
        paintDisc(p, l, look, texts, pictures);
        p.restore();
        return;
    }

    // Back panel: texture, then either the film's information or the back photos.
    drawPanel(p, l.back, look);
    if (l.infoShown) {
        p.save();
        p.setClipRect(twipsToPixels(l.back), Qt::IntersectClip);
        p.setFont(labelFont(look.labels));
        p.setPen(look.labels.colour);
        for (int i = 0; i < kInfoFields; ++i) {
            const auto n = static_cast<std::size_t>(i);
            const int align = (i == RunningTime || i == Year) ? Qt::AlignHCenter : Qt::AlignLeft;
            p.drawText(twipsToPixels(l.labels[n]), align | Qt::AlignTop, texts.labels[n]);
        }
        p.setFont(infoFont(look.info));
        p.setPen(look.info.colour);
        for (std::size_t n = 0; n < kInfoFields; ++n) {
            p.save();
            p.setClipRect(twipsToPixels(l.fields[n]), Qt::IntersectClip);
            drawWholeLines(p, twipsToPixels(l.fields[n]), texts.fields[n]);
            p.restore();
        }
        p.restore();
    }
    drawPhoto(p, l.backPhoto, pictures, l.back);
    drawPhoto(p, l.backPhoto2, pictures, l.back);

    // Spines.
    if (l.format == CoverFormat::VCD || l.format == CoverFormat::CD) {
        if (l.stripsShown) {
            const QImage& picture = l.format == CoverFormat::CD ? spines.cd : spines.vcd;
            for (const auto& [strip, title, mini] : {std::tuple{l.spine2, l.spineTitle2, &l.mini2},
                                                     std::tuple{l.spine, l.spineTitle, &l.mini}}) {
                drawPanel(p, strip, look);
                drawSpine(p, title, picture, spines);
                drawPhoto(p, *mini, pictures, strip);
            }
        }
    } else {
        drawPanel(p, l.spine, look);
        const QImage& picture = l.format == CoverFormat::VHS      ? spines.vhs
                                : l.format == CoverFormat::BluRay ? spines.bluray
                                                                  : spines.dvd;
        drawSpine(p, l.spineTitle, picture, spines);
        drawPhoto(p, l.mini, pictures, l.spine);
    }

    // Front: photos, then the title strips in front of them.
    drawPanel(p, l.front, look);
    drawPhoto(p, l.frontPhoto, pictures, l.front);
    drawPhoto(p, l.frontPhoto2, pictures, l.front);
    // The strips lie on the front panel: a title longer than the front is cut at its edges.
    p.save();
    p.setClipRect(twipsToPixels(l.front), Qt::IntersectClip);
    p.setFont(extraTitleFont(look.title));
    p.setPen(look.title.colour);
    for (std::size_t i = 0; i < 2; ++i) {
        if (l.extraTitleShown[i]) {
            p.drawText(twipsToPixels(l.extraTitles[i]), Qt::AlignCenter | Qt::TextWordWrap,
                       texts.extraTitles[i]);
        }
    }
    drawFrontTitle(p, l, look, texts.title);
    p.restore();
    p.restore();
}

}  // namespace pochetto
