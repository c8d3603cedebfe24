/*
 * Tests for the cover editor. Each test gets a fresh CoverEditor built over the fixture's folders,
 * settings store and texts, then writes film files and pictures into the temporary tree. It shows
 * a film, or edits the document, and checks what comes back: layouts in twips, the texts, pixel
 * captures and the shared picture cache. Two helpers support the pixel checks: lookAtSpine
 * measures how readable a spine title is in a capture, and writeA4Scan writes a bitmap too large
 * for an ordinary decode.
 */
#include "core/artwork.h"
#include "core/bundled_resources.h"
#include "core/film_file.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "cover/film_editing.h"
#include "cover/photo_fitting.h"
#include "cover/screen_units.h"
#include "i18n/traduction.h"
#include "options/texture_list.h"
#include "support/contrast.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include <sys/stat.h>

#include <sys/stat.h>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

class CoverEditorTest : public test::ProgramFixture
{
protected:
    // Rebuilt for every test in SetUp, so no document, picture or texture state passes from one
    // test to the next.
    std::unique_ptr<CoverEditor> covers;

    void SetUp() override
    {
        // Construction alone does not load the settings. Every editor built here, including the
        // local ones named fresh, calls applyStartupState before it is used.
        covers = std::make_unique<CoverEditor>(folders, store, texts);
        covers->applyStartupState();
    }
};

TEST_F(CoverEditorTest, AFilmShowsTheSameTextsOnTheThreeCovers)
{
    // The directors are stored in capitals; the texts and the record read back expect "Ridley
    // Scott", so the editor recases them on load.
    FilmRecord r;
    r.title = u"ALIEN"_s;
    r.directors = u"RIDLEY SCOTT"_s;
    r.actors = u"Sigourney Weaver\nIan Holm"_s;
    r.story = u"Dans l'espace..."_s;
    writeFilm(u"ALIEN"_s, r);
    // The default cover photo is saved with an upper-case extension; defaultCoverPhoto must still
    // resolve to it.
    picture(u"covers/alien.JPG"_s, {300, 450});
    covers->showFilm(u"ALIEN"_s);

    const CoverState& s = covers->document().state();
    EXPECT_EQ(s.title, u"ALIEN"_s);
    // Every format in kCoverFormats gets the same fields and labels, and only the disc hides its
    // info block.
    for (CoverFormat f : kCoverFormats) {
        const CoverTexts t = covers->texts(f);
        EXPECT_EQ(t.fields[Directors], u"Ridley Scott"_s);
        EXPECT_EQ(t.fields[Actors], u"Sigourney Weaver\nIan Holm"_s);
        EXPECT_EQ(t.labels[Directors], u"Réalis.(s)"_s);
        const CoverLayout l = covers->layout(f);
        EXPECT_TRUE(l.frontPhoto.visible);
        EXPECT_EQ(l.frontPhoto.path, folders.defaultCoverPhoto(u"ALIEN"_s));
        EXPECT_FALSE(l.backPhoto.visible);
        // A disc label shows the photo and the title alone.
        EXPECT_EQ(l.infoShown, f != CoverFormat::Disc);
    }
    // Front and back share the default picture, found whatever the case of its name: one decode.
    const CoverPicture& front = covers->pictures().get(s.frontPhoto);
    // get() returns a reference, and the front and back paths give the same object. That shows one
    // cached decode serves both sides.
    EXPECT_EQ(front.natural, QSize(300, 450));
    EXPECT_EQ(&front, &covers->pictures().get(s.backShown));
    EXPECT_EQ(covers->document().record().directors, u"Ridley Scott"_s);
}

TEST_F(CoverEditorTest, AFieldShowsWholeLinesNeverHalfOfOne)
{
    // The VCD's actors field holds three lines: a fourth is left out, not cut in half.
    auto actorsBox = [&](const QString& actors) {
        // Field "1" receives the actors text. The box is then cut from a VCD capture, so each call
        // renders the whole cover again.
        appliquerEdition(*covers, parseChamp(u"1"_s), actors);
        const QImage capture = covers->capture(CoverFormat::VCD);
        const CoverLayout l = covers->layout(CoverFormat::VCD);
        // The layout is in twips measured from the cover area. Subtracting the capture's top-left
        // makes it relative to the captured image before it is converted to pixels.
        const QRect box = twipsToPixels(l.fields[Actors].translated(-l.capture.topLeft())).toAlignedRect();
        return capture.copy(box);
    };
    const QImage three = actorsBox(u"Werner Krauss\r\nConrad Veidt\r\nLil Dagover"_s);
    const QImage four = actorsBox(u"Werner Krauss\r\nConrad Veidt\r\nLil Dagover\r\nFriedrich Fehér"_s);
    ASSERT_FALSE(three.isNull());
    EXPECT_EQ(three, four);
    // And the lines it holds do show: an empty field looks otherwise.
    EXPECT_NE(three, actorsBox(QString()));
}

TEST_F(CoverEditorTest, CapturesHaveTheOnScreenSize)
{
    // Captures are sized from the layout, so a change to any format's twip geometry shows up here
    // first.
    EXPECT_EQ(covers->capture(CoverFormat::DVD).size(), QSize(657, 457));
    EXPECT_EQ(covers->capture(CoverFormat::VHS).size(), QSize(673, 465));
    EXPECT_EQ(covers->capture(CoverFormat::VCD).size(), QSize(665, 292));
    // A scale of 2 doubles the DVD capture to within one pixel (1313 x 914 against 657 x 457).
    EXPECT_EQ(covers->capture(CoverFormat::DVD, 2).size(), QSize(1313, 914));
    // The new formats at their real size, 37 twips to the millimetre.
    EXPECT_EQ(covers->capture(CoverFormat::BluRay).size(), QSize(651, 365));
    EXPECT_EQ(covers->capture(CoverFormat::CD).size(), QSize(678, 296));
    EXPECT_EQ(covers->capture(CoverFormat::Disc).size(), QSize(291, 291));
    // The first capture built the spine strip file; a rebuild of the same strip leaves it alone.
    EXPECT_EQ(QImage(folders.spineStrip()).size(), QSize(66, 633));
    // The inode numbers show whether the strip file was swapped for a new file between the two
    // captures.
    struct stat before
    {};
    ASSERT_EQ(::stat(QFile::encodeName(folders.spineStrip()).constData(), &before), 0);
    // redessinEnAttente marks a redraw as pending, so the next capture rebuilds the strip and
    // decides again whether to write the file.
    covers->redessinEnAttente();
    covers->capture(CoverFormat::DVD);
    struct stat after
    {};
    ASSERT_EQ(::stat(QFile::encodeName(folders.spineStrip()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // A strip that is not the file's own replaces it.
    QFile::resize(folders.spineStrip(), 10);
    covers->redessinEnAttente();
    covers->capture(CoverFormat::DVD);
    EXPECT_EQ(QImage(folders.spineStrip()).size(), QSize(66, 633));
}

TEST_F(CoverEditorTest, TheVcdCaptureShowsTheWindowBackdropWhereItsPanelsLeaveRoom)
{
    // The VCD back stands 65 twips lower than its front, and 5 twips apart from it.
    const CoverLayout l = covers->layout(CoverFormat::VCD);
    const QImage capture = covers->capture(CoverFormat::VCD);
    // The backdrop image gives the window colours that should show through where the panels leave
    // gaps.
    const QImage backdrop = artwork::backdrop();
    // The cover area and the capture's offset are added in twips, then divided by kTwipsPerPixel.
    // That gives the capture's top-left pixel inside the backdrop.
    const QPoint origin = ((kCoverArea.topLeft() + l.capture.topLeft()) / kTwipsPerPixel).toPoint();
    // Points in the top three rows, spread across the width, fall above the lowered back panel.
    for (QPoint above : {QPoint(20, 1), QPoint(200, 2), QPoint(360, 3)}) {
        const QColor shown = capture.pixelColor(above);
        const QColor window = backdrop.pixelColor(origin + above);
        // A tolerance of 12 per channel allows for blending while still catching a band drawn in
        // another colour.
        EXPECT_NEAR(shown.red(), window.red(), 12) << above.x();
        EXPECT_NEAR(shown.green(), window.green(), 12) << above.x();
        EXPECT_NEAR(shown.blue(), window.blue(), 12) << above.x();
        EXPECT_LT(shown.lightness(), 128) << above.x();  // never a white band
    }
}

// What a spine of a capture shows: how many pixels have the title's colour, the largest square of
// near-white pixels, and the average colour of the rest.
struct SpineLook
{
    // Pixels whose summed RGB distance from the title colour is under 90.
    int titlePixels = 0;
    // Side in pixels of the largest square whose every pixel has all three channels at 230 or
    // more.
    int lightSquare = 0;
    // Average of the pixels not counted as title. It stays a default, invalid QColor when every
    // pixel matches the title.
    QColor behind;
};

SpineLook lookAtSpine(const QImage& capture, QRect spine, const QColor& title)
{
    SpineLook look;
    // The rectangle is clipped to the image so pixelColor never reads outside it.
    spine &= capture.rect();
    // Side of the largest square of light pixels ending at each pixel, row by row.
    std::vector<int> above(static_cast<std::size_t>(spine.width() + 1), 0);
    // Channel sums for the average of the non-title pixels.
    double r = 0, g = 0, b = 0;
    int rest = 0;
    for (int y = spine.top(); y <= spine.bottom(); ++y) {
        std::vector<int> row(above.size(), 0);
        for (int x = spine.left(); x <= spine.right(); ++x) {
            const QColor c = capture.pixelColor(x, y);
            // Column indexes are shifted by one, so slot 0 of row and above stays 0 as the left
            // border.
            const auto i = static_cast<std::size_t>(x - spine.left() + 1);
            if (std::min({c.red(), c.green(), c.blue()}) >= 230) {
                // This is the classic largest-square recurrence. For a 2 x 2 light block, the
                // first row gives 1, 1, the second gives 1, then 1 + min(1, 1, 1) = 2.
                row[i] = 1 + std::min({row[i - 1], above[i], above[i - 1]});
                look.lightSquare = std::max(look.lightSquare, row[i]);
            }
            // Manhattan distance over the three channels, from 0 to 765.
            const int fromTitle = std::abs(c.red() - title.red()) + std::abs(c.green() - title.green()) +
                                  std::abs(c.blue() - title.blue());
            if (fromTitle < 90) {
                ++look.titlePixels;
            } else {
                r += c.redF();
                g += c.greenF();
                b += c.blueF();
                ++rest;
            }
        }
        // The finished row becomes the row above for the next line.
        above = row;
    }
    if (rest > 0) {
        look.behind = QColor::fromRgbF(static_cast<float>(r / rest), static_cast<float>(g / rest),
                                       static_cast<float>(b / rest));
    }
    return look;
}

TEST_F(CoverEditorTest, EveryBundledTextureKeepsTheSpineTitleReadableOnEveryFormat)
{
    // Installs the bundled files so listTextures finds the shipped textures.
    installBundledResources(folders);
    // The empty path stands first in the list and is applied like the bundled ones.
    std::vector<QString> textures{QString()};  // the built-in one first
    for (const TextureFile& file : listTextures(folders.texturesFolder())) {
        textures.push_back(file.path);
    }
    // Five means the built-in entry plus four bundled texture files. Adding or removing a texture
    // breaks this count.
    ASSERT_EQ(textures.size(), 5u);
    covers->document().setTitle(u"NOSFERATU"_s);
    // The title colour is read once; only the texture changes inside the loop.
    const QColor title = covers->textStyle(StyleGroup::Title).colour;
    for (const QString& texture : textures) {
        // Marking a redraw as pending after each texture makes the captures show the new
        // background.
        ASSERT_TRUE(covers->appliquerFond(texture)) << texture.toStdString();
        covers->redessinEnAttente();
        for (CoverFormat f : kCoverFormats) {
            if (f == CoverFormat::Disc) {
                continue;  // no spine
            }
            const QImage capture = covers->capture(f);
            const CoverLayout l = covers->layout(f);
            std::vector<QRectF> spines{l.spineTitle};
            // VCD and CD layouts carry a second spine title, so both spines are checked.
            if (f == CoverFormat::VCD || f == CoverFormat::CD) {
                spines.push_back(l.spineTitle2);
            }
            for (const QRectF& spine : spines) {
                const QRect area = twipsToPixels(spine.translated(-l.capture.topLeft())).toRect();
                const SpineLook look = lookAtSpine(capture, area, title);
                const std::string where =
                    QFileInfo(texture).fileName().toStdString() + " " + typeTag(f).toStdString();
                // More than 40 title-coloured pixels shows the title was drawn. No light square of
                // side 6 or more shows no white patch sits behind it. The contrast bound compares
                // the title colour with the average of everything else.
                EXPECT_GT(look.titlePixels, 40) << where;
                EXPECT_LT(look.lightSquare, 6) << where;
                EXPECT_GE(test::contrastRatio(title, look.behind), test::kLeastTextContrast) << where;
            }
        }
    }
}

TEST_F(CoverEditorTest, TwoPhotosAndTitleStripsOnTheVhsFront)
{
    FilmRecord r;
    r.title = u"DEUX"_s;
    r.frontPhoto = picture(u"p/front.jpg"_s, {600, 400});
    r.frontPhoto2 = picture(u"p/front2.jpg"_s, {400, 600}, Qt::blue);
    writeFilm(u"DEUX"_s, r);
    covers->showFilm(u"DEUX"_s);
    CoverDocument& doc = covers->document();
    // The front rectangle is read before any option changes, as the reference for the halves
    // below.
    const QRectF front = covers->layout(CoverFormat::VHS).front;

    doc.setTwoPhotosFront(true);
    CoverLayout l = covers->layout(CoverFormat::VHS);
    EXPECT_TRUE(l.frontPhoto2.visible);
    EXPECT_TRUE(l.frontArea2.visible);
    // With two photos, the first stays in the upper half and the second starts in the lower half.
    // The one-twip margin allows for rounding.
    EXPECT_LT(l.frontPhoto.rect.bottom(), front.center().y() + 1);
    EXPECT_GE(l.frontPhoto2.rect.top(), front.center().y() - 1);

    doc.setTwoPhotosFront(false);
    doc.setExtraTitleShown(0, true);
    doc.setExtraTitleShown(1, true);
    l = covers->layout(CoverFormat::VHS);
    EXPECT_FALSE(l.frontPhoto2.visible);
    // The two flags are set one at a time, so the 0 and 1 entries are two titles shown together.
    EXPECT_TRUE(l.extraTitleShown[0] && l.extraTitleShown[1]);
    // 600 x 400 px = 9000 x 6000 twips: fitted by width into the region 800 shorter, lowered by 400.
    EXPECT_NEAR(l.frontPhoto.rect.width(), front.width() - 100, 0.01);
    // The region is the front's height less 800. The photo is centred in it, and the region starts
    // 400 below the front's top.
    const double region = front.height() - 800;
    EXPECT_DOUBLE_EQ(l.frontPhoto.rect.top() - front.top(),
                     400 + wholeDiv(region - l.frontPhoto.rect.height(), 2));
}

TEST_F(CoverEditorTest, BackImageModeOnEachFormat)
{
    FilmRecord r;
    r.title = u"DOS"_s;
    r.backPhoto = picture(u"p/back.jpg"_s, {900, 300});
    r.backPhoto2 = picture(u"p/back2.jpg"_s, {300, 300}, Qt::blue);
    writeFilm(u"DOS"_s, r);
    covers->showFilm(u"DOS"_s);
    CoverDocument& doc = covers->document();
    // Back image mode replaces the info block on each format that has a back.
    doc.setBackImage(true);
    for (CoverFormat f : kCoverFormats) {
        if (f == CoverFormat::Disc) {
            continue;  // no back
        }
        const CoverLayout l = covers->layout(f);
        EXPECT_FALSE(l.infoShown) << formatIndex(f);
        EXPECT_TRUE(l.backPhoto.visible) << formatIndex(f);
        // Each back photo must fit inside its back panel.
        EXPECT_TRUE(l.back.contains(l.backPhoto.rect)) << formatIndex(f);
        EXPECT_TRUE(l.backArea.visible);
    }
    // VCD: the strips go unless they are kept, and a kept pair narrows the photo.
    EXPECT_FALSE(covers->layout(CoverFormat::VCD).stripsShown);
    EXPECT_NEAR(covers->layout(CoverFormat::VCD).backPhoto.rect.width(), 5535 - 100, 0.01);
    // Keeping the strips takes a further 600 twips from the VCD photo's width.
    doc.setKeepFrames(true);
    const CoverLayout kept = covers->layout(CoverFormat::VCD);
    EXPECT_TRUE(kept.stripsShown);
    EXPECT_NEAR(kept.backPhoto.rect.width(), 5535 - 600 - 100, 0.01);
    // VHS back with two photos.
    doc.setTwoPhotosBack(true);
    const CoverLayout vhs = covers->layout(CoverFormat::VHS);
    EXPECT_TRUE(vhs.backPhoto2.visible);
    EXPECT_LT(vhs.backPhoto.rect.bottom(), vhs.back.center().y() + 1);
    // Turning the mode off brings the info block back and hides the back photo again.
    doc.setBackImage(false);
    EXPECT_TRUE(covers->layout(CoverFormat::DVD).infoShown);
    EXPECT_FALSE(covers->layout(CoverFormat::DVD).backPhoto.visible);
}

TEST_F(CoverEditorTest, BadPicturesShowAnEmptyFrameAndHugeOnesAreScaled)
{
    tmp.write(u"p/empty.jpg"_s, QByteArray());
    tmp.write(u"p/text.jpg"_s, "not a picture at all");
    const QString good = picture(u"p/good.jpg"_s, {800, 600});
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Only the first 200 bytes of a valid JPEG are kept, giving a file that starts well but cannot
    // be decoded.
    tmp.write(u"p/truncated.jpg"_s, whole.read(200));
    for (const char* name : {"p/missing.jpg", "p/empty.jpg", "p/text.jpg", "p/truncated.jpg"}) {
        // 1600 is the largest side a decoded image may keep.
        const CoverPicture p = readCoverPicture(tmp.path(QString::fromLatin1(name)), 1600);
        EXPECT_TRUE(p.isNull()) << name;
        EXPECT_TRUE(p.twips().isEmpty()) << name;
        // A missing picture is an empty frame, as always; one that is there but unreadable says so.
        EXPECT_EQ(p.problem.isEmpty(), QString::fromLatin1(name) == u"p/missing.jpg") << name;
    }
    // A 10000 x 10000 source is halved three times, to 5000, 2500 and 1250; 1250 is the first size
    // at or under 1600.
    const CoverPicture huge = readCoverPicture(picture(u"p/huge.jpg"_s, {10000, 10000}), 1600);
    ASSERT_FALSE(huge.isNull());
    EXPECT_EQ(huge.natural, QSize(10000, 10000));
    EXPECT_EQ(huge.image.size(), QSize(1250, 1250));  // halved until no side is over 1600

    FilmRecord r;
    r.title = u"CASSE"_s;
    r.frontPhoto = tmp.path(u"p/truncated.jpg"_s);
    writeFilm(u"CASSE"_s, r);
    // A film whose front photo is the truncated file must still show, and the capture keeps its
    // usual size.
    covers->showFilm(u"CASSE"_s);
    EXPECT_EQ(covers->capture(CoverFormat::DVD).size(), QSize(657, 457));
    ASSERT_EQ(covers->pictures().problems().size(), 1);
    // Problems are reported as the path followed by ": " and a reason.
    EXPECT_TRUE(covers->pictures().problems()[0].startsWith(tmp.path(u"p/truncated.jpg: "_s)));
}

TEST_F(CoverEditorTest, FifosAsPhotoOrTextureNeverBlock)
{
    QDir().mkpath(tmp.path(u"p"_s));
    for (const char* name : {"p/fifo.jpg", "textures/fifo.bmp"}) {
        QDir().mkpath(QFileInfo(tmp.path(QString::fromLatin1(name))).absolutePath());
        // Opening a FIFO for reading blocks until a writer appears, so any reader that opened it
        // would hang here.
        ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.path(QString::fromLatin1(name))).constData(), 0600), 0);
    }
    // readCoverPicture rejects anything that is not a regular file before it opens it, and says so
    // in problem.
    const CoverPicture fifo = readCoverPicture(tmp.path(u"p/fifo.jpg"_s), 1200);
    EXPECT_TRUE(fifo.isNull());
    EXPECT_EQ(fifo.problem, u"not a regular file"_s);
    // Found whatever the case of its name, and still refused.
    EXPECT_EQ(readCoverPicture(tmp.path(u"p/FIFO.JPG"_s), 1200).problem, u"not a regular file"_s);

    const QImage before = covers->look().texture;
    EXPECT_FALSE(covers->appliquerFond(tmp.path(u"textures/fifo.bmp"_s)));
    EXPECT_EQ(covers->look().texture, before);
    // A FIFO saved as the startup texture must not hang the next editor either.
    store.write(keys::Texture, tmp.path(u"textures/fifo.bmp"_s));
    CoverEditor fresh(folders, store, texts);
    fresh.applyStartupState();
    // The built-in texture is 64 x 64, so this size shows the fallback was used.
    EXPECT_EQ(fresh.look().texture.size(), QSize(64, 64));
}

// A 600 dpi A4 scan saved as a 24-bit bitmap: 4960 x 7016 pixels, 104 MB.
QString writeA4Scan(const QString& path, QColor colour)
{
    // 4960 x 7016 is the pixel size of a 600 dpi A4 page.
    const int width = 4960;
    const int height = 7016;
    // Each row is 14880 bytes, a multiple of 4, so BMP rows need no padding.
    const qint32 row = width * 3;
    QByteArray header(54, '\0');
    const auto put32 = [&](int at, qint32 v) { qToLittleEndian(v, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    // The BMP file size is the 54-byte header plus the pixel data: 54 + 14880 x 7016 = 104,398,080
    // bytes.
    put32(2, 54 + row * height);
    // Offset 10 gives where the pixels start, right after the 14-byte file header and the 40-byte
    // info header written at 14.
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    // A positive height means bottom-up rows. Every row here is the same, so the order does not
    // matter.
    put32(22, height);
    qToLittleEndian<quint16>(1, header.data() + 26);
    // Offset 26 holds one colour plane, and offset 28 holds 24 bits per pixel.
    qToLittleEndian<quint16>(24, header.data() + 28);
    put32(34, row * height);
    QByteArray line;
    // BMP stores each pixel as blue, green, red.
    for (int x = 0; x < width; ++x) {
        line += char(colour.blue());
        line += char(colour.green());
        line += char(colour.red());
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header);
    // The row is written 7016 times rather than building the whole 104 MB image in memory.
    for (int y = 0; y < height; ++y) {
        file.write(line);
    }
    return path;
}

TEST_F(CoverEditorTest, AnA4ScanPastQtsOwnLimitShowsOnTheCover)
{
    FilmRecord r;
    r.title = u"SCAN"_s;
    r.frontPhoto = writeA4Scan(tmp.path(u"scan.bmp"_s), QColor(0, 200, 90));
    writeFilm(u"SCAN"_s, r);
    covers->showFilm(u"SCAN"_s);
    const CoverPicture& scan = covers->pictures().get(r.frontPhoto);
    EXPECT_EQ(scan.natural, QSize(4960, 7016));
    EXPECT_TRUE(scan.problem.isEmpty()) << scan.problem.toStdString();
    // The exact colour at this DVD point shows the scan was decoded and drawn, not left as an
    // empty frame.
    EXPECT_EQ(covers->capture(CoverFormat::DVD).pixelColor(500, 228), QColor(0, 200, 90));
}

TEST_F(CoverEditorTest, UnreadableTextureFallsBackToTheBuiltInOne)
{
    tmp.write(u"textures/broken.jpg"_s, "garbage");
    // The broken texture is saved as the startup setting before the editor is built.
    store.write(keys::Texture, tmp.path(u"textures/broken.jpg"_s));
    CoverEditor fresh(folders, store, texts);
    fresh.applyStartupState();
    EXPECT_EQ(fresh.look().texture.size(), QSize(64, 64));
    // paintPending draws at once, so the strip exists even though the texture fell back.
    fresh.paintPending();
    EXPECT_EQ(fresh.strip().size(), QSize(66, 633));
    // A texture that cannot be read later leaves the panels as they were.
    const QImage before = fresh.look().texture;
    // A texture that cannot be read returns false and leaves the current texture unchanged.
    EXPECT_FALSE(fresh.appliquerFond(tmp.path(u"textures/broken.jpg"_s)));
    EXPECT_EQ(fresh.look().texture, before);
}

TEST_F(CoverEditorTest, StartupStateComesFromTheSettings)
{
    // Settings are written before the editor is built, because applyStartupState reads them.
    store.writeInt(keys::VhsPreset, 0);
    store.writeInt(keys::Frames, 0);
    store.writeBool(keys::TwoPhotosFront, true);
    store.writeBool(keys::ExtraTitleBottom, true);
    CoverEditor fresh(folders, store, texts);
    fresh.applyStartupState();
    // The VHS back's left edge of 895.5 twips comes from preset 0.
    EXPECT_DOUBLE_EQ(fresh.geometry()[CoverFormat::VHS].back.left(), 895.5);
    EXPECT_TRUE(fresh.look().frames);
    EXPECT_TRUE(fresh.document().state().twoPhotosFront);
    // ExtraTitleBottom sets only the second extra title; the first stays off.
    EXPECT_FALSE(fresh.document().state().extraTitleShown[0]);
    EXPECT_TRUE(fresh.document().state().extraTitleShown[1]);
    EXPECT_EQ(fresh.capture(CoverFormat::VHS).width(), 567);  // 8509.15 twips
}

TEST_F(CoverEditorTest, EachChooserPutsItsPictureInPlaceAndSavesTheFilm)
{
    FilmRecord r;
    r.title = u"CHOIX"_s;
    writeFilm(u"CHOIX"_s, r);
    covers->showFilm(u"CHOIX"_s);
    using Slot = CoverEditor::PhotoSlot;
    // Four distinct 100 x 100 pictures, one for each slot.
    const QString pics[] = {picture(u"p/a.jpg"_s, {100, 100}), picture(u"p/b.jpg"_s, {100, 100}),
                            picture(u"p/c.jpg"_s, {100, 100}), picture(u"p/d.jpg"_s, {100, 100})};
    test::ScriptedPrompts prompts;
    // Answers are used in order: four picks, then a cancel for the fifth call.
    prompts.pickFile(pics[0]).pickFile(pics[1]).pickFile(pics[2]).pickFile(pics[3]).pickFile(std::nullopt);
    for (Slot slot : {Slot::Front, Slot::Back, Slot::Front2, Slot::Back2}) {
        // The slots go Front, Back, Front2, Back2, matching the order of the pictures.
        EXPECT_TRUE(covers->chargerNouvellePhoto(prompts, slot));
    }
    // The cancelled choice returns false.
    EXPECT_FALSE(covers->chargerNouvellePhoto(prompts, Slot::Front));
    // Reading the film file back shows that each successful choice saved the film.
    const FilmRecord saved = loadFilm(folders, u"CHOIX"_s).record;
    EXPECT_EQ(saved.frontPhoto, pics[0]);
    EXPECT_EQ(saved.backPhoto, pics[1]);
    EXPECT_EQ(saved.frontPhoto2, pics[2]);
    EXPECT_EQ(saved.backPhoto2, pics[3]);
    // The store gains an entry under each of these two keys with this value once the choices are
    // made.
    EXPECT_TRUE(store.contains(u"PhotoDroit2"_s, u"P2 0"_s));
    EXPECT_TRUE(store.contains(u"PhotoGauche2"_s, u"P2 0"_s));
    // One dialog per call, and no scripted answer is left over.
    EXPECT_TRUE(prompts.shown().size() == 5 && prompts.allAnswersUsed());
    // Every cover shows the new front picture, decoded once.
    EXPECT_EQ(covers->layout(CoverFormat::VCD).mini2.path, pics[0]);
    EXPECT_EQ(covers->pictures().get(pics[0]).natural, QSize(100, 100));
}

TEST_F(CoverEditorTest, AChosenFileThatIsNoPictureKeepsTheFrameAndSaysSo)
{
    FilmRecord r;
    r.title = u"GARDE"_s;
    r.frontPhoto = picture(u"p/front.jpg"_s, {120, 180});
    writeFilm(u"GARDE"_s, r);
    covers->showFilm(u"GARDE"_s);
    tmp.write(u"p/notes.jpg"_s, "not a picture at all");
    tmp.write(u"p/empty.gif"_s, QByteArray());
    // The film file's bytes are kept so the test can prove that no failed choice rewrote it.
    const QByteArray savedBefore = tmp.read(u"movies/GARDE.film"_s);
    using Slot = CoverEditor::PhotoSlot;
    for (const QString& bad : {tmp.path(u"p/notes.jpg"_s), tmp.path(u"p/empty.gif"_s)}) {
        for (Slot slot : {Slot::Front, Slot::Back, Slot::Front2, Slot::Back2}) {
            test::ScriptedPrompts prompts;
            prompts.pickFile(bad);
            EXPECT_FALSE(covers->chargerNouvellePhoto(prompts, slot));
            // A failed choice shows two prompts: the file dialog, then a warning naming the file.
            ASSERT_EQ(prompts.shown().size(), 2u);
            EXPECT_EQ(prompts.shown()[1].text, texts.extra(i18n::Extra::PictureUnreadable).arg(bad));
            EXPECT_EQ(prompts.shown()[1].icon, Prompts::Icon::Warning);
        }
    }
    const CoverState& s = covers->document().state();
    // The shown photo, the empty second photo and the cached decode are all as they were before
    // the bad choices.
    EXPECT_EQ(s.frontPhoto, r.frontPhoto);
    EXPECT_EQ(s.frontPhoto2, u""_s);
    EXPECT_EQ(covers->layout(CoverFormat::DVD).frontPhoto.path, r.frontPhoto);
    EXPECT_FALSE(covers->pictures().get(r.frontPhoto).isNull());
    EXPECT_EQ(tmp.read(u"movies/GARDE.film"_s), savedBefore);
}

TEST_F(CoverEditorTest, ChoosersOpenBesideTheFramesPictureAndOfferTheTypesAFilmKeeps)
{
    using Slot = CoverEditor::PhotoSlot;
    // Cancels the dialog and returns what it was opened with: its folder and filter.
    auto opened = [&](Slot slot) {
        test::ScriptedPrompts prompts;
        prompts.pickFile(std::nullopt);
        covers->chargerNouvellePhoto(prompts, slot);
        return prompts.shown().at(0);
    };
    // Nothing chosen yet: the covers folder.
    const test::ScriptedPrompts::Shown first = opened(Slot::Front);
    // With no picture in the slot, the dialog opens in the covers folder.
    EXPECT_EQ(QDir(first.folder), QDir(folders.coversFolder()));
    // The types whose paths a film file keeps, whatever the case of the file's name.
    EXPECT_EQ(first.filter,
              u"*.BMP;*.GIF;*.JPG;*.JPEG (*.BMP *.GIF *.JPG *.JPEG *.bmp *.gif *.jpg *.jpeg)"_s);

    FilmRecord r;
    r.title = u"DOSSIERS"_s;
    r.frontPhoto = picture(u"photos/affiches/front.jpg"_s, {50, 50});
    r.backPhoto = picture(u"photos/dos/back.jpg"_s, {50, 50});
    r.frontPhoto2 = picture(u"photos/deux/front2.jpg"_s, {50, 50});
    r.backPhoto2 = tmp.path(u"gone/away/back2.jpg"_s);  // its folder no longer exists
    writeFilm(u"DOSSIERS"_s, r);
    covers->showFilm(u"DOSSIERS"_s);
    // Each slot opens in its own picture's folder. Back2's folder does not exist, so it falls back
    // to the covers folder.
    const std::pair<Slot, QString> cases[] = {{Slot::Front, tmp.path(u"photos/affiches"_s)},
                                              {Slot::Back, tmp.path(u"photos/dos"_s)},
                                              {Slot::Front2, tmp.path(u"photos/deux"_s)},
                                              {Slot::Back2, folders.coversFolder()}};
    for (const auto& [slot, folder] : cases) {
        EXPECT_EQ(QDir(opened(slot).folder), QDir(folder)) << folder.toStdString();
    }
}

TEST_F(CoverEditorTest, StartingAnEmptyCoverEmptiesOnlyThatFormat)
{
    FilmRecord r;
    r.title = u"PLEIN"_s;
    r.genre = u"Drame"_s;
    writeFilm(u"PLEIN"_s, r);
    // A default cover picture exists so that VHS still has a front photo after DVD is emptied.
    picture(u"covers/PLEIN.jpg"_s, {100, 100});
    covers->showFilm(u"PLEIN"_s);
    covers->document().setBackImage(true);
    // Emptying the DVD clears the document's title, back image mode and front photo, and makes DVD
    // the current format.
    covers->document().startEmpty(CoverFormat::DVD);
    const CoverState& s = covers->document().state();
    EXPECT_EQ(s.title, u""_s);
    EXPECT_FALSE(s.backImage);
    EXPECT_EQ(covers->texts(CoverFormat::DVD).fields[Genre], u""_s);
    // Other formats keep their texts and pictures: only the DVD's genre is cleared.
    EXPECT_EQ(covers->texts(CoverFormat::VHS).fields[Genre], u"Drame"_s);
    EXPECT_TRUE(covers->pictures().get(covers->layout(CoverFormat::DVD).frontPhoto.path).isNull());
    EXPECT_FALSE(covers->pictures().get(covers->layout(CoverFormat::VHS).frontPhoto.path).isNull());
    EXPECT_EQ(s.frontPhoto, u""_s);
    EXPECT_EQ(s.format, CoverFormat::DVD);
}

TEST_F(CoverEditorTest, LanguageChangeMovesTheFields)
{
    // The DVD director field's left edge is read before and after the language switch.
    const double french = covers->geometry()[CoverFormat::DVD].fields[Directors].left();
    texts.choisirLangue(u"GB"_s);
    const double english = covers->geometry()[CoverFormat::DVD].fields[Directors].left();
    EXPECT_NE(french, english);
    const CoverLayout l = covers->layout(CoverFormat::DVD);
    // In English the field still starts 30 twips to the right of its label's right edge.
    EXPECT_DOUBLE_EQ(l.fields[Directors].left(), l.labels[Directors].right() + 30);
}

}  // namespace
