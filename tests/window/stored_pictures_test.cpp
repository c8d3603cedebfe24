// The pictures the build drew and stored in the program against the same pictures drawn by the
// code now, and the windows showing only stored ones.
#include "core/artwork.h"
#include "core/bundled_resources.h"
#include "core/stored_pictures.h"
#include "cover/cover_editor.h"
#include "extras/about_box.h"
#include "i18n/traduction.h"
#include "options/options_dialog.h"
#include "print/printer_dialog.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/shown_pictures.h"
#include "window/field_editor.h"
#include "window/language_chooser.h"
#include "window/main_window.h"
#include "window/picture_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QResource>
#include <QSet>
#include <QTimer>

#include <map>
#include <vector>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// While DrawAll lives, each picture that is drawn is handed to the callback by name.
// askForEveryPicture requests each picture the program uses, so the map ends up holding name to
// image. If a name comes twice, emplace keeps the first image.
std::map<QString, QImage> drawnByTheCode()
{
    std::map<QString, QImage> drawn;
    const stored::DrawAll all([&](const QString& name, const QImage& image) { drawn.emplace(name, image); });
    artwork::askForEveryPicture();
    return drawn;
}

// The floor of 40 stops the test from passing when the callback collected nothing. Comparing
// format as well as pixels catches a stored picture that matches in colour but would draw
// differently.
TEST(StoredPictures, AreThePicturesTheCodeDrawsPixelForPixel)
{
    const std::map<QString, QImage> drawn = drawnByTheCode();
    ASSERT_GT(drawn.size(), 40u);
    QSet<QString> names;
    for (const auto& [name, image] : drawn) {
        names.insert(name + u".pixels"_s);
        const QImage kept = stored::find(name);
        ASSERT_FALSE(kept.isNull()) << name.toStdString() << " is not in the program";
        EXPECT_EQ(kept.format(), image.format()) << name.toStdString();
        EXPECT_EQ(kept, image) << name.toStdString();
    }
    // The program holds nothing else.
    const QStringList files = QDir(u":/pictures"_s).entryList();
    // The resource folder must hold exactly one name.pixels per drawn picture, so a stale picture
    // or a missing one both fail.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), names);
}

// Only pictures left uncompressed can be read in place. An image whose bits lie inside the
// resource's own bytes was not copied. The bound is strict at the start because the encoded data
// holds more than the pixels there.
TEST(StoredPictures, ThoseEveryStartReadsAreShownWhereTheyLieWithoutACopy)
{
    std::vector<QString> names;
    {
        // The braces end DrawAll before the pictures are looked up below.
        const stored::DrawAll all([&names](const QString& name, const QImage&) { names.push_back(name); });
        artwork::askForStartPictures();
    }
    ASSERT_GE(names.size(), 5u);
    for (const QString& name : names) {
        const QResource resource(u":/pictures/"_s + name + u".pixels"_s);
        ASSERT_TRUE(resource.isValid()) << name.toStdString();
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << name.toStdString();
        const QImage image = stored::find(name);
        const auto* begin = resource.data();
        EXPECT_TRUE(image.constBits() > begin && image.constBits() < begin + resource.size())
            << name.toStdString() << " was copied";
    }
}

// Row a has alpha a, and column c gives v = c*a/255, which is never above a, so each premultiplied
// channel stays valid. At a=255 and c=128 the pixel is (128, 896%256=128, 127, 255).
TEST(StoredPictures, EncodingKeepsEveryBitAndTheFormatAndRefusesWhatItCannotRead)
{
    QImage translucent(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            const int v = c * a / 255;
            translucent.setPixel(c, a, qRgba(v, (v * 7) % (a + 1), a - v, a));
        }
    }
    // A picture over lines longer than its width, and one with plain alpha.
    const QImage opaque = translucent.convertToFormat(QImage::Format_RGB32);
    // The 77 x 9 view keeps opaque's 1024-byte rows, so each line has bytes past the picture's
    // width that must not leak into the encoding.
    const QImage pictures[] = {translucent,
                               QImage(opaque.constBits(), 77, 9, opaque.bytesPerLine(), opaque.format()),
                               translucent.convertToFormat(QImage::Format_ARGB32)};
    for (const QImage& image : pictures) {
        const QImage back = stored::decode(stored::encode(image));
        EXPECT_EQ(back.format(), image.format());
        EXPECT_EQ(back, image);
    }
    // Pixels that do not lie on a 4-byte boundary are copied out rather than read in place.
    const QByteArray shifted = 'x' + stored::encode(pictures[0]);
    EXPECT_EQ(stored::decode(QByteArray::fromRawData(shifted.constData() + 1, shifted.size() - 1)),
              pictures[0]);
    EXPECT_TRUE(stored::encode(QImage()).isEmpty());
    EXPECT_TRUE(stored::encode(translucent.convertToFormat(QImage::Format_Indexed8)).isEmpty());
    const QByteArray good = stored::encode(pictures[1]);
    // The data is cut to 10 bytes, short by one byte, longer by one byte, or has its first three
    // bytes replaced. Each of these must give a null image.
    const QByteArray bad[] = {QByteArray(), good.left(10), good.chopped(1), good + 'x',
                              QByteArray("PNG") + good.mid(3)};
    for (const QByteArray& bytes : bad) {
        EXPECT_TRUE(stored::decode(bytes).isNull()) << bytes.size();
    }
}

// forget clears the record of pictures drawn at run time. 123 x 45 is not a stored size, so the
// backdrop is drawn and noted under its name and size. The same size drawn under DrawAll must
// match the first one. forget runs again at the end so later tests start from an empty record.
TEST(StoredPictures, ASizeTheBuildDidNotMakeIsDrawnAndNoted)
{
    stored::forget();
    const QImage odd = artwork::backdrop(QSize(123, 45));
    EXPECT_EQ(odd.size(), QSize(123, 45));
    EXPECT_EQ(stored::drawnAtRunTime().join(u' ').toStdString(), "backdrop-123x45");
    QImage drawn;
    {
        const stored::DrawAll all;
        drawn = artwork::backdrop(QSize(123, 45));
    }
    EXPECT_EQ(odd, drawn);
    // A stored one is not noted.
    artwork::topBar();
    EXPECT_EQ(stored::drawnAtRunTime().join(u' ').toStdString(), "backdrop-123x45");
    stored::forget();
}

// The fixture supplies folders, store and texts, and the prompts answer from a script.
class StoredPicturesInWindows : public test::ProgramFixture
{
protected:
    test::ScriptedPrompts prompts;
};

// The record is cleared first, so only this test's drawing counts. Each dialog is shown in all
// four languages because caption widths change button sizes, and with them the sizes of the
// pictures asked for. An empty record at the end means every picture requested was found stored.
TEST_F(StoredPicturesInWindows, TheWindowAndItsDialogsDrawNothingInEveryLanguage)
{
    stored::forget();
    installBundledResources(folders);
    FrmMain window(folders, store, texts, prompts);
    // 12000 x 9000 is a screen that checkScreen accepts.
    ASSERT_TRUE(window.startUp(QSizeF(12000, 9000)));
    window.show();
    // Some buttons are as wide as their caption.
    for (const QString& code : {u"FR"_s, u"GB"_s, u"ES"_s, u"BE"_s}) {
        ASSERT_TRUE(texts.choisirLangue(code));
        test::showEveryPicture(&window);
        QTimer webTimer;
        Options options(folders, store, texts, prompts, window.covers(), window.printer(), webTimer);
        test::showEveryPicture(&options);
        AboutBox about(store, texts, prompts);
        test::showEveryPicture(&about);
        FrmModif editor(folders, store, texts, prompts, window.covers(), u"0"_s);
        test::showEveryPicture(&editor);
        FrmPays languages(store, texts, code);
        test::showEveryPicture(&languages);
        FrmPrinter printers(store, texts, window.printer(), {u"Bureau"_s});
        test::showEveryPicture(&printers);
    }
    // A cover capture lays the cover on the window's backdrop.
    window.covers().capture(CoverFormat::DVD, 1);
    EXPECT_EQ(stored::drawnAtRunTime().join(u' ').toStdString(), "");
}

}  // namespace
