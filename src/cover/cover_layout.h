// Where each element of one cover is and whether it shows, for the current film and options:
// the photo frames fitted, the fields or the back photo, the title strips, the spine strips.
// Every rectangle is in twips, relative to the format's container.
#pragma once

#include "cover/cover_document.h"
#include "cover/cover_geometry.h"

#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace pochetto {

class CoverPictures;

struct PhotoPlace
{
    QRectF rect;
    bool visible = false;
    bool stretched = false;
    QString path;  // the picture drawn there
};

struct ClickArea
{
    QRectF rect;
    bool visible = false;
};

struct CoverLayout
{
    CoverFormat format = CoverFormat::DVD;
    QRectF capture;
    QRectF back, spine, spine2, front;  // spine2 only for VCD and CD (the tray card's left spine)
    bool stripsShown = true;            // VCD spine strips

    bool infoShown = true;
    std::array<QRectF, kInfoFields> labels;
    std::array<QRectF, kInfoFields> fields;

    QRectF spineTitle;
    QRectF spineTitle2;
    PhotoPlace mini, mini2;
    PhotoPlace frontPhoto, frontPhoto2, backPhoto, backPhoto2;
    ClickArea frontArea, frontArea2, backArea, backArea2;
    std::array<QRectF, 2> extraTitles;
    std::array<bool, 2> extraTitleShown{false, false};
    QRectF frontTitle;  // CD front and disc label: where the title is written
    QRectF hole;        // disc label: its centre hole
};

// Label sizes in twips by field index (labels size themselves to their text).
using LabelSizes = std::array<QSizeF, kInfoFields>;

// Height of the top title strip, the offset of the VHS front photos when it shows.
inline constexpr double kExtraTitleHeight = 400;
// Spine photos sit this far below the top of their spine.
inline constexpr double kMiniPhotoTop = 40;

CoverLayout layoutCover(CoverFormat format, const CoverGeometry& geometry, const CoverState& state,
                        const CoverPictures& pictures, const LabelSizes& labelSizes);

}  // namespace pochetto
