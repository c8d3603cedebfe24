/*
 * Builds the CoverLayout for one format from its design geometry, the cover options in CoverState
 * and the pictures held in CoverPictures, with every rectangle relative to the format's container.
 * Back-relative and front-relative design rectangles are first moved by their panel's corner; the
 * spine titles and spine photos follow, then a per-format switch fits the front and back photos
 * with the photo_fitting functions. Photos are fitted in panel coordinates and moved into place by
 * placed(), which also records the path the renderer later looks up. Picture sizes come from
 * CoverPictures in twips, so a path not loaded there is fitted as an empty size.
 */
#include "cover/cover_layout.h"

#include "cover/cover_pictures.h"
#include "cover/photo_fitting.h"

namespace pochetto {

namespace {

// Moves a rectangle fitted in panel coordinates into container coordinates; every place made here
// is marked visible, whether or not its picture is held.
PhotoPlace placed(const FittedPhoto& fit, QPointF panelOrigin, const QString& path)
{
    return {fit.rect.translated(panelOrigin), true, fit.stretched, path};
}

// The spine copy of the front photo: fitted into its frame, then put 40 twips from the top.
PhotoPlace miniPhoto(QSizeF picture, const QRectF& frame, QPointF spineOrigin, const QString& path)
{
    FittedPhoto fit = ajusterPhoto(picture, frame);
    // Only the vertical position is replaced: the left edge and size that ajusterPhoto chose
    // inside the frame are kept.
    fit.rect.moveTop(kMiniPhotoTop);
    return placed(fit, spineOrigin, path);
}

}  // namespace

CoverLayout layoutCover(CoverFormat format, const CoverGeometry& geometry, const CoverState& state,
                        const CoverPictures& pictures, const LabelSizes& labelSizes)
{
    const FormatGeometry& g = geometry[format];
    CoverLayout l;
    l.format = format;
    l.capture = captureArea(g, format);
    l.back = g.back;
    l.front = g.front;
    const QPointF backOrigin = g.back.topLeft();
    const QPointF frontOrigin = g.front.topLeft();
    // VCD and CD spines are stored relative to the back panel, so they need the back's origin; the
    // other formats' spine is already relative to the container.
    if (format == CoverFormat::VCD || format == CoverFormat::CD) {
        l.spine = g.spine.translated(backOrigin);
        l.spine2 = g.spine2.translated(backOrigin);
        // The tray card always folds round its spines.
        l.stripsShown = format == CoverFormat::CD || state.vcdStripsShown;
    } else {
        l.spine = g.spine;
    }

    for (int i = 0; i < kInfoFields; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Position comes from the design, but size from the measured label, since labels size
        // themselves to their text.
        l.labels[n] = QRectF(g.labelPos[n] + backOrigin, labelSizes[n]);
        l.fields[n] = g.fields[n].translated(backOrigin);
    }
    // The back shows either the information fields or the back photo, never both; the disc label
    // has no back at all.
    l.infoShown = !state.backImage && format != CoverFormat::Disc;

    const QString& front = state.frontFor(format);
    const QSizeF frontSize = pictures.get(front).twips();
    // Uses l.spine, so it must follow the spine placement above.
    l.spineTitle = g.spineTitle.translated(l.spine.topLeft());
    l.mini = miniPhoto(frontSize, g.miniFrame, l.spine.topLeft(), front);
    if (format == CoverFormat::VCD || format == CoverFormat::CD) {
        l.spineTitle2 = g.spineTitle2.translated(l.spine2.topLeft());
        l.mini2 = miniPhoto(frontSize, g.miniFrame, l.spine2.topLeft(), front);
    }
    // The disc label has no spine; the spine title and photo computed above are reset, leaving the
    // photo invisible.
    if (format == CoverFormat::Disc) {
        l.spineTitle = QRectF();
        l.mini = PhotoPlace();
    }
    l.frontTitle = g.frontTitle.translated(frontOrigin);
    l.hole = g.hole.translated(frontOrigin);

    // Panel rectangles at the origin, because fitting works in panel coordinates and placed() adds
    // the origin back.
    const QRectF frontPanel(QPointF(), g.front.size());
    const QRectF backPanel(QPointF(), g.back.size());
    const QSizeF backSize = pictures.get(state.backShown).twips();

    switch (format) {
    case CoverFormat::VHS: {
        const double t = kExtraTitleHeight;
        const bool top = state.extraTitleShown[0];
        const bool bottom = state.extraTitleShown[1];
        const double ph = g.front.height();
        l.extraTitles = {g.extraTitles[0].translated(frontOrigin), g.extraTitles[1].translated(frontOrigin)};
        l.extraTitleShown = {top, bottom};
        // The photo area shrinks by 400 twips for each title strip shown; e.g. with both strips on
        // a 4000-twip front, it runs from 400 for 3200 twips.
        const QRectF area(g.frontArea.left(), top ? t : 0, g.frontArea.width(),
                          ph - (top ? t : 0) - (bottom ? t : 0));
        const double offset = top ? t : 0;
        if (state.twoPhotosFront) {
            // The photos are fitted in a rectangle at the origin; the offset passed along takes
            // the place of the area's top.
            const auto [first, second] = ajusterDeuxPhotosTitres(
                frontSize, pictures.get(state.frontPhoto2).twips(), QRectF(QPointF(), area.size()), offset);
            l.frontPhoto = placed(first, frontOrigin, front);
            l.frontPhoto2 = placed(second, frontOrigin, state.frontPhoto2);
            // The two click areas split the front at half its height, whichever strips show.
            l.frontArea = {QRectF(area.left(), area.top(), area.width(), ph / 2).translated(frontOrigin),
                           true};
            l.frontArea2 = {QRectF(area.left(), ph / 2, area.width(), ph / 2).translated(frontOrigin), true};
        } else {
            l.frontPhoto = placed(ajusterPhotoTitres(frontSize, QRectF(QPointF(), area.size()), offset),
                                  frontOrigin, front);
            l.frontArea = {
                QRectF(area.left(), area.top(), area.width(), g.back.height()).translated(frontOrigin), true};
        }
        if (state.backImage) {
            l.backArea.visible = true;
            if (state.twoPhotosBack) {
                const auto [first, second] =
                    ajusterDeuxPhotos(backSize, pictures.get(state.backPhoto2).twips(), backPanel);
                l.backPhoto = placed(first, backOrigin, state.backShown);
                l.backPhoto2 = placed(second, backOrigin, state.backPhoto2);
                // With two back photos, the click areas are the back's upper and lower halves.
                l.backArea.rect =
                    QRectF(0, 0, g.backArea.width(), g.back.height() / 2).translated(backOrigin);
                l.backArea2 = {QRectF(0, g.back.height() / 2, g.backArea.width(), g.back.height() / 2)
                                   .translated(backOrigin),
                               true};
            } else {
                l.backPhoto = placed(ajusterPhoto(backSize, backPanel), backOrigin, state.backShown);
                l.backArea.rect = QRectF(0, 0, g.backArea.width(), g.back.height()).translated(backOrigin);
            }
        }
        break;
    }
    case CoverFormat::DVD:
    case CoverFormat::BluRay:
        l.frontPhoto = placed(ajusterPhoto(frontSize, frontPanel), frontOrigin, front);
        l.frontArea = {g.frontArea.translated(frontOrigin), true};
        if (state.backImage) {
            l.backPhoto = placed(ajusterPhoto(backSize, backPanel), backOrigin, state.backShown);
            l.backArea = {g.backArea.translated(backOrigin), true};
        }
        break;
    case CoverFormat::Disc:
        // With no picture, fillFrame is skipped and the front photo keeps its default, invisible
        // place.
        if (!frontSize.isEmpty()) {
            l.frontPhoto = placed(fillFrame(frontSize, frontPanel), frontOrigin, front);
        }
        l.frontArea = {g.frontArea.translated(frontOrigin), true};
        break;
    case CoverFormat::CD:
        // The photo above the title, the back as the VCD's with its strips kept.
        l.frontPhoto = placed(ajusterPhoto(frontSize, g.frontArea), frontOrigin, front);
        l.frontArea = {g.frontArea.translated(frontOrigin), true};
        if (state.backImage) {
            // The back photo is refitted around both strips, given their combined width.
            const double strips = g.spine.width() + g.spine2.width();
            l.backPhoto =
                placed(reafficherPhotoVCD(backSize, backPanel, strips), backOrigin, state.backShown);
            // With the left strip at 0..400 on a 7000-twip back, the click area runs from 400 for
            // 6200 twips, leaving out both strips.
            l.backArea = {QRectF(g.spine2.right(), 0, g.back.width() - 2 * g.spine2.width(), g.back.height())
                              .translated(backOrigin),
                          true};
        }
        break;
    case CoverFormat::VCD:
        l.frontPhoto = placed(ajusterPhoto(frontSize, frontPanel), frontOrigin, front);
        l.frontArea = {g.frontArea.translated(frontOrigin), true};
        if (state.backImage) {
            // With frames kept, the VCD back is laid out as the CD's; otherwise the photo and
            // click area take the whole back panel.
            if (state.keepFrames) {
                const double strips = g.spine.width() + g.spine2.width();
                l.backPhoto =
                    placed(reafficherPhotoVCD(backSize, backPanel, strips), backOrigin, state.backShown);
                l.backArea = {
                    QRectF(g.spine2.right(), 0, g.back.width() - 2 * g.spine2.width(), g.back.height())
                        .translated(backOrigin),
                    true};
            } else {
                l.backPhoto = placed(ajusterPhoto(backSize, backPanel), backOrigin, state.backShown);
                l.backArea = {QRectF(QPointF(), g.back.size()).translated(backOrigin), true};
            }
        }
        break;
    }
    return l;
}

}  // namespace pochetto
