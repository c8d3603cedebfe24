/*
 * Builds the twips geometry of every cover format: the panels' places on the cover area, the
 * labels' positions, the fields, the spine titles and the photo areas. designGeometry fixes VHS,
 * DVD and VCD by hand and derives Blu-ray from the DVD design, the CD tray card from the VCD and
 * the disc label from its millimetre sizes. dimensionnerVHS and dimensionnerBluRay resize one
 * format for a chosen preset. placerChamps should run after any of these and after each change of
 * label widths, since it widens fields to their labels. captureArea then gives the rectangle a
 * capture covers.
 */
#include "cover/cover_geometry.h"

#include <algorithm>
#include <cmath>

namespace pochetto {

namespace {

using Points = std::array<QPointF, kInfoFields>;
using Rects = std::array<QRectF, kInfoFields>;

// Label positions by field: directors, actors, running time, year, genre, country, story, distributors.
Points labels(QPointF running, QPointF year, QPointF distributors, double left, std::array<double, 5> tops)
{
    // The five tops go, in order, to directors, actors, genre, country and story; the running
    // time, year and distributors labels take their own points.
    return {QPointF(left, tops[0]), QPointF(left, tops[1]), running,     year, QPointF(left, tops[2]),
            QPointF(left, tops[3]), QPointF(left, tops[4]), distributors};
}

FormatGeometry dvdDesign()
{
    // The DVD design in twips; fields and labels are relative to the back panel, the spine title
    // and mini photo to the spine.
    FormatGeometry dvd;
    dvd.back = QRectF(240, 720, 4660, 6855);
    dvd.spine = QRectF(4900, 720, 525, 6855);
    dvd.front = QRectF(5430, 720, 4665, 6855);
    dvd.labelPos = labels({1680, 2160}, {3120, 2160}, {120, 6510}, 120, {120, 480, 1440, 1800, 2520});
    dvd.fields =
        Rects{QRectF(1320, 120, 3105, 350),  QRectF(1320, 480, 3105, 950), QRectF(1560, 2400, 945, 340),
              QRectF(3000, 2400, 945, 340),  QRectF(840, 1440, 3585, 350), QRectF(840, 1800, 3585, 375),
              QRectF(120, 2760, 4425, 3735), QRectF(1440, 6500, 2985, 330)};
    dvd.spineTitle = QRectF(50, 840, 420, 5895);
    dvd.miniPhoto = QRectF(120, 120, 375, 495);
    dvd.miniFrame = QRectF(0, -40, 550, 800);
    dvd.frontArea = QRectF(0, 0, 4665, 6825);
    dvd.backArea = QRectF(0, 0, 4660, 6855);
    return dvd;
}

// Maps a rectangle of one panel's design onto a panel of another size.
QRectF scaled(const QRectF& r, double sx, double sy)
{
    // The rectangle's corner is scaled too, not only its size, so it must be relative to its
    // panel's top-left. Example: (120, 120, 375, 495) with sx = sy = 2 gives (240, 240, 750, 990).
    return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
}

constexpr double mmToTwips(double mm)
{
    return mm * kTwipsPerMm;
}

// The VCD's back, fields and strips carried over to the CD tray card: the part between the strips
// stretched to the card's, the strips kept at the card's spine width.
void cdDesign(FormatGeometry& cd, const FormatGeometry& vcd)
{
    const double strip = mmToTwips(kCdSpineMm);
    const QSizeF tray(mmToTwips(kCdTrayMm.width()), mmToTwips(kCdTrayMm.height()));
    const QSizeF front(mmToTwips(kCdFrontMm.width()), mmToTwips(kCdFrontMm.height()));
    constexpr double gap = 150;
    // Centres the tray card, the 150-twip gap and the front across the cover area; the tray card
    // is then centred vertically against the taller front.
    const double left = std::floor((kCoverArea.width() - tray.width() - gap - front.width()) / 2);
    constexpr double top = 1500;
    cd.front = QRectF(left + tray.width() + gap, top, front.width(), front.height());
    cd.back = QRectF(QPointF(left, top + (front.height() - tray.height()) / 2), tray);
    cd.spine2 = QRectF(0, 0, strip, tray.height());
    // Both strips are relative to the tray card: spine2 at its left edge, spine at its right edge.
    cd.spine = QRectF(tray.width() - strip, 0, strip, tray.height());

    const double vcdStrip = vcd.spine2.width();
    // Only the part between the strips stretches. With the VCD's 300-twip strips and 5535-twip
    // back, sx = (tray width - 2 * strip) / 4935, and sy = tray height / 4260.
    const double sx = (tray.width() - 2 * strip) / (vcd.back.width() - 2 * vcdStrip);
    const double sy = tray.height() / vcd.back.height();
    // A VCD x of 360 (60 past its 300-twip strip) lands 60 * sx past the card's strip.
    auto inner = [&](double x) { return strip + (x - vcdStrip) * sx; };
    for (std::size_t i = 0; i < kInfoFields; ++i) {
        cd.labelPos[i] = QPointF(inner(vcd.labelPos[i].x()), vcd.labelPos[i].y() * sy);
        const QRectF& f = vcd.fields[i];
        cd.fields[i] = QRectF(inner(f.left()), f.top() * sy, f.width() * sx, f.height() * sy);
    }
    const double ss = strip / vcdStrip;
    // The spine title is scaled by the strips' width ratio, centred in the card's strip and
    // rounded to whole twips, with its top and height following the card's height.
    cd.spineTitle = QRectF(std::round((strip - vcd.spineTitle.width() * ss) / 2), vcd.spineTitle.top() * sy,
                           vcd.spineTitle.width() * ss, vcd.spineTitle.height() * sy);
    cd.spineTitle2 = cd.spineTitle;
    cd.miniPhoto = scaled(vcd.miniPhoto, ss, ss);
    cd.miniFrame = QRectF(0, vcd.miniFrame.top(), strip, vcd.miniFrame.height() * ss);
    // A 600-twip title band kept 100 twips from the front's sides and bottom; the front's picture
    // area stops at the band's top.
    cd.frontTitle = QRectF(100, front.height() - 700, front.width() - 200, 600);
    cd.frontArea = QRectF(0, 0, front.width(), cd.frontTitle.top());
    cd.backArea = QRectF(QPointF(), tray);
}

void discDesign(FormatGeometry& disc)
{
    const double side = mmToTwips(kDiscMm);
    const double hole = mmToTwips(kDiscHoleMm);
    // The hole and the title are relative to the disc's own square, with the hole at its centre.
    disc.front = QRectF(std::floor((kCoverArea.width() - side) / 2), 1200, side, side);
    disc.hole = QRectF((side - hole) / 2, (side - hole) / 2, hole, hole);
    // Below the hole, where a disc's title is usually read.
    const double below = disc.hole.bottom() + 200;
    // Spans the middle 60% of the disc, leaving 20% on either side.
    disc.frontTitle = QRectF(side * 0.2, below, side * 0.6, 800);
    disc.frontArea = QRectF(QPointF(), disc.front.size());
}

}  // namespace

CoverGeometry designGeometry()
{
    CoverGeometry g;

    // VHS keeps these tops and heights; dimensionnerVHS later replaces the lefts and widths from a
    // preset.
    FormatGeometry& vhs = g[CoverFormat::VHS];
    vhs.back = QRectF(240, 600, 4430, 6975);
    vhs.spine = QRectF(4650, 600, 1080, 6975);
    vhs.front = QRectF(5720, 600, 4425, 6975);
    vhs.labelPos = labels({1680, 2160}, {2760, 2160}, {120, 6610}, 120, {120, 480, 1440, 1800, 2520});
    vhs.fields =
        Rects{QRectF(1320, 120, 3105, 350),  QRectF(1320, 480, 3105, 950), QRectF(1560, 2400, 945, 345),
              QRectF(2640, 2400, 945, 345),  QRectF(840, 1440, 3585, 350), QRectF(840, 1800, 3585, 375),
              QRectF(120, 2760, 4215, 3825), QRectF(1320, 6600, 3105, 350)};
    vhs.spineTitle = QRectF(240, 1400, 615, 5515);
    vhs.miniPhoto = QRectF(240, 240, 615, 735);
    vhs.miniFrame = QRectF(0, -45, 1095, 1500);
    vhs.frontArea = QRectF(0, 0, 4380, 6945);
    vhs.backArea = QRectF(0, 0, 4380, 6975);
    vhs.extraTitles = {QRectF(30, 30, 4420, 400), QRectF(30, 6545, 4420, 400)};

    g[CoverFormat::DVD] = dvdDesign();

    FormatGeometry& vcd = g[CoverFormat::VCD];
    vcd.back = QRectF(130, 1800, 5535, 4260);
    vcd.spine2 = QRectF(0, 0, 300, 4260);
    vcd.spine = QRectF(5240, 0, 300, 4260);
    vcd.front = QRectF(5670, 1735, 4485, 4385);
    vcd.labelPos = labels({2520, 1740}, {3840, 1740}, {360, 3970}, 360, {60, 440, 1240, 1520, 1995});
    vcd.fields =
        Rects{QRectF(1680, 40, 3585, 345),   QRectF(1680, 400, 3585, 825),  QRectF(2400, 1980, 1065, 255),
              QRectF(3720, 1980, 945, 255),  QRectF(1080, 1240, 4185, 255), QRectF(1080, 1520, 4185, 255),
              QRectF(360, 2235, 4845, 1700), QRectF(1680, 3960, 3585, 255)};
    vcd.spineTitle = QRectF(45, 360, 225, 3840);
    vcd.spineTitle2 = QRectF(50, 360, 220, 3840);
    vcd.miniPhoto = QRectF(0, 0, 255, 255);
    vcd.miniFrame = QRectF(0, -40, 290, 450);
    vcd.frontArea = QRectF(10, 10, 4460, 4350);
    vcd.backArea = QRectF(0, 0, 5535, 4260);

    // Blu-ray starts at its first preset. The CD must be built after the VCD above, because
    // cdDesign reads the VCD's back, strips and fields.
    dimensionnerBluRay(g, 0);
    cdDesign(g[CoverFormat::CD], vcd);
    discDesign(g[CoverFormat::Disc]);
    return g;
}

int clampVhsPreset(int preset)
{
    // Values below 0 become 0 and values above 5 become 5, matching the six widths of
    // vhsScreenWidthMm.
    return std::clamp(preset, 0, 5);
}

int vhsScreenWidthMm(int preset)
{
    static constexpr std::array<int, 6> widths = {230, 257, 260, 267, 268, 273};
    return widths[static_cast<std::size_t>(clampVhsPreset(preset))];
}

void dimensionnerVHS(CoverGeometry& geometry, int preset)
{
    FormatGeometry& vhs = geometry[CoverFormat::VHS];
    const double mm = vhsScreenWidthMm(preset);
    // Each panel gets 44.44% of the case width and the spine gets 11.11%, so the three add up to
    // 99.99% of it. The leftover cover width, rounded, is split evenly to centre them.
    const double side = mm * kTwipsPerMm * 44.44 / 100;
    const double spine = mm * kTwipsPerMm * 11.11 / 100;
    const double room = std::nearbyint(kCoverArea.width() - (2 * side + spine));
    vhs.back = QRectF(room / 2, vhs.back.top(), side, vhs.back.height());
    vhs.spine = QRectF(vhs.back.right(), vhs.spine.top(), spine, vhs.spine.height());
    vhs.front = QRectF(vhs.spine.right(), vhs.front.top(), side, vhs.front.height());
    // The mini frame spans the new spine, and the spine title keeps its width while being
    // recentred in it, rounded to a whole twip.
    vhs.miniFrame.setWidth(spine);
    vhs.spineTitle.moveLeft(std::nearbyint((spine - vhs.spineTitle.width()) / 2));
    for (QRectF& strip : vhs.extraTitles) {
        strip.setWidth(side);
    }
}

int clampBluRayPreset(int preset)
{
    return std::clamp(preset, 0, static_cast<int>(kBluRayCases.size()) - 1);
}

void dimensionnerBluRay(CoverGeometry& geometry, int preset)
{
    // The DVD's layout carried over to panels of the case's real size: the spine's title and photo
    // keep their places relative to the spine.
    const FormatGeometry dvd = dvdDesign();
    const BluRayCase& c = kBluRayCases[static_cast<std::size_t>(clampBluRayPreset(preset))];
    // The case width in millimetres includes the spine, so each side panel is (width - spine) / 2.
    const double side = mmToTwips((c.widthMm - c.spineMm) / 2);
    const double spine = mmToTwips(c.spineMm);
    const double height = mmToTwips(c.heightMm);
    const double left = std::nearbyint((kCoverArea.width() - 2 * side - spine) / 2);
    const double sx = side / dvd.back.width();
    const double sy = height / dvd.back.height();
    // sx and sy map the DVD back onto the case's panels, and ss maps the DVD spine onto the case's
    // spine. The spine title and mini photo scale by ss across, while the title's top and height
    // follow sy.
    const double ss = spine / dvd.spine.width();

    FormatGeometry& b = geometry[CoverFormat::BluRay];
    b.back = QRectF(left, dvd.back.top(), side, height);
    b.spine = QRectF(b.back.right(), dvd.back.top(), spine, height);
    b.front = QRectF(b.spine.right(), dvd.back.top(), side, height);
    // The fields keep the DVD's places and heights, so that a list of actors reads as whole on
    // both; the story gives up what the lower case takes off, and the distributors stay at the foot.
    const double shorter = dvd.back.height() - height;
    for (std::size_t i = 0; i < kInfoFields; ++i) {
        const bool foot = i == Distributors;
        // Field heights stay at the DVD's (scale 1 vertically). When the case is lower than the
        // DVD's 6855 twips by `shorter`, the distributors' label and field rise by it and the
        // story shrinks by it, while every other field stays put.
        b.labelPos[i] = QPointF(dvd.labelPos[i].x() * sx, dvd.labelPos[i].y() - (foot ? shorter : 0));
        QRectF f = scaled(dvd.fields[i], sx, 1);
        if (foot) {
            f.translate(0, -shorter);
        } else if (i == Story) {
            f.setHeight(f.height() - shorter);
        }
        b.fields[i] = f;
    }
    const double titleWidth = dvd.spineTitle.width() * ss;
    b.spineTitle = QRectF(std::nearbyint((spine - titleWidth) / 2), dvd.spineTitle.top() * sy, titleWidth,
                          dvd.spineTitle.height() * sy);
    b.miniPhoto = scaled(dvd.miniPhoto, ss, ss);
    b.miniFrame = QRectF(0, dvd.miniFrame.top(), spine, dvd.miniFrame.height() * ss);
    // Keeps the DVD's 30-twip gap between the front area and the back's height, scaled by sy.
    b.frontArea = QRectF(0, 0, side, height - (dvd.back.height() - dvd.frontArea.height()) * sy);
    b.backArea = QRectF(0, 0, side, height);
}

void placerChamps(CoverGeometry& geometry, const LabelWidths& labelWidths)
{
    for (CoverFormat format : kCoverFormats) {
        if (format == CoverFormat::Disc) {
            continue;  // a disc label has no fields
        }
        FormatGeometry& g = geometry[format];
        const auto& widths = labelWidths[static_cast<std::size_t>(formatIndex(format))];
        const bool strips = format == CoverFormat::VCD || format == CoverFormat::CD;
        // On the VCD and the CD, the fields stop short of the right strip by a gap; on the other
        // formats they run to the back panel's right edge.
        const double rightEdge = strips ? g.back.width() - g.spine.width() - kFieldGap : g.back.width();
        // A pair of fields follows the first label of the pair, or the second one where that label
        // is the longer (as "Country" is next to "Genre"), so that no label runs into its field.
        auto follow = [&](std::initializer_list<InfoField> fields) {
            double left = 0;
            for (InfoField f : fields) {
                // Example: genre and country labels both sit at x = 120, so the pair starts at 120
                // + the wider label's width + kFieldGap, and each field stretches from there to
                // the right edge.
                left = std::max(left, g.labelPos[f].x() + widths[f] + kFieldGap);
            }
            for (InfoField f : fields) {
                g.fields[f].setLeft(left);
                g.fields[f].setWidth(rightEdge - left);
            }
        };
        follow({Directors, Actors});
        follow({Genre, Country});
        follow({Distributors});
        if (format == CoverFormat::VHS) {
            // The VHS story, front area and back area are set to keep equal margins on both sides
            // of their panel after a preset changes the panel width.
            g.fields[Story].setWidth(g.back.width() - 2 * g.fields[Story].left());
            g.frontArea.setWidth(g.front.width() - 2 * g.frontArea.left());
            g.backArea.setWidth(g.frontArea.width());
        }
    }
}

QRectF captureArea(const FormatGeometry& g, CoverFormat format)
{
    switch (format) {
    case CoverFormat::CD:
        // The CD capture joins the tray card and the front. The disc capture is the disc's square
        // alone.
        return g.back.united(g.front);
    case CoverFormat::Disc:
        return g.front;
    default:
        break;
    }
    if (format == CoverFormat::VCD) {
        // The VCD capture starts at the back's left and the front's top, is as tall as the front,
        // and is as wide as the two panels less 50 twips: 5535 + 4485 - 50 = 9970 in the design.
        return QRectF(g.back.left(), g.front.top(), g.back.width() + g.front.width() - 50, g.front.height());
    }
    // Wrap-around covers are captured from the back's left over all three panels at the back's
    // height.
    return QRectF(g.back.left(), g.back.top(), g.back.width() + g.spine.width() + g.front.width(),
                  g.back.height());
}

}  // namespace pochetto
