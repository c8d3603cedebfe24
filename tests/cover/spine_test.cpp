#include "cover/cover_geometry.h"
#include "cover/spine_renderer.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

QImage solid(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The bounding box of the title's (bright) pixels.
QRect inkBox(const QImage& spine)
{
    QRect ink;
    for (int y = 0; y < spine.height(); ++y) {
        for (int x = 0; x < spine.width(); ++x) {
            if (qRed(spine.pixel(x, y)) > 128) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

TEST(SpineRenderer, StripAndSpinePictureSizes)
{
    const CoverGeometry g = designGeometry();
    EXPECT_EQ(spineStripSize(g), QSize(66, 633));
    EXPECT_EQ(spinePictureSize(g[CoverFormat::VHS].spineTitle), QSize(44, 395));
    EXPECT_EQ(spinePictureSize(g[CoverFormat::DVD].spineTitle), QSize(30, 422));
    EXPECT_EQ(spinePictureSize(g[CoverFormat::VCD].spineTitle), QSize(16, 275));
    const SpinePictures pictures =
        dessinerTitre(tileTexture(solid(64, Qt::red), spineStripSize(g)), g, u"X"_s,
                      TextStyle{u"DejaVu Sans"_s, 9, false, false, Qt::yellow});
    EXPECT_EQ(pictures.vhs.size(), QSize(44, 395));
    EXPECT_EQ(pictures.dvd.size(), QSize(30, 422));
    EXPECT_EQ(pictures.vcd.size(), QSize(16, 275));
}

TEST(SpineRenderer, TilesTheTextureAtItsOwnSizeWithoutGaps)
{
    // Every pixel of the strip is the texture's pixel at the same place modulo its size, as on
    // the panels, whatever the texture's size: no squeezed copies, no bare strip between them.
    for (const QSize size : {QSize(64, 64), QSize(32, 32), QSize(128, 128), QSize(50, 90), QSize(200, 700)}) {
        QImage texture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                texture.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
            }
        }
        const QImage strip = tileTexture(texture, {66, 633});
        ASSERT_EQ(strip.size(), QSize(66, 633));
        int wrong = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                wrong += strip.pixel(x, y) != texture.pixel(x % size.width(), y % size.height()) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << size.width() << " x " << size.height();
    }
    // No texture at all: an even strip.
    const QImage bare = tileTexture(QImage(), {10, 10});
    EXPECT_EQ(bare.pixelColor(0, 0), bare.pixelColor(9, 9));
}

TEST(SpineRenderer, TitleRunsBottomToTopCentredTwentyPixelsBelowTheMiddle)
{
    const QImage strip = tileTexture(solid(64, Qt::black), {66, 633});
    const TextStyle style{u"DejaVu Sans"_s, 9, true, false, Qt::yellow};
    EXPECT_EQ(drawSpineTitle(strip, {44, 395}, QString(), style), strip.copy(0, 0, 44, 395));

    const QImage spine = drawSpineTitle(strip, {44, 395}, u"NOSFERATU"_s, style);
    const QRect ink = inkBox(spine);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width());  // vertical text
    EXPECT_NEAR(ink.center().x(), 22, 4);
    EXPECT_NEAR(ink.center().y(), 395 / 2.0 + 20, 12);

    // The first letters are at the bottom: heavy letters, then dots.
    const QImage heavy = drawSpineTitle(strip, {44, 395}, u"MMMM........"_s, style);
    const QRect heavyInk = inkBox(heavy);
    int bottom = 0;
    int top = 0;
    for (int y = 0; y < heavy.height(); ++y) {
        for (int x = 0; x < heavy.width(); ++x) {
            if (qRed(heavy.pixel(x, y)) > 128) {
                (y > heavyInk.center().y() ? bottom : top) += 1;
            }
        }
    }
    EXPECT_GT(bottom, 2 * top);
}

TEST(SpineRenderer, ATitleTooLongForItsSpineIsDrawnWholeAtTheLargestSizeThatFits)
{
    const QImage strip = tileTexture(solid(64, Qt::black), {66, 2000});
    const TextStyle style{u"DejaVu Sans"_s, 9, true, false, Qt::yellow};
    struct Case
    {
        QSize spine;
        QString title;
    };
    const Case cases[] = {
        {{16, 275}, u"LE CABINET DU DOCTEUR CALIGARI"_s},  // a sample film on the VCD cover
        {{30, 422}, u"LE CABINET DU DOCTEUR CALIGARI ET SES SOMNAMBULES"_s},
        {{44, 395}, QString(60, u'W')},
    };
    for (const Case& c : cases) {
        const QRect ink = inkBox(drawSpineTitle(strip, c.spine, c.title, style));
        ASSERT_FALSE(ink.isEmpty()) << c.title.toStdString();
        // Whole: no letter runs off either end.
        EXPECT_GT(ink.top(), 0) << c.title.toStdString();
        EXPECT_LT(ink.bottom(), c.spine.height() - 1) << c.title.toStdString();
        // As large as fits: the bottom end keeps its place 20 pixels below the middle, so the
        // title can reach 40 pixels short of the spine's length; half a point less loses a few.
        EXPECT_GT(ink.height(), (c.spine.height() - 40) * 0.9) << c.title.toStdString();
    }
    // Too long even at the smallest size: drawn at that size rather than not at all.
    EXPECT_FALSE(inkBox(drawSpineTitle(strip, {16, 60}, QString(200, u'W'), style)).isEmpty());
}

TEST(SpineRenderer, ATitleThatFitsKeepsTheStyleSize)
{
    const QImage strip = tileTexture(solid(64, Qt::black), {66, 2000});
    const TextStyle style{u"DejaVu Sans"_s, 9, true, false, Qt::yellow};
    // The same letters on a spine where the title just fits and on a very long one.
    const QImage fits = drawSpineTitle(strip, {16, 275}, u"NOSFERATU"_s, style);
    const QImage roomy = drawSpineTitle(strip, {16, 1500}, u"NOSFERATU"_s, style);
    EXPECT_EQ(fits.copy(inkBox(fits)), roomy.copy(inkBox(roomy)));
    // A larger style size is drawn larger where it fits.
    TextStyle larger = style;
    larger.pointSize = 12;
    EXPECT_GT(inkBox(drawSpineTitle(strip, {44, 395}, u"NOSFERATU"_s, larger)).height(),
              inkBox(drawSpineTitle(strip, {44, 395}, u"NOSFERATU"_s, style)).height());
}

TEST(SpineRenderer, TitleFontCellAndWidthFollowTheSize)
{
    const QFont font = spineTitleFont(TextStyle{u"DejaVu Sans"_s, 9, false, false, Qt::yellow});
    QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetricsF m(font, &device);
    EXPECT_NEAR(m.height(), 14, 1.5);
    EXPECT_NEAR(m.averageCharWidth(), 9, 1.5);
}

}  // namespace
