/*
 * Drives a CoverView over a CoverEditor with mouse clicks, check boxes and tool-tip events, then
 * checks what reaches the editor's document, its layouts, the settings store and the saved film.
 * The fixture builds the editor, applies its startup state, wraps it in the view with scripted
 * prompts, writes and shows one film named VUE, and shows the view, so every test starts with that
 * film loaded. Clicks land on the centre of a layout rectangle converted from twips to pixels.
 * Photo choices come from answers queued on the prompts before each click.
 */
#include "core/film_file.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "cover/cover_view.h"
#include "i18n/traduction.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

class CoverViewTest : public test::ProgramFixture
{
protected:
    // Answers queued with pickFile are handed to the view when it asks for a file; allAnswersUsed
    // and shown let a test check how many were asked for.
    test::ScriptedPrompts prompts;
    // Declared before view, so C++ destroys it after the view, which is built from *covers.
    std::unique_ptr<CoverEditor> covers;
    std::unique_ptr<CoverView> view;

    void SetUp() override
    {
        covers = std::make_unique<CoverEditor>(folders, store, texts);
        covers->applyStartupState();
        view = std::make_unique<CoverView>(*covers, prompts, texts);
        FilmRecord r;
        r.title = u"VUE"_s;
        r.directors = u"Quelqu'un"_s;
        // The film is written before showFilm so the editor loads it; its front photo then starts
        // at folders.defaultCoverPhoto for VUE.
        writeFilm(u"VUE"_s, r);
        covers->showFilm(u"VUE"_s);
        view->show();
    }

    // Divides the rectangle's centre by kTwipsPerPixel and rounds it to whole pixels with toPoint,
    // giving a click point inside the view.
    QPoint at(const QRectF& twips) const { return (twips.center() / kTwipsPerPixel).toPoint(); }

    // Returns the first visible check box whose caption matches exactly, or nullptr. Tests use
    // nullptr to show that a format hides that box.
    QCheckBox* box(const QString& caption) const
    {
        for (QCheckBox* b : view->findChildren<QCheckBox*>()) {
            if (b->text() == caption && b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }
};

TEST_F(CoverViewTest, ClickingTheFrontPhotoChoosesAPictureAndSavesTheFilm)
{
    view->setFormat(CoverFormat::DVD);
    const QString file = picture(u"chosen.jpg"_s, {200, 300}, Qt::green);

    // Cancelling changes nothing.
    prompts.pickFile(std::nullopt);
    // With a nullopt answer the chooser is cancelled, so the front photo must stay at the default
    // path.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(covers->layout(CoverFormat::DVD).front));
    EXPECT_EQ(covers->document().state().frontPhoto, folders.defaultCoverPhoto(u"VUE"_s));

    prompts.pickFile(file);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(covers->layout(CoverFormat::DVD).front));
    EXPECT_EQ(covers->document().state().frontPhoto, file);
    EXPECT_EQ(loadFilm(folders, u"VUE"_s).record.frontPhoto, file);
    // Two clicks used two answers; a leftover answer would mean a click never opened the chooser.
    EXPECT_TRUE(prompts.allAnswersUsed());
    // The picture shows on the other formats too, without another choice.
    EXPECT_EQ(covers->layout(CoverFormat::VCD).frontPhoto.path, file);
    // The chosen picture is solid green, so a pixel at the centre of the fitted photo rectangle
    // reads high green and low red only if it was drawn.
    const QImage shot = view->grab().toImage();
    const QColor shown = shot.pixelColor(at(covers->layout(CoverFormat::DVD).frontPhoto.rect));
    EXPECT_GT(shown.green(), 240);
    EXPECT_LT(shown.red(), 20);
    shot.save(tmp.path(u"view.png"_s));
    // Only when POCHETTO_KEEP_SHOTS names a folder: each format is rendered into a file named with
    // its typeTag.
    if (qEnvironmentVariableIsSet("POCHETTO_KEEP_SHOTS")) {
        for (CoverFormat f : kCoverFormats) {
            view->setFormat(f);
            view->grab().save(qEnvironmentVariable("POCHETTO_KEEP_SHOTS") + u"/view-"_s + typeTag(f) +
                              u".png"_s);
        }
    }
}

TEST_F(CoverViewTest, FieldsSpinesAndStripsAskForTheEditor)
{
    view->setFormat(CoverFormat::VHS);
    // Each fieldClicked carries the clicked item's key as its first argument: "6" for Story,
    // "Titre" for the spine title, "TitreSupp2" for the strip at index 1.
    QSignalSpy clicked(view.get(), &CoverView::fieldClicked);
    const CoverLayout l = covers->layout(CoverFormat::VHS);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(l.fields[Story]));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(l.spineTitle));
    // The strip must be shown before its click; its layout is read again after the change instead
    // of reusing l.
    covers->document().setExtraTitleShown(1, true);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(covers->layout(CoverFormat::VHS).extraTitles[1]));
    ASSERT_EQ(clicked.size(), 3);
    EXPECT_EQ(clicked[0][0].toString(), u"6"_s);
    EXPECT_EQ(clicked[1][0].toString(), u"Titre"_s);
    EXPECT_EQ(clicked[2][0].toString(), u"TitreSupp2"_s);
}

TEST_F(CoverViewTest, TheNewFormatsAnswerClicksWhereTheyShowSomething)
{
    QSignalSpy clicked(view.get(), &CoverView::fieldClicked);
    // Blu-ray and CD: fields and spines as on the DVD and the VCD; the CD front's title too.
    view->setFormat(CoverFormat::BluRay);
    const CoverLayout bluRay = covers->layout(CoverFormat::BluRay);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(bluRay.fields[Directors]));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(bluRay.spineTitle));
    EXPECT_NE(box(u"Image Verso"_s), nullptr);
    view->setFormat(CoverFormat::CD);
    const CoverLayout cd = covers->layout(CoverFormat::CD);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(cd.spineTitle2));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(cd.frontTitle));
    EXPECT_NE(box(u"Image Verso"_s), nullptr);
    EXPECT_EQ(box(u"Conserver les cadres"_s), nullptr);  // the tray card always has its spines
    // The disc: its title; nothing in its hole nor in the corners beside the disc.
    view->setFormat(CoverFormat::Disc);
    const CoverLayout disc = covers->layout(CoverFormat::Disc);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(disc.frontTitle));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(disc.hole));
    // A 200 by 200 twip square at the disc's top-left corner, outside the round label; this click
    // and the one on the hole emit nothing, so seven clicks give five signals.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(QRectF(disc.front.topLeft(), QSizeF(200, 200))));
    EXPECT_EQ(box(u"Image Verso"_s), nullptr);
    ASSERT_EQ(clicked.size(), 5);
    EXPECT_EQ(clicked[0][0].toString(), u"0"_s);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(clicked[i][0].toString(), u"Titre"_s) << i;
    }
    // Clicks that fall on a field or title never open the photo chooser.
    EXPECT_TRUE(prompts.shown().empty());  // no photo chooser opened
}

TEST_F(CoverViewTest, CheckBoxesDriveTheCoversAndKeepTheirSettings)
{
    view->setFormat(CoverFormat::VHS);
    ASSERT_NE(box(u"2 images"_s), nullptr);
    // Clicking a check box updates the document state and writes its key to the store at once.
    box(u"2 images"_s)->click();
    EXPECT_TRUE(covers->document().state().twoPhotosFront);
    EXPECT_TRUE(store.readBool(keys::TwoPhotosFront));

    box(u"Image Verso"_s)->click();
    EXPECT_TRUE(covers->document().state().backImage);
    view->setFormat(CoverFormat::DVD);
    // The back-image flag is a single state, so the DVD box shows the value set on VHS.
    EXPECT_TRUE(box(u"Image Verso"_s)->isChecked());  // one state for the three formats
    view->setFormat(CoverFormat::VCD);
    ASSERT_NE(box(u"Conserver les cadres"_s), nullptr);
    box(u"Conserver les cadres"_s)->click();
    EXPECT_TRUE(covers->layout(CoverFormat::VCD).stripsShown);
}

TEST_F(CoverViewTest, PhotoToolTipsShowThePathOrInvite)
{
    view->setFormat(CoverFormat::DVD);
    // On DVD the front answers with an invitation, while on VHS it shows the photo's path.
    QHelpEvent dvd(QEvent::ToolTip, at(covers->layout(CoverFormat::DVD).front), QPoint());
    QApplication::sendEvent(view.get(), &dvd);
    EXPECT_EQ(QToolTip::text(), u"Cliquer ICI pour modifier l'image"_s);
    view->setFormat(CoverFormat::VHS);
    QHelpEvent vhs(QEvent::ToolTip, at(covers->layout(CoverFormat::VHS).front), QPoint());
    QApplication::sendEvent(view.get(), &vhs);
    EXPECT_EQ(QToolTip::text(), folders.defaultCoverPhoto(u"VUE"_s));
}

TEST_F(CoverViewTest, APhotoThatCannotBeReadSaysSoInItsToolTip)
{
    tmp.write(u"covers/VUE.jpg"_s, "not a picture");
    // The photo file is replaced with bytes that are not a picture, and the film is shown again so
    // the picture cache records a problem for that path.
    covers->showFilm(u"VUE"_s);
    const QString photo = folders.defaultCoverPhoto(u"VUE"_s);
    const QString problem = covers->pictures().get(photo).problem;
    ASSERT_FALSE(problem.isEmpty());
    for (CoverFormat format : {CoverFormat::DVD, CoverFormat::VHS}) {
        view->setFormat(format);
        QHelpEvent help(QEvent::ToolTip, at(covers->layout(format).front), QPoint());
        QApplication::sendEvent(view.get(), &help);
        // The tip is the PictureNotRead text filled with the path and the problem, the same on DVD
        // and VHS.
        EXPECT_EQ(QToolTip::text(), texts.extra(i18n::Extra::PictureNotRead).arg(photo, problem));
    }
}

}  // namespace
