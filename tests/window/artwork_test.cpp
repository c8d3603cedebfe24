/*
 * Checks the pictures the program draws. Each backdrop, bar, flag, button and animation frame must
 * have the size of its place. Flags must show the expected colours at chosen points, and
 * highlighted buttons must be lighter and every button distinct. Animations must change at every
 * step, and repeated calls must give equal images. meanLightness is the brightness measure behind
 * the highlight check.
 */
#include "core/artwork.h"
#include "extras/about_artwork.h"
#include "options/web_animation.h"
#include "window/window_artwork.h"

#include <gtest/gtest.h>
#include <QColor>
#include <tuple>
#include <vector>

using namespace pochetto;
using namespace pochetto::artwork;
using namespace Qt::StringLiterals;

namespace {

// The seven buttons walked by the highlight, distinctness and repeat checks.
const Button kButtons[] = {Button::Close, Button::Minimise, Button::Previous, Button::Next,
                           Button::Print, Button::Export,   Button::Wide};

// Averages HSL lightness weighted by alpha over all pixels, so transparent pixels count as dark: a
// fully transparent image scores 0 and an opaque white one 1.
double meanLightness(const QImage& image)
{
    // Converting first makes pixel() return an ARGB value whatever format the picture was drawn
    // in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            sum += c.lightnessF() * c.alphaF();
        }
    }
    return sum / (argb.width() * argb.height());
}

TEST(Artwork, EveryPictureHasTheSizeOfItsPlace)
{
    // Each case pairs a picture with its expected size; where a size is passed in, as for the
    // resized backdrop, that size must win over the default.
    const struct
    {
        const char* what;
        QImage image;
        QSize size;
    } cases[] = {
        {"backdrop", backdrop(), {797, 598}},
        {"backdrop resized", backdrop(QSize(400, 300)), {400, 300}},
        {"top bar", topBar(), {689, 32}},
        {"top bar resized", topBar(QSize(300, 40)), {300, 40}},
        {"large flag", largeFlag(u"FR"_s), {65, 57}},
        {"small flag", smallFlag(u"FR"_s), {16, 12}},
        {"close", buttonPicture(Button::Close, false), {22, 22}},
        {"minimise", buttonPicture(Button::Minimise, true), {22, 22}},
        {"previous", buttonPicture(Button::Previous, false), {32, 32}},
        {"next", buttonPicture(Button::Next, false), {32, 32}},
        {"print", buttonPicture(Button::Print, false), {120, 30}},
        {"export", buttonPicture(Button::Export, false), {32, 32}},
        {"wide", buttonPicture(Button::Wide, true), {121, 33}},
        {"wide at another size", buttonPicture(Button::Wide, false, QSize(160, 28)), {160, 28}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.image.size(), c.size) << c.what;
    }
    const struct
    {
        const char* what;
        std::vector<QImage> frames;
        QSize size;
    } animations[] = {
        {"logo", logoFrames(), {87, 135}},
        {"about", aboutFrames(), {243, 85}},
        {"web", webAnimationFrames(), {32, 32}},
    };
    for (const auto& a : animations) {
        for (const QImage& frame : a.frames) {
            EXPECT_EQ(frame.size(), a.size) << a.what;
        }
    }
    // The logo and the web globe sit on other pictures: their corners let those show through.
    EXPECT_EQ(qAlpha(logoFrames().front().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(webAnimationFrames().front().pixel(0, 31)), 0);
}

TEST(Artwork, FlagsShowTheirCountrysColours)
{
    // A pixel passes when each channel is within 70 of the expected one, e.g. (30, 70, 160) is
    // near blue (20, 60, 150); that lets shading through but still tells the flag's colours apart.
    auto near = [](QRgb pixel, QColor expected) {
        const QColor c = QColor::fromRgb(pixel);
        return std::abs(c.red() - expected.red()) < 70 && std::abs(c.green() - expected.green()) < 70 &&
               std::abs(c.blue() - expected.blue()) < 70;
    };
    const QColor blue(20, 60, 150), white(240, 240, 240), red(200, 30, 40), yellow(240, 190, 0);
    const struct
    {
        QString code;
        // Points as fractions of the flag's width and height, and the colour expected there.
        std::vector<std::tuple<double, double, QColor>> samples;
    } flags[] = {
        {u"FR"_s, {{0.15, 0.5, blue}, {0.5, 0.5, white}, {0.85, 0.5, red}}},
        {u"ES"_s, {{0.8, 0.12, red}, {0.8, 0.5, yellow}, {0.8, 0.88, red}}},
        {u"GB"_s, {{0.5, 0.5, red}, {0.5, 0.1, red}, {0.1, 0.5, red}, {0.3, 0.12, blue}, {0.7, 0.88, blue}}},
        {u"BE"_s, {{0.5, 0.15, red}, {0.5, 0.5, white}, {0.5, 0.85, blue}}},
    };
    // The large flag lies inside a margin with its shadow; its cloth spans this rectangle.
    const QRectF largeCloth(4, 9, 57, 37);
    for (const auto& flag : flags) {
        const QImage large = largeFlag(flag.code);
        const QImage small = smallFlag(flag.code);
        for (const auto& [fx, fy, colour] : flag.samples) {
            // Maps a fraction into the cloth rectangle and truncates: for France's blue at 0.15,
            // 0.5 that is 4 + 8.55 and 9 + 18.5, so pixel (12, 27).
            const QPoint inLarge(static_cast<int>(largeCloth.left() + fx * largeCloth.width()),
                                 static_cast<int>(largeCloth.top() + fy * largeCloth.height()));
            // The small flag's cloth is taken as 14 by 10 inside a one-pixel border of the 16 by
            // 12 picture, e.g. 0.85, 0.5 gives pixel (12, 6).
            const QPoint inSmall(static_cast<int>(1 + fx * 14), static_cast<int>(1 + fy * 10));
            EXPECT_TRUE(near(large.pixel(inLarge), colour))
                << flag.code.toStdString() << " large at " << fx << "," << fy << ": "
                << QColor(large.pixel(inLarge)).name().toStdString();
            EXPECT_TRUE(near(small.pixel(inSmall), colour))
                << flag.code.toStdString() << " small at " << fx << "," << fy << ": "
                << QColor(small.pixel(inSmall)).name().toStdString();
        }
    }
    // Codes are read whatever their case; an unknown code has no flag.
    EXPECT_EQ(largeFlag(u"gb"_s), largeFlag(u"GB"_s));
    EXPECT_TRUE(largeFlag(u"DE"_s).isNull());
    EXPECT_TRUE(smallFlag(u""_s).isNull());
}

TEST(Artwork, HighlightedButtonsAreBrighterThanNormalOnes)
{
    for (Button button : kButtons) {
        const QImage normal = buttonPicture(button, false);
        const QImage highlighted = buttonPicture(button, true);
        // Highlighting must change the picture and raise its mean lightness by more than 0.02 on
        // the 0 to 1 scale.
        EXPECT_NE(normal, highlighted) << int(button);
        EXPECT_GT(meanLightness(highlighted), meanLightness(normal) + 0.02) << int(button);
    }
    // Each button has a face of its own.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        for (std::size_t j = i + 1; j < std::size(kButtons); ++j) {
            const QImage a = buttonPicture(kButtons[i], false, QSize(40, 40));
            const QImage b = buttonPicture(kButtons[j], false, QSize(40, 40));
            EXPECT_NE(a, b) << int(kButtons[i]) << " and " << int(kButtons[j]);
        }
    }
}

TEST(Artwork, AnimationsMoveAtEveryFrameIncludingTheLoopBack)
{
    const struct
    {
        const char* what;
        std::vector<QImage> frames;
    } animations[] = {{"logo", logoFrames()}, {"about", aboutFrames()}, {"web", webAnimationFrames()}};
    for (const auto& a : animations) {
        // More than four frames are required before the step-by-step comparison.
        ASSERT_GT(a.frames.size(), 4u) << a.what;
        for (std::size_t i = 0; i < a.frames.size(); ++i) {
            // The modulo wraps the last frame onto the first, e.g. with 5 frames, frame 4 is
            // compared with frame 0, so the loop back must move too.
            const QImage& next = a.frames[(i + 1) % a.frames.size()];
            EXPECT_FALSE(a.frames[i].isNull()) << a.what;
            EXPECT_NE(a.frames[i], next) << a.what << " frame " << i;
        }
    }
}

TEST(Artwork, SamePicturesOnEveryCall)
{
    // Drawing must give the same picture on every call.
    EXPECT_EQ(backdrop(), backdrop());
    EXPECT_EQ(topBar(), topBar());
    EXPECT_EQ(logoFrames(), logoFrames());
    EXPECT_EQ(aboutFrames(), aboutFrames());
    EXPECT_EQ(webAnimationFrames(), webAnimationFrames());
    for (const QString& code : {u"FR"_s, u"ES"_s, u"GB"_s, u"BE"_s}) {
        EXPECT_EQ(largeFlag(code), largeFlag(code));
        EXPECT_EQ(smallFlag(code), smallFlag(code));
    }
    for (Button button : kButtons) {
        EXPECT_EQ(buttonPicture(button, true), buttonPicture(button, true));
    }
}

}  // namespace
