/*
 * Checks the twip geometry of the cover formats and the photo-fitting arithmetic against fixed
 * worked values. Each geometry test starts from designGeometry, resizes it with dimensionnerVHS or
 * dimensionnerBluRay, and places fields with placerChamps. It then reads the panels, spines,
 * fields and capture areas of each FormatGeometry. The photo tests feed sizes to ajusterPhoto and
 * its two-photo, title-strip and VCD-strip variants, whose offsets are rounded by wholeDiv.
 */
#include "cover/cover_geometry.h"
#include "cover/photo_fitting.h"

#include <gtest/gtest.h>

using namespace pochetto;

namespace {

TEST(CoverGeometry, VhsPresetsSizeAndCentreTheCover)
{
    struct Case
    {
        int preset;
        double side, spine, total, left;
    };
    // Each row follows spine = side / 4 and total = 2 × side + spine; for preset 0, 2 × 3781.84 +
    // 945.46 = 8509.14. The left edge centres the cover in about 10300 twips: 2 × 895.5 + 8509.15
    // = 10300.15 and 2 × 100 + 10099.99 = 10299.99.
    const Case cases[] = {
        {0, 3781.84, 945.46, 8509.15, 895.5},  {1, 4225.80, 1056.45, 9508.05, 396},
        {2, 4275.13, 1068.78, 9619.04, 340.5}, {3, 4390.23, 1097.56, 9878.01, 211},
        {4, 4406.67, 1101.67, 9915.01, 192.5}, {5, 4488.88, 1122.22, 10099.99, 100},
    };
    for (const Case& c : cases) {
        CoverGeometry g = designGeometry();
        dimensionnerVHS(g, c.preset);
        const FormatGeometry& vhs = g[CoverFormat::VHS];
        EXPECT_NEAR(vhs.back.width(), c.side, 0.01) << c.preset;
        EXPECT_NEAR(vhs.front.width(), c.side, 0.01) << c.preset;
        EXPECT_NEAR(vhs.spine.width(), c.spine, 0.01) << c.preset;
        // The span from the back's left edge to the front's right edge is both panels plus the
        // spine.
        EXPECT_NEAR(vhs.front.right() - vhs.back.left(), c.total, 0.01) << c.preset;
        EXPECT_DOUBLE_EQ(vhs.back.left(), c.left) << c.preset;
        EXPECT_DOUBLE_EQ(vhs.spine.left(), vhs.back.right());
        EXPECT_DOUBLE_EQ(vhs.front.left(), vhs.spine.right());
        EXPECT_DOUBLE_EQ(vhs.miniFrame.width(), vhs.spine.width());
        // The spine title is in the spine's own coordinates, so its centre is half the spine's
        // width.
        EXPECT_NEAR(vhs.spineTitle.center().x(), vhs.spine.width() / 2, 0.5);
        // The title strips are as wide as the front: their text stays centred on it.
        for (const QRectF& strip : vhs.extraTitles) {
            EXPECT_DOUBLE_EQ(strip.width(), vhs.front.width()) << c.preset;
        }
    }
    // Out of range is clamped; DVD and VCD never change with the preset.
    CoverGeometry g = designGeometry();
    // Preset 9 is past the last row; its left edge of 100 is preset 5's, the largest.
    dimensionnerVHS(g, 9);
    EXPECT_DOUBLE_EQ(g[CoverFormat::VHS].back.left(), 100);
    EXPECT_EQ(g[CoverFormat::DVD].back, designGeometry()[CoverFormat::DVD].back);
}

TEST(CoverGeometry, FieldsFollowTheirLabels)
{
    // Both widths must give the same rules, so any offset tied to the design's label width would
    // fail.
    for (double labelWidth : {600.0, 1200.0}) {
        CoverGeometry g = designGeometry();
        dimensionnerVHS(g, 5);
        LabelWidths widths{};
        for (auto& w : widths) {
            w.fill(labelWidth);
        }
        placerChamps(g, widths);
        for (CoverFormat f : kCoverFormats) {
            if (f == CoverFormat::Disc) {
                continue;  // no fields
            }
            const FormatGeometry& fg = g[f];
            const FormatGeometry design = designGeometry()[f];
            const bool strips = f == CoverFormat::VCD || f == CoverFormat::CD;
            // On VCD and CD the fields stop 30 twips before the spine inside the back; elsewhere
            // they reach the back's full width.
            const double right = strips ? fg.back.width() - fg.spine.width() - 30 : fg.back.width();
            for (InfoField field : {Directors, Actors, Genre, Country, Distributors}) {
                // Actors and Country sit beside the Directors and Genre labels, so they take their
                // left edge from those.
                const InfoField label = field == Actors ? Directors : field == Country ? Genre : field;
                // A field starts 30 twips after its label; with a 600-twip label at x, it starts
                // at x + 630.
                EXPECT_DOUBLE_EQ(fg.fields[field].left(), fg.labelPos[label].x() + labelWidth + 30);
                EXPECT_DOUBLE_EQ(fg.fields[field].right(), right) << formatIndex(f) << " field " << field;
            }
            // RunningTime and Year keep their design rectangles whatever the label widths.
            for (InfoField field : {RunningTime, Year}) {
                EXPECT_EQ(fg.fields[field], design.fields[field]);
            }
            if (f == CoverFormat::VHS) {
                // Only VHS stretches Story with its back panel: 240 twips narrower than the back.
                EXPECT_DOUBLE_EQ(fg.fields[Story].width(), fg.back.width() - 240);
                EXPECT_DOUBLE_EQ(fg.frontArea.width(), fg.front.width());
            } else {
                EXPECT_EQ(fg.fields[Story], design.fields[Story]);
            }
        }
    }
}

TEST(CoverGeometry, ALongerSecondLabelMovesItsPair)
{
    CoverGeometry g = designGeometry();
    LabelWidths widths{};
    for (auto& w : widths) {
        w.fill(600);
        // Only Country is wider, 900 against 600 for the others.
        w[Country] = 900;  // "Country" is wider than "Genre"
    }
    placerChamps(g, widths);
    const FormatGeometry& dvd = g[CoverFormat::DVD];
    // The Genre and Country pair takes the wider label's offset: Country's x + 900 + 30, shared by
    // both fields.
    EXPECT_DOUBLE_EQ(dvd.fields[Genre].left(), dvd.labelPos[Country].x() + 900 + 30);
    EXPECT_DOUBLE_EQ(dvd.fields[Country].left(), dvd.fields[Genre].left());
    // Directors keeps its own 600-twip label offset, x + 630.
    EXPECT_DOUBLE_EQ(dvd.fields[Directors].left(), dvd.labelPos[Directors].x() + 600 + 30);
}

TEST(CoverGeometry, TheNewFormatsAreDrawnAtTheirRealSize)
{
    // Blu-ray: the two cases, the DVD's layout on panels of the case's size, centred in the area.
    const double mm = kTwipsPerMm;
    for (int preset : {0, 1}) {
        CoverGeometry g = designGeometry();
        dimensionnerBluRay(g, preset);
        const FormatGeometry& b = g[CoverFormat::BluRay];
        const BluRayCase& c = kBluRayCases[static_cast<std::size_t>(preset)];
        // Sizes are given in millimetres and converted with kTwipsPerMm; widthMm covers back,
        // spine and front together.
        EXPECT_NEAR(b.front.right() - b.back.left(), c.widthMm * mm, 1e-6) << preset;
        EXPECT_NEAR(b.spine.width(), c.spineMm * mm, 1e-6) << preset;
        EXPECT_DOUBLE_EQ(b.back.width(), b.front.width());
        EXPECT_NEAR(b.back.height(), c.heightMm * mm, 1e-6);
        EXPECT_DOUBLE_EQ(b.spine.left(), b.back.right());
        EXPECT_DOUBLE_EQ(b.front.left(), b.spine.right());
        // Centred: the back's left edge lies as far left of the area's middle as the front's right
        // edge lies right of it, within one twip.
        EXPECT_NEAR(b.back.left() - kCoverArea.width() / 2, -(b.front.right() - kCoverArea.width() / 2), 1);
        EXPECT_NEAR(b.spineTitle.center().x(), b.spine.width() / 2, 0.5);
        // The capture area must fit inside kCoverArea, or part of the case would fall outside what
        // is rendered.
        EXPECT_TRUE(QRectF(QPointF(), kCoverArea.size()).contains(captureArea(b, CoverFormat::BluRay)));
        for (const QRectF& field : b.fields) {
            EXPECT_TRUE(QRectF(QPointF(), b.back.size()).contains(field)) << preset;
        }
    }
    EXPECT_EQ(kBluRayCases[0].widthMm, 264);
    EXPECT_EQ(kBluRayCases[1].spineMm, 14);

    // CD: the tray card with its two 6.5 mm spines, the front insert beside it.
    CoverGeometry g = designGeometry();
    LabelWidths widths{};
    for (auto& w : widths) {
        w.fill(900);
    }
    placerChamps(g, widths);
    const FormatGeometry& cd = g[CoverFormat::CD];
    EXPECT_NEAR(cd.back.width(), 151 * mm, 1e-6);
    EXPECT_NEAR(cd.back.height(), 118 * mm, 1e-6);
    EXPECT_NEAR(cd.spine.width(), 6.5 * mm, 1e-6);
    EXPECT_NEAR(cd.spine2.width(), 6.5 * mm, 1e-6);
    // The CD's spine ends at the back's right edge, in the back's own coordinates.
    EXPECT_DOUBLE_EQ(cd.spine.right(), cd.back.width());
    EXPECT_NEAR(cd.front.width(), 120 * mm, 1e-6);
    EXPECT_NEAR(cd.front.height(), 120 * mm, 1e-6);
    // The 120 mm front insert sits beside the tray card, never overlapping it.
    EXPECT_FALSE(cd.front.intersects(cd.back));
    for (const QRectF& field : cd.fields) {
        EXPECT_GE(field.left(), cd.spine2.right());
        // Fields run between the two spines, stopping 30 twips short of the right-hand spine.
        EXPECT_LE(field.right(), cd.spine.left() - 30);
    }
    // The disc label: 118 mm with its 41 mm hole in the middle.
    const FormatGeometry& disc = g[CoverFormat::Disc];
    EXPECT_NEAR(disc.front.width(), 118 * mm, 1e-6);
    EXPECT_NEAR(disc.hole.width(), 41 * mm, 1e-6);
    // The hole's centre is the centre of the label's own rectangle.
    EXPECT_EQ(disc.hole.center(), QRectF(QPointF(), disc.front.size()).center());
    for (CoverFormat f : {CoverFormat::CD, CoverFormat::Disc}) {
        EXPECT_TRUE(QRectF(QPointF(), kCoverArea.size()).contains(captureArea(g[f], f))) << formatIndex(f);
    }
}

TEST(CoverGeometry, CaptureAreas)
{
    CoverGeometry g = designGeometry();
    dimensionnerVHS(g, 5);
    EXPECT_EQ(captureArea(g[CoverFormat::DVD], CoverFormat::DVD), QRectF(240, 720, 9850, 6855));
    EXPECT_EQ(captureArea(g[CoverFormat::VCD], CoverFormat::VCD), QRectF(130, 1735, 9970, 4385));
    // For VHS at preset 5, the capture width is the cover's total width in the table above.
    EXPECT_NEAR(captureArea(g[CoverFormat::VHS], CoverFormat::VHS).width(), 10099.99, 0.01);
}

TEST(PhotoFitting, WorkedExamples)
{
    // Each fit leaves a 50-twip margin on every side, so the largest photo is 4325 by 6875.
    const QRectF front(0, 0, 4425, 6975);
    // Relatively wider than the frame: fitted by width (a 3000 x 2000 pixel picture).
    FittedPhoto wide = ajusterPhoto({45000, 30000}, front);
    EXPECT_TRUE(wide.stretched);
    EXPECT_DOUBLE_EQ(wide.rect.width(), 4325);
    EXPECT_NEAR(wide.rect.height(), 2883.333, 0.001);
    EXPECT_DOUBLE_EQ(wide.rect.left(), 50);
    EXPECT_DOUBLE_EQ(wide.rect.top(), 2046);  // (6975 - 2883.33) rounded to 4092, halved
    // Relatively taller: fitted by height.
    FittedPhoto tall = ajusterPhoto({2000, 9000}, front);
    EXPECT_DOUBLE_EQ(tall.rect.height(), 6875);
    EXPECT_NEAR(tall.rect.width(), 1527.78, 0.01);
    EXPECT_DOUBLE_EQ(tall.rect.top(), 50);
    // As wide as the frame: shrunk with the margin. Smaller in both: natural size, never enlarged.
    EXPECT_DOUBLE_EQ(ajusterPhoto({4425, 1000}, front).rect.width(), 4325);
    const FittedPhoto small = ajusterPhoto({1000, 500}, front);
    EXPECT_FALSE(small.stretched);
    // Left edge wholeDiv(4425 − 1000, 2) = 1712 and top wholeDiv(6975 − 500, 2) = 3237; the .5 is
    // dropped.
    EXPECT_EQ(small.rect, QRectF(1712, 3237, 1000, 500));
    // Same aspect ratio as the frame: by width.
    EXPECT_DOUBLE_EQ(ajusterPhoto({8850, 13950}, front).rect.width(), 4325);
    // The offset flag adds the frame's corner.
    EXPECT_EQ(ajusterPhoto({1000, 500}, QRectF(100, 200, 4425, 6975), true).rect.topLeft(),
              QPointF(1812, 3437));
}

TEST(PhotoFitting, TwoPhotosTitleStripsAndVcdStrips)
{
    const QRectF front(0, 0, 4425, 6975);
    const auto [first, second] = ajusterDeuxPhotos({45000, 30000}, {1000, 500}, front);
    // Each photo gets half of the front, 3487 twips high (6975 / 2 with the fraction dropped).
    EXPECT_DOUBLE_EQ(first.rect.width(), 4325);  // 3487 high halves
    EXPECT_DOUBLE_EQ(first.rect.top(), wholeDiv(3487 - first.rect.height(), 2));
    EXPECT_FALSE(second.stretched);
    // The second photo starts at 3487 and is centred in its half: 3487 + wholeDiv(2987, 2) = 3487
    // + 1493.
    EXPECT_DOUBLE_EQ(second.rect.top(), 3487 + wholeDiv(3487 - 500, 2));

    // Both title strips: the region is 800 shorter and every photo is lowered by 400.
    const QRectF region(0, 0, 4425, 6975 - 800);
    const FittedPhoto titled = ajusterPhotoTitres({2000, 9000}, region, 400);
    EXPECT_DOUBLE_EQ(titled.rect.height(), 6075);
    // The region is 6175 high, so the height becomes 6075 and the top 50 + 400 = 450.
    EXPECT_DOUBLE_EQ(titled.rect.top(), 450);
    const auto [t1, t2] = ajusterDeuxPhotosTitres({45000, 30000}, {45000, 30000}, region, 400);
    // The two halves of the titled region are wholeDiv(6175, 2) = 3087 apart.
    EXPECT_DOUBLE_EQ(t2.rect.top() - t1.rect.top(), wholeDiv(region.height(), 2));
    EXPECT_GE(t1.rect.top(), 400);

    // Keeping the VCD strips: never wider than the back less its two strips, centred on the back.
    const FittedPhoto vcd = reafficherPhotoVCD({9000, 3000}, QRectF(0, 0, 5535, 4260), 600);
    // Width 5535 − 600 − 100 = 4835, and the left edge centres it on the back: (5535 − 4835) / 2 =
    // 350.
    EXPECT_DOUBLE_EQ(vcd.rect.width(), 5535 - 600 - 100);
    EXPECT_DOUBLE_EQ(vcd.rect.left(), 350);

    // Halves round to even before the division drops the fraction.
    EXPECT_DOUBLE_EQ(wholeDiv(4090.5, 2), 2045);
    EXPECT_DOUBLE_EQ(wholeDiv(4091.5, 2), 2046);
    EXPECT_DOUBLE_EQ(wholeDiv(-101, 2), -50);
}

}  // namespace
