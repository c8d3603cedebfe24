// The main window driven as a user drives it, offscreen.
#include "core/art_kit.h"
#include "core/artwork.h"
#include "core/bundled_resources.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_address.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "cover/cover_view.h"
#include "cover/film_editing.h"
#include "extras/about_box.h"
#include "extras/web_links_page.h"
#include "i18n/traduction.h"
#include "options/options_dialog.h"
#include "partners/browser.h"
#include "print/cover_print.h"
#include "print/print_job.h"
#include "support/contrast.h"
#include "support/program_fixture.h"
#include "support/read_only_folder.h"
#include "support/scripted_prompts.h"
#include "support/test_zip.h"
#include "window/field_editor.h"
#include "window/language_chooser.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace pochetto;
using namespace Qt::StringLiterals;
using Answer = Prompts::Answer;

namespace {

// This is the default screen size given to `startUp()`; the too-small-screen test passes a smaller
// one.
constexpr QSizeF kScreen(12000, 9000);  // 800 x 600 pixels

class MainWindowTest : public test::ProgramFixture
{
protected:
    // The window and every dialog a test builds talk to this one scripted object. Answers are
    // queued with `answer()` before the question is asked, and what was said is read back through
    // `texts()` and `shown()`.
    test::ScriptedPrompts prompts;
    // Each start has texts of its own, as each run of the program has.
    std::unique_ptr<i18n::Traduction> windowTexts;
    // This member is declared after `windowTexts`, so it is destroyed first. The window holds a
    // reference to those texts and must not outlive them.
    std::unique_ptr<FrmMain> window;

    // The system speaks no language of ours unless a test says so: a first start is then French.
    void start(QSizeF screen = kScreen, const QLocale& system = QLocale::c())
    {
        // The old window goes before `windowTexts` is replaced below, because it was built with a
        // reference to the old texts.
        window.reset();
        installBundledResources(folders);  // as the program does before its window
        // The texts are built from what the store holds at this moment, so a setting written
        // between two starts takes effect on the next one.
        windowTexts = std::make_unique<i18n::Traduction>(catalogueDomain(store), catalogueSite(store));
        window = std::make_unique<FrmMain>(folders, store, *windowTexts, prompts);
        // `startUp()` gets the screen size and the system's locale. An ASSERT failing inside this
        // helper only returns from `start()`; the test goes on with the failure recorded.
        ASSERT_TRUE(window->startUp(screen, system));
        window->show();
    }

    void closeNextDialog()
    {
        // `reject()` closes the next dialog as soon as it opens. The click that opened it can then
        // return, because that click blocks in the dialog's modal loop.
        whenModal<QDialog>([](QDialog& dialog) { dialog.reject(); });
    }

    // Runs `act` on the next modal dialog as soon as it opens.
    template <typename Dialog, typename Act> void whenModal(Act act)
    {
        // `act` is captured by value because the timer fires after `whenModal` has returned, once
        // the dialog's own loop is running.
        QTimer::singleShot(0, [act] {
            // The cast gives null when the modal widget on top is of another type, and the ASSERT
            // then fails the test.
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
};

TEST_F(MainWindowTest, FirstStartIsFrenchWithDefaultsAndNoCover)
{
    // No language is stored and the C locale matches none of the program's languages, so the first
    // start falls back to French.
    start();
    EXPECT_EQ(window->languageTag(), u"FR"_s);
    EXPECT_EQ(window->flag()->property("code").toString(), u"FR"_s);
    EXPECT_EQ(window->entry(FrmMain::Jaquette)->text(), u"Jaquette"_s);
    EXPECT_EQ(window->entry(FrmMain::Aide)->text(), u"Aide"_s);
    EXPECT_DOUBLE_EQ(window->covers().geometry()[CoverFormat::VHS].back.left(), 100);  // preset 5
    EXPECT_EQ(store.read(u"WebLinks"_s, u"L 0"_s, {}), u"O"_s);
    // The first start writes the default web links into the store.
    EXPECT_EQ(storedWebLinks(store), defaultWebLinks(store));
    EXPECT_FALSE(window->coverView()->isVisible());
    EXPECT_FALSE(window->formatBar()->isVisible());
    EXPECT_EQ(window->windowTitle(), u" Pochetto"_s);
    // A second start writes no links again.
    store.remove(u"WebLinks"_s, webLinkKey(1));
    start();
    EXPECT_EQ(storedWebLinks(store).size(), 5);
}

TEST_F(MainWindowTest, AFirstStartSpeaksTheSystemsLanguageAndKeepsIt)
{
    // With no stored language, the en_US locale makes the start choose GB.
    start(kScreen, QLocale(u"en_US"_s));
    EXPECT_EQ(window->languageTag(), u"GB"_s);
    EXPECT_EQ(window->flag()->property("code").toString(), u"GB"_s);
    EXPECT_EQ(window->entry(FrmMain::Aide)->text(), u"Help"_s);
    EXPECT_EQ(window->flag()->toolTip(), u"Change the language (Langue, Idioma, Taal)"_s);
    // The language taken from the system is written to the store, so it is kept from now on.
    EXPECT_EQ(store.read(keys::Language), u"GB"_s);
    // The system's language changes; the stored one wins.
    start(kScreen, QLocale(u"es_ES"_s));
    EXPECT_EQ(window->languageTag(), u"GB"_s);
    // Writing ES between two starts is the same as a choice made on an earlier run. The next start
    // speaks Spanish although the system says en_US.
    store.write(keys::Language, u"ES"_s);
    start(kScreen, QLocale(u"en_US"_s));
    EXPECT_EQ(window->entry(FrmMain::Aide)->text(), u"Ayuda"_s);
    // The tool tip names the other languages in their own words, so a user can find the flag
    // whatever language is shown.
    EXPECT_EQ(window->flag()->toolTip(), u"Cambiar el idioma (Langue, Language, Taal)"_s);
}

TEST_F(MainWindowTest, TooSmallScreenTellsTheMinimumAndStops)
{
    // The window is built by hand with the fixture's texts instead of through `start()`, so it is
    // never shown. The screen given is smaller than the default size.
    FrmMain w(folders, store, texts, prompts);
    // `startUp()` reports failure, and the only prompt shown is the minimum-resolution notice,
    // with its `\r` line ends.
    EXPECT_FALSE(w.startUp(QSizeF(9600, 7200), QLocale::c()));
    EXPECT_EQ(prompts.texts(),
              QStringList{u"           La résolution minimale doit être 800 * 600\r\r"
                          u"Veuillez reconfigurer votre affichage et relancer Pochetto !"_s});
    // The links written before the check stay written.
    EXPECT_EQ(store.read(u"WebLinks"_s, u"L 0"_s, {}), u"O"_s);
}

// Root writes wherever it likes: a read-only mount is what stops it.
TEST_F(MainWindowTest, AStartSaysOnceWhatCannotBeSavedAndTheWindowGoesOn)
{
    // Resources are installed by hand because this test builds its own windows instead of calling
    // `start()`.
    installBundledResources(folders);
    QTemporaryDir settingsFolder;
    // The settings live in a folder of their own, so that folder alone can be made read-only.
    const SettingsStore settings(settingsFolder.filePath(u"settings.ini"_s));
    // GB is written before any folder becomes read-only, so the checks below can tell that this
    // stored language was read.
    settings.write(keys::Language, u"GB"_s);
    const struct
    {
        const char* what;
        QString readOnly;
        i18n::Extra notice;
        QString named;
    } cases[] = {
        {"the settings", settingsFolder.path(), i18n::Extra::SettingsNotKept, settings.location()},
        {"the program folder", folders.programFolder(), i18n::Extra::ProgramFolderNotWritable,
         folders.programFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder stays read-only only while `readOnly` lives, that is, for this case.
        const test::ReadOnlyFolder readOnly(c.readOnly);
        if (!readOnly.unavailable().isEmpty()) {
            // `GTEST_SKIP()` inside the loop ends the whole test, so the second case is skipped
            // too on a system that cannot make a folder read-only.
            GTEST_SKIP() << "no read-only folder here: " << readOnly.unavailable().toStdString();
        }
        // Fresh prompts and texts for each case mean `texts()` holds only what this start said.
        test::ScriptedPrompts user;
        i18n::Traduction startTexts(catalogueDomain(settings), catalogueSite(settings));
        FrmMain w(folders, settings, startTexts, user);
        ASSERT_TRUE(w.startUp(kScreen));
        EXPECT_EQ(w.languageTag(), u"GB"_s);
        // The notice takes two arguments: the path that could not be written and the system's text
        // for a read-only file system.
        const QString notice = startTexts.extra(c.notice).arg(c.named, qt_error_string(EROFS));
        // Exactly one notice is shown, although the start may try to write more than once.
        EXPECT_EQ(user.texts(), QStringList{notice});

        // The covers show, and quitting, which writes settings, says nothing more.
        w.show();
        w.clickEntry(FrmMain::Jaquette);
        w.clickFormatEntry(CoverFormat::DVD);
        EXPECT_TRUE(w.coverView()->isVisible());
        // Yes is queued for the quit question. Quitting then writes the settings, and the only new
        // text is that question.
        user.answer(Answer::Yes);
        EXPECT_TRUE(w.quit());
        EXPECT_EQ(user.texts(), (QStringList{notice, startTexts.caption(37)}));
    }
}

TEST_F(MainWindowTest, AStartPutsBackTheCatalogueOfAnUpdateThatWasStopped)
{
    // The new catalogue is in movies.txt, the old one waits in movies.tmp, and a downloaded
    // archive lies beside them. This is what an update stopped halfway leaves behind.
    const QByteArray old = "HEADER\r\nANCIEN\r\n";
    tmp.write(u"movies.txt"_s, "HEADER\r\nNOUVEAU\r\n");
    tmp.write(u"movies.tmp"_s, old);
    tmp.write(u"movies.zip"_s, "PK");
    tmp.write(u"movies/movies.txt"_s, "HEADER\r\nNOUVEAU\r\n");
    start();
    // The start puts the old catalogue back into movies.txt.
    EXPECT_EQ(tmp.read(u"movies.txt"_s), old);
    for (const QString& scratch : {u"movies.tmp"_s, u"movies.zip"_s}) {
        EXPECT_FALSE(QFileInfo::exists(tmp.path(scratch))) << scratch.toStdString();
    }
    // An update never writes into movies/: a file of that name there is the user's own.
    EXPECT_TRUE(QFileInfo::exists(tmp.path(u"movies/movies.txt"_s)));
    // The recovery happens without a word to the user.
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(MainWindowTest, EveryFormatIsOfferedInTheColumnAndTheBarInEachLanguage)
{
    start();
    window->clickEntry(FrmMain::Jaquette);
    const auto options = window->formatBar()->findChildren<QRadioButton*>();
    // The bar must have exactly one radio option per cover format.
    ASSERT_EQ(options.size(), static_cast<qsizetype>(kFormatCount));
    const auto buttons = window->formatBar()->findChildren<HoverPictureButton*>();
    // The search starts from the bar's width so that `std::min` finds the leftmost picture button.
    // If there is none, the whole bar counts as free.
    int firstButton = window->formatBar()->width();
    for (HoverPictureButton* b : buttons) {
        firstButton = std::min(firstButton, b->x());
    }
    for (const char* code : {"FR", "GB", "ES", "BE"}) {
        windowTexts->choisirLangue(QString::fromLatin1(code));
        // Clicking the entry again after each language change keeps the format sub-list open while
        // its entries are measured.
        window->clickEntry(FrmMain::Jaquette);
        // The open column: entries in order, none on another, the last one above the flag.
        std::vector<QWidget*> column{window->entry(FrmMain::Jaquette)};
        for (std::size_t f = 0; f < kFormatCount; ++f) {
            column.push_back(window->formatEntry(static_cast<int>(f)));
        }
        for (int i = FrmMain::MovieCovers; i < FrmMain::EntryCount; ++i) {
            column.push_back(window->entry(i));
        }
        for (std::size_t i = 1; i < column.size(); ++i) {
            // No entry begins above the bottom of the entry before it, which catches overlaps that
            // longer captions in some language could cause.
            EXPECT_GE(column[i]->y(), column[i - 1]->geometry().bottom()) << code << " entry " << i;
        }
        // The last entry must end above the language flag.
        EXPECT_LT(column.back()->geometry().bottom(), window->flag()->y()) << code;
        // The bar's options side by side, short of the print button, each named in full.
        for (qsizetype i = 0; i < options.size(); ++i) {
            // Each option must end before the leftmost picture button, so none runs under the
            // print button.
            EXPECT_LE(options[i]->geometry().right(), firstButton)
                << code << " " << options[i]->text().toStdString();
            // An option narrower than its size hint would cut its caption.
            EXPECT_GE(options[i]->width(), options[i]->sizeHint().width()) << code;
            if (i > 0) {
                // Options must stand strictly left to right.
                EXPECT_GT(options[i]->x(), options[i - 1]->geometry().right()) << code;
            }
        }
    }
    // A click on a new format's entry shows that cover, its option in the bar names it.
    windowTexts->choisirLangue(u"GB"_s);
    for (CoverFormat f : {CoverFormat::BluRay, CoverFormat::CD, CoverFormat::Disc}) {
        window->clickFormatEntry(f);
        // Clicking a format entry shows that format's cover.
        EXPECT_EQ(window->coverView()->format(), f);
        EXPECT_TRUE(window->coverView()->isVisible());
    }
    EXPECT_EQ(window->formatEntry(formatIndex(CoverFormat::CD))->text(), u"CD case"_s);
    EXPECT_EQ(window->formatEntry(formatIndex(CoverFormat::Disc))->text(), u"Disc label"_s);
    EXPECT_EQ(options[formatIndex(CoverFormat::BluRay)]->text(), u"Blu-ray"_s);
}

TEST_F(MainWindowTest, NavigationColoursAndThePageMarker)
{
    start();
    window->clickEntry(FrmMain::Jaquette);
    // The current entry is yellow and bold.
    EXPECT_EQ(window->entry(FrmMain::Jaquette)->textColour(), QColor(255, 255, 0));
    EXPECT_TRUE(window->entry(FrmMain::Jaquette)->isBold());
    EXPECT_TRUE(window->formatEntry(0)->isVisible());  // the format sub-list opened
    // `pageMarker()` is followed through the changes of page below: Jaquette, then MovieCovers,
    // then a format option.
    EXPECT_EQ(window->pageMarker(), u"0"_s);

    window->clickFormatEntry(CoverFormat::VHS);
    // Index 1 is VHS's entry, the second in the column order DVD, VHS, VCD-DIVX.
    EXPECT_EQ(window->formatEntry(1)->textColour(), artwork::kLitRed);
    EXPECT_TRUE(window->coverView()->isVisible());
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VHS);
    EXPECT_TRUE(window->formatBar()->isVisible());

    window->clickEntry(FrmMain::MovieCovers);
    // Leaving for MovieCovers closes the format sub-list.
    EXPECT_FALSE(window->formatEntry(0)->isVisible());
    EXPECT_EQ(window->pageMarker(), u"1"_s);
    // A dialog entry gives the page's entry back its colour once it closes.
    closeNextDialog();
    window->clickEntry(FrmMain::Options);
    // Once the dialog closes, the page's entry is yellow again and the dialog's entry is back to
    // white and not bold.
    EXPECT_EQ(window->entry(FrmMain::MovieCovers)->textColour(), QColor(255, 255, 0));
    EXPECT_EQ(window->entry(FrmMain::Options)->textColour(), QColor(Qt::white));
    EXPECT_FALSE(window->entry(FrmMain::Options)->isBold());

    // The format options take the page away: after a dialog nothing comes back.
    window->clickEntry(FrmMain::Jaquette);
    // A format option in the bar leaves no page current, so the format entries are no longer lit.
    window->chooseFormatOption(CoverFormat::DVD);
    EXPECT_EQ(window->pageMarker(), u"99"_s);
    EXPECT_EQ(window->selectedFormatEntry(), -1);
    EXPECT_EQ(window->formatEntry(1)->textColour(), QColor(Qt::white));
    // With no current page, each dialog's entry goes back to normal and none is lit.
    for (int entry : {FrmMain::Movies, FrmMain::Options, FrmMain::APropos}) {
        closeNextDialog();
        window->clickEntry(entry);
        EXPECT_EQ(window->entry(entry)->textColour(), QColor(Qt::white)) << entry;
        EXPECT_FALSE(window->entry(entry)->isBold()) << entry;
    }
    // Once each dialog has closed, no entry is current.
    EXPECT_EQ(window->currentEntry(), -1);

    // Before any page, a dialog leaves "Jaquette" current.
    start();
    closeNextDialog();
    window->clickEntry(FrmMain::Options);
    EXPECT_EQ(window->currentEntry(), static_cast<int>(FrmMain::Jaquette));
}

TEST_F(MainWindowTest, AFilmFromTheFilmsMenuShowsOnTheThreeCovers)
{
    QDir().mkpath(folders.moviesFolder());  // an empty library: no samples
    start();
    // No film: "Modifier ..." and the import of a collection.
    EXPECT_EQ(window->filmsMenu(u"3"_s)->actions().size(), 3);
    FilmRecord r;
    r.title = u"LE MÉPRIS"_s;
    r.year = u"1963"_s;
    // The film is written after the start, and the next menu lists it, so the films menu reads the
    // library each time it is asked for.
    writeFilm(u"LE MÉPRIS"_s, r);
    QMenu* menu = window->filmsMenu(u"Titre"_s);
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[0]->text(), u"Modifier les informations du film"_s);
    EXPECT_EQ(menu->actions()[1]->text(), u"Charger les informations du film"_s);
    // Choosing the first film of the loading submenu fills the cover from that film file, for the
    // field the menu was asked for.
    menu->actions()[1]->menu()->actions().first()->trigger();
    EXPECT_EQ(window->champModifie(), u"Titre"_s);
    // One load fills the year on every cover format.
    for (CoverFormat f : kCoverFormats) {
        EXPECT_EQ(window->covers().texts(f).fields[Year], u"1963"_s);
    }
    EXPECT_EQ(window->covers().document().state().title, u"LE MÉPRIS"_s);
}

TEST_F(MainWindowTest, AFilmFileThatCannotBeReadIsToldAboutAtOnce)
{
    QDir().mkpath(folders.moviesFolder());
    // Resizing makes a file one byte over the limit without writing any content.
    QFile huge(folders.moviesFolder() + u"ENORME.Film"_s);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(kMaxFilmFileBytes + 1));
    huge.close();
    start();
    // The window tells about the unreadable file at once, with the reason given by the loader and
    // a warning icon.
    window->showFilm(u"ENORME"_s);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.texts().last(), u"La fiche film ENORME.Film n'a pas pu être lue : larger than 1 MiB"_s);
    EXPECT_EQ(prompts.shown().back().icon, Prompts::Icon::Warning);
}

TEST_F(MainWindowTest, TheFieldEditorConvertsAppliesAndSaves)
{
    start();
    FilmRecord r;
    r.title = u"EDITION"_s;
    writeFilm(u"EDITION"_s, r);
    window->showFilm(u"EDITION"_s);
    CoverEditor& covers = window->covers();
    {
        // Each editor is built directly on a field, without being run as a dialog. Its scope
        // destroys it before the checks that follow.
        FrmModif editor(folders, store, *windowTexts, prompts, covers, u"6"_s);
        editor.textBox()->setPlainText(u"ligne 1\nligne 2\nligne 3"_s);
        // Applying sends the text to all covers, which store it with `\n` line ends.
        editor.valider();
    }
    for (CoverFormat f : kCoverFormats) {
        EXPECT_EQ(covers.texts(f).fields[Story], u"ligne 1\nligne 2\nligne 3"_s);
    }
    {
        FrmModif editor(folders, store, *windowTexts, prompts, covers, u"6"_s);
        // The editor shows the stored text with `\r\n` line ends, so it converts both ways.
        EXPECT_EQ(editor.editorText(), u"ligne 1\r\nligne 2\r\nligne 3"_s);
        EXPECT_EQ(editor.header()->text(), u" Modification : Histoire"_s);
        EXPECT_EQ(editor.validerButton()->text(), u"  Valider"_s);
    }
    // A new title redraws the four spines.
    const QImage before = covers.spines().vhs;
    {
        FrmModif editor(folders, store, *windowTexts, prompts, covers, u"Titre"_s);
        EXPECT_EQ(editor.header()->text(), u" Modification : Titre du film"_s);
        editor.textBox()->setPlainText(u"NOUVEAU TITRE"_s);
        editor.valider();
    }
    EXPECT_EQ(covers.document().state().title, u"NOUVEAU TITRE"_s);
    EXPECT_NE(covers.spines().vhs, before);
    // Saving asks, then writes the film file under the title.
    prompts.answer(Answer::Yes);
    {
        FrmModif editor(folders, store, *windowTexts, prompts, covers, u"1"_s);
        editor.textBox()->setPlainText(u"Michel Piccoli\nBrigitte Bardot"_s);
        EXPECT_EQ(editor.enregistrer(), SaveOutcome::Saved);
    }
    // The save question names the file by the new title, in capitals, with ".FILM".
    EXPECT_EQ(prompts.texts().last(), u"Voulez vous sauvegarder votre fichier NOUVEAU TITRE.FILM ?"_s);
    const FilmRecord saved = loadFilm(folders, u"NOUVEAU TITRE"_s).record;
    EXPECT_EQ(saved.actors, u"Michel Piccoli\nBrigitte Bardot"_s);
    // The saved film file also holds the story applied by an earlier editor, so saving writes the
    // whole cover state, not only this editor's field.
    EXPECT_EQ(saved.story, u"ligne 1\nligne 2\nligne 3"_s);
}

TEST_F(MainWindowTest, EnglishRewritesTheCaptionsMovesTheFieldsAndSurvivesARestart)
{
    start();
    // The French position of the Directors field is kept to prove the field moves with the
    // language.
    const double frenchField = window->covers().geometry()[CoverFormat::DVD].fields[Directors].left();
    // The chooser's handler is armed before the flag click, which blocks in the chooser.
    whenModal<FrmPays>([](FrmPays& chooser) {
        ASSERT_EQ(chooser.list()->count(), 4);
        // Each also in its own language, for whoever does not read the one shown.
        EXPECT_EQ(chooser.list()->item(0)->text(), u" Version Espagnole – Español"_s);
        EXPECT_EQ(chooser.list()->item(1)->text(), u" Version Française – Français"_s);
        EXPECT_EQ(chooser.list()->item(2)->text(), u" Version Anglaise – English"_s);
        EXPECT_EQ(chooser.list()->item(3)->text(), u" Version Néerlandaise – Nederlands"_s);
        // The chooser opens with the current language selected.
        EXPECT_EQ(chooser.selectedCode(), u"FR"_s);
        // Row 2 is the English line, from the list's order checked above.
        chooser.list()->setCurrentRow(2);
        chooser.validerButton()->click();
    });
    window->clickLanguageFlag();
    EXPECT_EQ(window->languageTag(), u"GB"_s);
    EXPECT_EQ(window->flag()->property("code").toString(), u"GB"_s);
    EXPECT_EQ(store.read(keys::Language), u"GB"_s);
    // The entry's caption comes from the window's texts in the new language.
    EXPECT_EQ(window->entry(FrmMain::Jaquette)->text(), windowTexts->caption(38));
    EXPECT_NE(window->entry(FrmMain::Jaquette)->text(), u"Jaquette"_s);
    const CoverLayout l = window->covers().layout(CoverFormat::DVD);
    EXPECT_NE(l.fields[Directors].left(), frenchField);
    // The field starts 30 units right of its label's right edge. An English label of another
    // length therefore moves the field.
    EXPECT_DOUBLE_EQ(l.fields[Directors].left(), l.labels[Directors].right() + 30);

    // The restart reads GB back from the store.
    start();
    EXPECT_EQ(window->languageTag(), u"GB"_s);
    EXPECT_EQ(window->entry(FrmMain::Aide)->text(), windowTexts->caption(42));
    // Closing the chooser with its close button keeps the language.
    whenModal<FrmPays>([](FrmPays& chooser) { chooser.reject(); });
    window->clickLanguageFlag();
    EXPECT_EQ(window->languageTag(), u"GB"_s);
}

TEST_F(MainWindowTest, QuittingAsksAndKeepsTheTitleBoxes)
{
    start();
    // Index 1 ends up in the store as ExtraTitleBottom. The top one, never set, is stored as
    // false.
    window->covers().document().setExtraTitleShown(1, true);
    prompts.answer(Answer::No);
    // No keeps the window open and visible.
    EXPECT_FALSE(window->quit());
    EXPECT_TRUE(window->isVisible());
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(window->quit());
    // Each of the two quits asked the same question.
    EXPECT_EQ(prompts.texts(),
              (QStringList{u"Voulez vous quitter Pochetto ?"_s, u"Voulez vous quitter Pochetto ?"_s}));
    EXPECT_FALSE(store.readBool(keys::ExtraTitleTop));
    EXPECT_TRUE(store.readBool(keys::ExtraTitleBottom));
}

TEST_F(MainWindowTest, ChangesNotInTheFilmFileAreAskedAboutBeforeTheCoverGoes)
{
    start();
    window->clickEntry(FrmMain::Jaquette);
    window->clickFormatEntry(CoverFormat::DVD);
    const QString film = u"NOSFERATU"_s;
    // The stored bytes are kept to prove that Discard leaves the film file untouched, byte for
    // byte.
    const QByteArray stored = tmp.read(u"movies/NOSFERATU.Film"_s);
    // The helper shows the film and changes field "0" directly, which leaves the cover with
    // unsaved changes.
    auto edited = [&] {
        window->showFilm(film);
        appliquerEdition(window->covers(), parseChamp(u"0"_s), u"Friedrich Wilhelm Murnau"_s);
        EXPECT_TRUE(window->covers().document().hasUnsavedChanges());
    };
    const struct
    {
        const char* what;
        std::function<void()> leave;
    } ways[] = {
        {"another format", [&] { window->clickFormatEntry(CoverFormat::VHS); }},
        {"the cover entry", [&] { window->clickEntry(FrmMain::Jaquette); }},
        {"the web links", [&] { window->clickEntry(FrmMain::Web); }},
        {"another film", [&] { window->showFilm(u"LE VOYAGE DANS LA LUNE"_s); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Each round starts from the DVD cover, so every way of leaving has a cover to leave.
        window->clickEntry(FrmMain::Jaquette);
        window->clickFormatEntry(CoverFormat::DVD);
        // Unchanged, or changed and saved with a new photo: the cover goes without a word.
        window->showFilm(film);
        ASSERT_FALSE(window->covers().document().hasUnsavedChanges());
        // Prompts are counted before leaving, so an unchanged cover is proven to go without any
        // question.
        const std::size_t before = prompts.shown().size();
        way.leave();
        EXPECT_EQ(prompts.shown().size(), before);

        // Changed: Cancel keeps the cover as it is, changes and all.
        window->clickEntry(FrmMain::Jaquette);
        window->clickFormatEntry(CoverFormat::DVD);
        edited();
        // Cancel is queued, and leaving must ask exactly one question, offering Save, Discard and
        // Cancel.
        prompts.answer(Answer::Cancel);
        way.leave();
        ASSERT_EQ(prompts.shown().size(), before + 1);
        EXPECT_EQ(prompts.shown().back().buttons, Prompts::Buttons::SaveDiscardCancel);
        EXPECT_EQ(prompts.texts().last(),
                  u"La jaquette « NOSFERATU » a des modifications qui ne sont pas enregistrées dans sa fiche "
                  u"film.\nVoulez-vous les enregistrer ?"_s);
        // After Cancel nothing moved: same view, same format, same film, and the edit is still
        // there.
        EXPECT_TRUE(window->coverView()->isVisible());
        EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
        EXPECT_EQ(window->covers().document().state().title, film);
        EXPECT_EQ(window->covers().document().record().directors, u"Friedrich Wilhelm Murnau"_s);

        // Discard lets the cover go and leaves the film file as it was.
        prompts.answer(Answer::No);
        way.leave();
        // After Discard the file still holds the stored bytes and the cover reports no unsaved
        // changes.
        EXPECT_EQ(tmp.read(u"movies/NOSFERATU.Film"_s), stored);
        EXPECT_FALSE(window->covers().document().hasUnsavedChanges());
    }

    // Save writes the film file, then the cover goes.
    window->clickEntry(FrmMain::Jaquette);
    window->clickFormatEntry(CoverFormat::DVD);
    edited();
    // Yes saves first, then the Web page opens as asked.
    prompts.answer(Answer::Yes);
    window->clickEntry(FrmMain::Web);
    EXPECT_EQ(loadFilm(folders, film).record.directors, u"Friedrich Wilhelm Murnau"_s);
    EXPECT_EQ(window->currentEntry(), static_cast<int>(FrmMain::Web));

    // A cover with no title cannot be saved: asked, saving says why and the cover stays.
    window->clickEntry(FrmMain::Jaquette);
    window->clickFormatEntry(CoverFormat::DVD);
    appliquerEdition(window->covers(), parseChamp(u"6"_s), u"Une histoire sans titre"_s);
    prompts.answer(Answer::Yes);
    window->clickEntry(FrmMain::Web);
    // The last two texts are the question for an untitled cover, then the reason saving cannot go
    // ahead. The cover then stays on screen.
    EXPECT_EQ(
        prompts.texts().mid(prompts.texts().size() - 2),
        (QStringList{windowTexts->extra(i18n::Extra::UnsavedChangesUntitled), windowTexts->message(21)}));
    EXPECT_TRUE(window->coverView()->isVisible());

    // Closing asks the same, instead of whether to quit; Cancel keeps the program open.
    prompts.answer(Answer::Cancel);
    EXPECT_FALSE(window->quit());
    EXPECT_TRUE(window->isVisible());
    prompts.answer(Answer::No);
    EXPECT_TRUE(window->quit());
    // The quit question never appeared during these closes.
    EXPECT_FALSE(prompts.texts().contains(windowTexts->caption(37)));
    // Every queued answer was consumed, so no expected question was skipped.
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_F(MainWindowTest, EveryActionHasKeysShownInItsToolTipAndTabReachesTheColumn)
{
    start();
    window->activateWindow();
    // The window is activated by hand so that key clicks reach its shortcuts.
    QApplication::setActiveWindow(window.get());
    // Ctrl+1/2/3 open a format's cover from anywhere.
    window->clickEntry(FrmMain::Web);
    // Ctrl+2 opens the second format from the Web page, makes "Jaquette" current and hides the
    // links page.
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(window->coverView()->isVisible());
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VHS);
    EXPECT_EQ(window->currentEntry(), static_cast<int>(FrmMain::Jaquette));
    EXPECT_FALSE(window->webLinksPage()->isVisible());
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VCD);

    // The empty cover says how to fill it; a cover with a film does not.
    EXPECT_TRUE(window->coverView()->hintLine()->isVisible());
    EXPECT_EQ(window->coverView()->hintLine()->text(), windowTexts->extra(i18n::Extra::CoverHint));
    window->showFilm(u"NOSFERATU"_s);
    EXPECT_FALSE(window->coverView()->hintLine()->isVisible());

    // Ctrl+S saves the shown film, with the save's own question.
    appliquerEdition(window->covers(), parseChamp(u"5"_s), u"Allemagne (Weimar)"_s);
    // Yes is queued for the save question that Ctrl+S asks.
    prompts.answer(Answer::Yes);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts().last(), u"Voulez vous sauvegarder votre fichier NOSFERATU.FILM ?"_s);
    EXPECT_EQ(loadFilm(folders, u"NOSFERATU"_s).record.country, u"Allemagne (Weimar)"_s);
    // After the save the cover reports no unsaved changes.
    EXPECT_FALSE(window->covers().document().hasUnsavedChanges());

    // Ctrl+O offers the library's films.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList films;
        for (QAction* a : menu->actions()) {
            films << a->text();
        }
        EXPECT_TRUE(films.contains(u"NOSFERATU"_s)) << films.join(u", "_s).toStdString();
        menu->close();
    });
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    // Processing events makes sure the timer has run before the test moves on, whether or not the
    // popup blocked.
    QApplication::processEvents();

    // Each tool tip names its keys.
    const auto buttons = window->formatBar()->findChildren<HoverPictureButton*>();
    QStringList tips;
    for (HoverPictureButton* b : buttons) {
        tips << b->toolTip();
    }
    const QString all = tips.join(u'\n');
    // Ctrl+P and Ctrl+E appear literally in the tool tips of the format bar's buttons.
    for (const QString& keys : {u"Ctrl+P"_s, u"Ctrl+E"_s}) {
        EXPECT_TRUE(all.contains(keys)) << all.toStdString();
    }
    // The Shift shortcut is built in the platform's native text, the same form a tool tip uses, so
    // the check holds however the platform writes it.
    EXPECT_TRUE(
        all.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P).toString(QKeySequence::NativeText)))
        << all.toStdString();
    EXPECT_TRUE(window->entry(FrmMain::Aide)->toolTip().endsWith(u"(F1)"_s));
    for (int i = 0; i < static_cast<int>(kFormatCount); ++i) {
        // Each format entry's tool tip ends with Ctrl and its place in the column, from 1.
        EXPECT_TRUE(window->formatEntry(i)->toolTip().endsWith(u"(Ctrl+%1)"_s.arg(i + 1)));
    }

    // Tab goes down the column, the formats after "Jaquette"; Enter and Space act as a click.
    QApplication::setActiveWindow(window.get());
    window->entry(FrmMain::Jaquette)->setFocus(Qt::TabFocusReason);
    QStringList order;
    // Eight Tab presses record the caption of each focused label, and the ASSERT stops the loop if
    // the focus leaves the labels.
    for (int i = 0; i < 8; ++i) {
        auto* focused = qobject_cast<QLabel*>(window->focusWidget());
        ASSERT_NE(focused, nullptr) << order.join(u", "_s).toStdString();
        order << focused->text();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{u"Jaquette"_s, u"DVD"_s, u"VHS"_s, u"VCD-DIVX"_s, u"Blu-ray"_s,
                                  u"Boîtier CD"_s, u"Rondelle"_s, u"MovieCovers"_s}));
    // The mark shows where the keyboard put the focus, not where a click did.
    EXPECT_TRUE(window->entry(FrmMain::Movies)->showsFocusMark());
    // Focus given by a click shows no mark.
    window->entry(FrmMain::Web)->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(window->entry(FrmMain::Web)->showsFocusMark());
    // Return on a format entry and Space on an entry each act as a click.
    QTest::keyClick(window->formatEntry(formatIndex(CoverFormat::DVD)), Qt::Key_Return);
    EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
    QTest::keyClick(window->entry(FrmMain::Web), Qt::Key_Space);
    EXPECT_TRUE(window->webLinksPage()->isVisible());
    // Buttons are reached by Tab too.
    for (HoverPictureButton* b : buttons) {
        // Every picture button takes the focus by Tab.
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);
    }
}

TEST_F(MainWindowTest, TheSamplePhotosPrintSharpOnEveryFormat)
{
    start();
    // Each cover is planned for the PDF printer.
    const PrinterChoice pdf(QString::fromLatin1(kPdfPrinter));
    for (const QString& film : listFilmNames(folders)) {
        window->covers().showFilm(film);
        // The back image is switched on, so the back photo is measured too.
        window->covers().document().setBackImage(true);
        for (CoverFormat f : kCoverFormats) {
            const double dpi =
                lowestPhotoDpi(window->covers(), planCoverPrint(window->covers(), f, store, pdf.current()));
            EXPECT_GE(dpi, kLowDpi) << film.toStdString() << " " << shownName(f).toStdString();
        }
    }
}

// Catches what the program opens with the system's handler.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // The addresses are kept in the order they are opened.
    QList<QUrl> urls;
public slots:
    // `QDesktopServices` calls this slot by the name given to `setUrlHandler`. The class therefore
    // needs `Q_OBJECT`, whose meta-object code comes from the moc file included at the end.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(MainWindowTest, HelpShowsInsideTheProgramInTheInterfaceLanguageWithNoBrowserOfTheSystem)
{
    start();
    // Whatever would go to a program of the system is caught here, and none may be needed.
    OpenedUrls opened;
    // Every file address the program hands to the system arrives here instead, so an empty list at
    // the end proves none was opened outside.
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    // The prompts are counted now, so the help is proven to show without a word to the user.
    const auto said = prompts.shown().size();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(window->currentEntry(), static_cast<int>(FrmMain::Aide));
    EXPECT_FALSE(window->coverView()->isVisible());
    ASSERT_TRUE(window->webLinksPage()->isVisible());
    // The help page holds its own browser, which must exist and be visible.
    Browser* browser = window->webLinksPage()->browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->view()->isVisible());

    // The page of each language, whichever is chosen, and again at once when it changes.
    const struct
    {
        int chooserRow;  // -1: the language of the start
        const char* code;
        const char* heading;
    } languages[] = {
        {-1, "FR", "Les six formats de jaquette"},
        {2, "GB", "The six cover formats"},
        {0, "ES", "Los seis formatos de carátula"},
        {3, "BE", "De zes coverformaten"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.code);
        if (l.chooserRow >= 0) {
            // The row is captured by value because the handler runs after this iteration's scope
            // has moved on.
            whenModal<FrmPays>([row = l.chooserRow](FrmPays& chooser) {
                chooser.list()->setCurrentRow(row);
                chooser.validerButton()->click();
            });
            window->clickLanguageFlag();
        }
        // The test waits for the page to load before reading its address and text; a language
        // change has to reload it.
        ASSERT_TRUE(browser->waitForPage(30000));
        // The page shown is the local help file for the language in force.
        EXPECT_EQ(QUrl(browser->currentAddress()).toLocalFile(),
                  folders.helpPage(QString::fromLatin1(l.code)));
        EXPECT_TRUE(browser->documentText().contains(QString::fromUtf8(l.heading)));
        // Changing the language keeps the help current.
        EXPECT_EQ(window->currentEntry(), static_cast<int>(FrmMain::Aide));
    }
    // The handler is removed before the checks, so later tests go back to the system's handling.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(prompts.shown().size(), said);

    // The help stays the current entry after a dialog, and pointing at it spares its colour.
    closeNextDialog();
    // A dialog leaves the help current.
    window->clickEntry(FrmMain::APropos);
    EXPECT_EQ(window->currentEntry(), static_cast<int>(FrmMain::Aide));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // Pointing at the current entry keeps its yellow.
    QApplication::sendEvent(window->entry(FrmMain::Aide), &enter);
    EXPECT_EQ(window->entry(FrmMain::Aide)->textColour(), QColor(255, 255, 0));
    QApplication::sendEvent(window->entry(FrmMain::Web), &enter);
    // Pointing at another entry lights it red and underlines it.
    EXPECT_EQ(window->entry(FrmMain::Web)->textColour(), artwork::kLitRed);
    EXPECT_TRUE(window->entry(FrmMain::Web)->isUnderlined());
}

TEST_F(MainWindowTest, ThePdfPrinterChosenIsStillChosenAfterARestart)
{
    start();
    // The PDF choice is kept over a restart.
    window->printer().setCurrent(u"PDF"_s);
    start();
    EXPECT_EQ(window->printer().current(), u"PDF"_s);
}

TEST_F(MainWindowTest, WithNoProgramForAFileTheUserIsToldWhereItIs)
{
    // No program is registered for files here, as on a system without a browser or viewer.
    start();
    window->clickFormatEntry(CoverFormat::DVD);
    // With no program registered for files, the export still writes the capture. The last prompt
    // gives its native path so the user can find it.
    window->exportCurrentCover();
    const QString capture = QDir::toNativeSeparators(folders.coverCapture());
    EXPECT_TRUE(QFileInfo(folders.coverCapture()).isFile());
    EXPECT_TRUE(prompts.shown().back().text.contains(capture)) << prompts.shown().back().text.toStdString();

    // With a program for it, nothing is said.
    const auto said = prompts.shown().size();
    OpenedUrls opened;
    // Once a file handler exists, the same export opens the capture through it and says nothing.
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    window->exportCurrentCover();
    QDesktopServices::unsetUrlHandler(u"file"_s);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), folders.coverCapture());
    EXPECT_EQ(prompts.shown().size(), said);
}

// How far a button's indicator changes between its clear and its ticked state: the largest
// difference in grey level inside the indicator.
int tickContrast(QAbstractButton& button, QStyle::SubElement indicator)
{
    // The checked state is saved, so the button leaves the check as it was.
    const bool was = button.isChecked();
    button.setChecked(false);
    const QImage clear = button.grab().toImage();
    button.setChecked(true);
    const QImage ticked = button.grab().toImage();
    button.setChecked(was);
    QStyleOptionButton option;
    option.initFrom(&button);
    // The indicator's rectangle is cut to the grabbed image so every pixel read stays inside it.
    const QRect box = button.style()->subElementRect(indicator, &option, &button) & clear.rect();
    int most = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // The largest grey-level difference is kept. For example, an indicator pixel at 255
            // when clear and 30 when ticked gives 225.
            most = std::max(most, std::abs(qGray(clear.pixel(x, y)) - qGray(ticked.pixel(x, y))));
        }
    }
    return most;
}

TEST_F(MainWindowTest, TickedBoxesAndOptionsArePlainToSee)
{
    start();
    window->clickFormatEntry(CoverFormat::VHS);
    const auto boxes = window->coverView()->findChildren<QCheckBox*>();
    // "Image Verso" three times, "Conserver les cadres", "2 images" twice, "Titre Haut", "Titre Bas".
    ASSERT_EQ(boxes.size(), 8);
    for (QCheckBox* box : boxes) {
        // A tick must change some indicator pixel by more than 120 grey levels.
        EXPECT_GT(tickContrast(*box, QStyle::SE_CheckBoxIndicator), 120) << box->text().toStdString();
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    const auto options = window->formatBar()->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), static_cast<qsizetype>(kFormatCount));
    for (QRadioButton* option : options) {
        EXPECT_GT(tickContrast(*option, QStyle::SE_RadioButtonIndicator), 120)
            << option->text().toStdString();
    }
}

// Dark (outline) and red pixels of a widget drawn over the night-blue backdrop.
std::pair<int, int> darkAndRed(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // The image is filled with the backdrop colour first. Only the widget and its children are
    // then drawn on it, without the background.
    image.fill(QColor(26, 42, 86));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int dark = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as dark below lightness 20, and as red when red is above 200 and
            // green under 60.
            dark += c.lightness() < 20 ? 1 : 0;
            red += c.red() > 200 && c.green() < 60 ? 1 : 0;
        }
    }
    return {dark, red};
}

// Where a label's text lies in the window.
QRect textBox(const QLabel& label, const QWidget& window)
{
    const QRect inLabel =
        QFontMetrics(label.font()).boundingRect(label.contentsRect(), label.alignment(), label.text());
    // Mapping the label's origin to the window moves the rectangle into window coordinates, the
    // same as the backdrop image.
    return inLabel.translated(label.mapTo(&window, QPoint()));
}

TEST_F(MainWindowTest, EveryEntryReadsOnTheBackdropBehindItInEachStateAndLanguage)
{
    start();
    // The backdrop is drawn at the window's size, so window coordinates index it directly.
    const QImage backdrop = artwork::backdrop(window->size());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    for (const char* code : {"FR", "GB", "ES", "BE"}) {
        windowTexts->choisirLangue(QString::fromLatin1(code));
        // The sub-list closed, then open: the entries stand at other heights.
        for (bool open : {false, true}) {
            // MovieCovers closes the sub-list and Jaquette opens it.
            window->clickEntry(open ? FrmMain::Jaquette : FrmMain::MovieCovers);
            std::vector<NavigationEntry*> entries;
            for (int i = 0; i < FrmMain::EntryCount; ++i) {
                entries.push_back(window->entry(i));
            }
            // Format entries are checked only while the sub-list is open.
            for (int f = 0; open && f < static_cast<int>(kFormatCount); ++f) {
                entries.push_back(window->formatEntry(f));
            }
            for (NavigationEntry* e : entries) {
                const bool wasCurrent = e->isCurrent();
                for (int state = 0; state < 3; ++state) {
                    // State 0 is at rest, 1 is under the pointer and 2 is current. Only state 1
                    // gets the enter event; the others get a leave.
                    e->setCurrent(state == 2);
                    QApplication::sendEvent(e, state == 1 ? static_cast<QEvent*>(&enter) : &leave);
                    const QRect box = textBox(*e, *window);
                    ASSERT_FALSE(box.isEmpty());
                    // The text colour is compared with the worst backdrop pixel under the text,
                    // not with an average.
                    EXPECT_GE(test::worstContrast(e->textColour(), backdrop, box), test::kLeastTextContrast)
                        << code << " " << e->text().toStdString() << " state " << state << " "
                        << e->textColour().name().toStdString();
                }
                // The entry is put back as it was, so later entries and states start clean.
                QApplication::sendEvent(e, &leave);
                e->setCurrent(wasCurrent);
            }
        }
    }

    // The format bar's options: white captions on the bar, whose indicator lights up amber on
    // the night-blue box under the pointer.
    window->clickFormatEntry(CoverFormat::DVD);
    const QImage bar = artwork::topBar(window->formatBar()->size());
    for (QRadioButton* option : window->formatBar()->findChildren<QRadioButton*>()) {
        QStyleOptionButton look;
        look.initFrom(option);
        // Only the caption's part of each option is measured on the bar's image, moved by the
        // option's position in the bar.
        const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option);
        EXPECT_GE(test::worstContrast(option->palette().color(QPalette::WindowText), bar,
                                      text.translated(option->pos())),
                  test::kLeastTextContrast)
            << option->text().toStdString();
    }
    // The amber indicator must stand out from the night-blue box.
    EXPECT_GE(test::contrastRatio(artwork::kAmber, artwork::kNight), 3.0);
}

TEST_F(MainWindowTest, RedUnderThePointerIsOutlinedOnPictureButtons)
{
    // The print button's caption, on its night-blue face.
    start();
    window->clickEntry(FrmMain::Jaquette);
    window->clickFormatEntry(CoverFormat::DVD);
    HoverPictureButton* print = nullptr;
    for (auto* button : window->formatBar()->findChildren<HoverPictureButton*>()) {
        if (button->text() == windowTexts->caption(44)) {
            print = button;
        }
    }
    ASSERT_NE(print, nullptr);
    // The dark pixels are counted at rest, so the outline added under the pointer can be measured.
    const int darkAtRest = darkAndRed(*print).first;
    print->setHighlighted(true);
    const auto [darkLit, redLit] = darkAndRed(*print);
    EXPECT_GT(redLit, 10);
    // More red than ten pixels shows the caption lit. The dark count must grow by over half the
    // red count, so the red text is outlined.
    EXPECT_GT(darkLit, darkAtRest + redLit / 2);
}

TEST_F(MainWindowTest, TheEditorPastesPlainTextAsTheFieldCanHoldIt)
{
    start();
    // The pasted text holds a `\r\n` line end, a tab, a bell character and a final `\n`.
    const QString pasted = u"Nosferatu,\r\neine\tSymphonie\u0007 des Grauens\n"_s;
    const struct
    {
        const char* champ;
        QString expected;
    } cases[] = {
        {"6", u"typedNosferatu,\neine Symphonie des Grauens\n"_s},  // the story keeps its lines
        {"5", u"typedNosferatu, eine Symphonie des Grauens "_s},    // the country is one line
        {"Titre", u"typedNosferatu, eine Symphonie des Grauens "_s},
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(pasted);
        FrmModif editor(folders, store, *windowTexts, prompts, window->covers(),
                        QString::fromLatin1(c.champ));
        editor.show();
        // The box is emptied so only the typed word and the paste are compared.
        editor.textBox()->clear();
        QTest::keyClicks(editor.textBox(), u"typed"_s);
        QTest::keySequence(editor.textBox(), QKeySequence::Paste);
        EXPECT_EQ(editor.textBox()->toPlainText(), c.expected) << c.champ;
        // The clipboard itself is unchanged; only what was inserted was adjusted.
        EXPECT_EQ(QApplication::clipboard()->text(), pasted);
    }
}

TEST_F(MainWindowTest, TheCoversFieldsAreWorkedWithTheKeyboardAlone)
{
    start();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    // Ctrl+1 opens the DVD cover.
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);  // the DVD cover
    window->showFilm(u"NOSFERATU"_s);
    CoverView* cover = window->coverView();
    ASSERT_TRUE(cover->isVisible());
    // Focus given by Tab puts the cover on its first field.
    cover->setFocus(Qt::TabFocusReason);
    const std::vector<CoverView::Field> fields = cover->keyboardFields();
    QStringList order;
    for (const CoverView::Field& f : fields) {
        order << f.champ;
    }
    // Down the back in reading order (running time and year share a line), then the title.
    EXPECT_EQ(order,
              (QStringList{u"0"_s, u"1"_s, u"4"_s, u"5"_s, u"2"_s, u"3"_s, u"6"_s, u"7"_s, u"Titre"_s}))
        << order.join(u' ').toStdString();
    EXPECT_EQ(cover->focusedField(), 0);
    auto tabTo = [&](const QString& champ) {
        // Back from a dialog the window's focus returns to the cover (the window system's part,
        // which this platform lacks), on the field it was on.
        QApplication::setActiveWindow(window.get());
        cover->setFocus(Qt::ActiveWindowFocusReason);
        // The loop presses Tab or Shift+Tab toward the field's place in the recorded order. The
        // ASSERT stops it if the focus leaves the cover, which would otherwise loop forever.
        const int to = static_cast<int>(order.indexOf(champ));
        while (cover->focusedField() != to) {
            const bool forward = cover->focusedField() < to;
            QTest::keyClick(cover, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            ASSERT_TRUE(cover->hasFocus());
        }
    };

    // Enter opens the editor with the focus in its text; Enter applies a one-line field and closes it.
    tabTo(u"5"_s);
    whenModal<FrmModif>([](FrmModif& editor) {
        EXPECT_EQ(editor.focusWidget(), editor.textBox());
        // End moves to the end of the line, so the typed words are added after the country.
        QTest::keyClick(editor.textBox(), Qt::Key_End);
        QTest::keyClicks(editor.textBox(), u" (Weimar)"_s);
        QTest::keyClick(editor.textBox(), Qt::Key_Return);
        // Return applied the one-line field and closed the editor.
        EXPECT_FALSE(editor.isVisible());
    });
    QTest::keyClick(cover, Qt::Key_Return);
    EXPECT_EQ(window->covers().document().state().info[0][5], u"Allemagne (Weimar)"_s);

    // In the story Enter breaks the line and Ctrl+Enter applies; Tab leaves the box for the buttons.
    tabTo(u"6"_s);
    whenModal<FrmModif>([](FrmModif& editor) {
        // The editor is activated by hand so that its Tab and Shift+Tab move the focus.
        QApplication::setActiveWindow(&editor);
        editor.textBox()->clear();
        QTest::keyClicks(editor.textBox(), u"Wisborg"_s);
        QTest::keyClick(editor.textBox(), Qt::Key_Return);
        QTest::keyClicks(editor.textBox(), u"1838"_s);
        QTest::keyClick(editor.textBox(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), editor.validerButton());
        QTest::keyClick(editor.validerButton(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), editor.textBox());
        // Ctrl+Return applies the story, which keeps the `\n` that Return typed.
        QTest::keyClick(editor.textBox(), Qt::Key_Return, Qt::ControlModifier);
    });
    // Space on the cover opens the editor just as Return does.
    QTest::keyClick(cover, Qt::Key_Space);
    EXPECT_EQ(window->covers().document().state().info[0][6], u"Wisborg\n1838"_s);

    // Esc closes the editor and leaves the field as it was.
    whenModal<FrmModif>([](FrmModif& editor) {
        QTest::keyClicks(editor.textBox(), u"lost"_s);
        // Escape closes without applying, so "lost" never reaches the field.
        QTest::keyClick(editor.textBox(), Qt::Key_Escape);
    });
    QTest::keyClick(cover, Qt::Key_Return);
    EXPECT_EQ(window->covers().document().state().info[0][6], u"Wisborg\n1838"_s);

    // Menu and Shift+F10 open the field's menu.
    QSignalSpy menus(cover, &CoverView::fieldMenuRequested);
    // Each timer closes the popup its key opens, whether the popup blocks the key click or not.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    QTest::keyClick(cover, Qt::Key_Menu);
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    QTest::keyClick(cover, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.size(), 2);
    // The menu was asked for the story field, the one the focus was left on.
    EXPECT_EQ(menus[0][0].toString(), u"6"_s);

    // Past the title, Tab leaves the cover for the next control: the "Image Verso" box among them.
    tabTo(u"Titre"_s);
    QTest::keyClick(cover, Qt::Key_Tab);
    EXPECT_FALSE(cover->hasFocus());
    QStringList reached;
    // The search is capped at forty Tabs in case the focus never comes back to the cover.
    for (int i = 0; i < 40 && !cover->hasFocus(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (auto* box = qobject_cast<QCheckBox*>(focused)) {
            reached << box->text();
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.contains(windowTexts->caption(45))) << reached.join(u", "_s).toStdString();
}

TEST_F(MainWindowTest, DialogsOpenCentredAndWhereTheyWereLeft)
{
    start();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    {
        FrmModif editor(folders, store, *windowTexts, prompts, window->covers(), u"0"_s);
        // Integer halving can round one pixel either way, hence the tolerance.
        EXPECT_NEAR(editor.x(), (screen.width() - editor.width()) / 2, 1);
        EXPECT_NEAR(editor.y(), (screen.height() - editor.height()) / 2, 1);
        editor.show();
        // Dragged by its header (no window manager here: the dialog moves itself).
        QTest::mousePress(editor.header(), Qt::LeftButton, {}, QPoint(20, 5));
        // The move carries the left button held and a global point that is off by (-50, 40) from
        // the press.
        QMouseEvent drag(QEvent::MouseMove, QPointF(20, 5), editor.header()->mapToGlobal(QPointF(-30, 45)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.header(), &drag);
        QTest::mouseRelease(editor.header(), Qt::LeftButton, {}, QPoint(-30, 45));
    }
    // The position saved when the editor closed is read from the store, with -1 as the value when
    // nothing was saved.
    const QPointF saved(store.readDouble(u"Settings"_s, u"ModifLeft"_s, -1),
                        store.readDouble(u"Settings"_s, u"ModifTop"_s, -1));
    EXPECT_NE(saved, QPointF(-1, -1));
    FrmModif again(folders, store, *windowTexts, prompts, window->covers(), u"0"_s);
    // A new editor opens at the saved place, compared in the stored units.
    EXPECT_EQ(pixelsToTwips(again.pos()), saved);
}

TEST_F(MainWindowTest, TheOptionsEntryOpensTheDialogWhichComesBackWithTheWindow)
{
    start();
    // The stored page is read by the dialog when it opens.
    store.writeInt(keys::OptionsPage, Options::PrinterAndProxy);
    QSize size;
    int page = -1;
    whenModal<Options>([&](Options& options) {
        size = options.size();
        page = options.currentPage();
        // Minimising is done inside the dialog's handler, while the dialog is still modal.
        options.minimise();
    });
    window->clickEntry(FrmMain::Options);
    EXPECT_EQ(size, QSize(9555 / 15, 6570 / 15));
    EXPECT_EQ(page, static_cast<int>(Options::PrinterAndProxy));
    // Minimising the dialog took the window down with it; restoring it reopens the dialog.
    EXPECT_TRUE(window->optionsMinimised());
    EXPECT_TRUE(window->isMinimized());
    bool reopened = false;
    QTimer watch;
    // A repeating timer watches for the reopened dialog, which appears inside `showNormal()`'s
    // events.
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* options = qobject_cast<Options*>(QApplication::activeModalWidget())) {
            reopened = true;
            options->reject();
        }
    });
    watch.start();
    window->showNormal();
    // `qWaitFor` processes events until the dialog has been seen and rejected, or until it gives
    // up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened; }));
    EXPECT_FALSE(window->optionsMinimised());
}

TEST_F(MainWindowTest, AboutBoxPictureAndLinkOpenTheSameSiteAndTheFramesCycle)
{
    start();
    AboutBox about(store, *windowTexts, prompts, window.get());
    about.show();
    EXPECT_EQ(about.header()->text(), u" A Propos de Pochetto"_s);
    // It says which version this is, as --version does.
    QStringList shown;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        shown << label->text();
    }
    EXPECT_TRUE(shown.contains(u"Version "_s + QStringLiteral(POCHETTO_VERSION)))
        << shown.join(u'|').toStdString();
    // And its licence, on a line of its own that covers nothing else of the box.
    const QString licence = windowTexts->extra(i18n::Extra::AboutLicence).arg(u"GPL-3.0-or-later"_s);
    const QLabel* licenceLine = nullptr;
    // Only the box's direct children are searched, so the line's geometry is in the box's
    // coordinates.
    for (QLabel* label : about.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->text() == licence) {
            licenceLine = label;
        }
    }
    ASSERT_NE(licenceLine, nullptr) << shown.join(u'|').toStdString();
    // The licence line lies inside the box, its text fits its width, and no other visible child
    // overlaps it.
    EXPECT_TRUE(about.rect().contains(licenceLine->geometry()));
    EXPECT_LE(licenceLine->fontMetrics().horizontalAdvance(licence), licenceLine->width());
    for (const QWidget* other : about.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != licenceLine && other->isVisibleTo(&about)) {
            EXPECT_FALSE(other->geometry().intersects(licenceLine->geometry()))
                << other->metaObject()->className();
        }
    }
    OpenedUrls opened;
    // Both clicks reach this handler instead of a browser.
    QDesktopServices::setUrlHandler(u"https"_s, &opened, "open");
    QTest::mouseClick(about.picture(), Qt::LeftButton);
    QTest::mouseClick(about.link(), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    ASSERT_EQ(opened.urls.size(), 2);
    // The picture and the link open the same address, the product site from the store.
    EXPECT_EQ(opened.urls[0], opened.urls[1]);
    EXPECT_EQ(opened.urls[0].toString(), store.read(keys::SiteProduct));
    // The link reads on its white at rest and under the pointer.
    for (QEvent::Type type : {QEvent::Leave, QEvent::Enter}) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(about.link(), type == QEvent::Enter ? static_cast<QEvent*>(&enter) : &leave);
        // Polishing applies any style change the event made before the palette is read.
        about.link()->ensurePolished();
        EXPECT_GE(test::contrastRatio(about.link()->palette().color(QPalette::WindowText), Qt::white),
                  test::kLeastTextContrast)
            << type;
    }
    // 1, 2, ..., n, 1, ...
    EXPECT_EQ(about.animationPosition(), 1);
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        about.nextFrame();
        seen.push_back(about.animationPosition());
    }
    EXPECT_EQ(seen[0], 2);
    // The first step goes from 1 to 2, and 1 appears again within twelve steps, so the frames
    // cycle.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
}

TEST_F(MainWindowTest, WebLinksOpenOrSayWhyTheyCannot)
{
    // Only http and https addresses with a host count. Blanks around the address are allowed; an
    // address with no scheme, with no host, or with another scheme does not count.
    const std::pair<const char*, bool> addresses[] = {
        {"https://www.pochetto.org", true},   {"http://127.0.0.1:8080/textures", true},
        {" https://www.pochetto.org ", true}, {"", false},
        {"www.pochetto.org", false},          {"https://", false},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false},
    };
    for (const auto& [address, web] : addresses) {
        EXPECT_EQ(isWebAddress(QString::fromLatin1(address)), web) << address;
    }

    start();
    const QString product = store.read(keys::SiteProduct);
    {
        // No browser takes web addresses here: the user is told the address instead.
        AboutBox about(store, *windowTexts, prompts, window.get());
        EXPECT_TRUE(about.link()->isEnabled());
        // With no browser for https, the click tells the address with a warning icon.
        QTest::mouseClick(about.link(), Qt::LeftButton);
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().back().text,
                  windowTexts->extra(i18n::Extra::CannotOpenAddress).arg(product));
        EXPECT_EQ(prompts.shown().back().icon, Prompts::Icon::Warning);
        EXPECT_TRUE(prompts.shown().back().text.contains(u"https://www.pochetto.org"_s));
    }
    // Without a web address the link is disabled, and the link and the picture say why.
    store.write(keys::SiteProduct, u"pochetto"_s);
    store.write(keys::SiteMaker, QString());
    start();
    const auto said = prompts.shown().size();
    {
        AboutBox about(store, *windowTexts, prompts, window.get());
        const QString why = noWebAddressTip(keys::SiteProduct, *windowTexts);
        EXPECT_TRUE(why.contains(u"Sites / Product"_s));
        EXPECT_FALSE(about.link()->isEnabled());
        EXPECT_EQ(about.link()->toolTip(), why);
        EXPECT_EQ(about.picture()->toolTip(), why);
        // Clicking the picture of a disabled link says nothing.
        QTest::mouseClick(about.picture(), Qt::LeftButton);
    }
    // The window's logo explains the missing maker address the same way.
    EXPECT_EQ(window->logo()->toolTip(), noWebAddressTip(keys::SiteMaker, *windowTexts));
    QTest::mouseClick(window->logo(), Qt::LeftButton);
    EXPECT_EQ(prompts.shown().size(), said);
}

TEST_F(MainWindowTest, DoubleClickingTheHeadingCyclesTheBackdrop)
{
    start();
    // Each double click moves the backdrop mode on and stores it, wrapping from 2 back to 0.
    for (int expected : {1, 2, 0}) {
        window->cycleBackdropMode();
        EXPECT_EQ(store.backdropMode(), expected);
    }
}

// A drag of one local file onto `target` at `pos`, dropped when the target takes it.
bool dropOn(QWidget* target, QPoint pos, const QString& file)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // Each step stops if the target refuses it, just as a real drag ends at the first refusal.
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    // The drop reports whether the target took the file.
    return drop.isAccepted();
}

TEST_F(MainWindowTest, DroppingAPictureAFilmAndAnArchive)
{
    QDir().mkpath(folders.moviesFolder());
    FilmRecord r;
    r.title = u"GLISSE"_s;
    writeFilm(u"GLISSE"_s, r);
    start();
    window->showFilm(u"GLISSE"_s);
    CoverView* view = window->coverView();
    view->show();
    // The layout is in twips, so the centre of a frame is divided by the twips per pixel to get
    // the point to drop on.
    const auto centre = [&](const QRectF& twips) { return (twips.center() / kTwipsPerPixel).toPoint(); };
    const CoverLayout dvd = window->covers().layout(CoverFormat::DVD);

    // A picture on the front frame: as if chosen there, the film file saved with it.
    const QString photo = picture(u"elsewhere/drop.jpg"_s, {300, 450}, Qt::green);
    EXPECT_TRUE(dropOn(view, centre(dvd.front), photo));
    EXPECT_EQ(window->covers().document().state().frontPhoto, photo);
    // Dropping on the front frame also saves the film file with the new photo.
    EXPECT_EQ(loadFilm(folders, u"GLISSE"_s).record.frontPhoto, photo);
    // Not over a frame, or not a picture: refused, nothing changed.
    EXPECT_FALSE(dropOn(view, centre(dvd.fields[Story]), picture(u"elsewhere/other.jpg"_s, {10, 10})));
    tmp.write(u"elsewhere/notes.txt"_s, "not a picture");
    EXPECT_FALSE(dropOn(view, centre(dvd.front), tmp.path(u"elsewhere/notes.txt"_s)));
    EXPECT_EQ(window->covers().document().state().frontPhoto, photo);

    // A film file of the library shows that film; one from elsewhere is imported first.
    FilmRecord other;
    other.title = u"AUTRE"_s;
    writeFilm(u"AUTRE"_s, other);
    // A film file of the library is shown as it is; the lower-case extension is accepted.
    EXPECT_TRUE(dropOn(view, centre(dvd.back), folders.moviesFolder() + u"AUTRE.film"_s));
    EXPECT_EQ(window->covers().document().state().title, u"AUTRE"_s);
    tmp.write(u"elsewhere/VENU.film"_s, "VENU D'AILLEURS\r\n");
    EXPECT_TRUE(dropOn(view, centre(dvd.back), tmp.path(u"elsewhere/VENU.film"_s)));
    // The film file from outside is first copied into the library, then shown with the title
    // written in it.
    EXPECT_TRUE(QFileInfo::exists(folders.moviesFolder() + u"VENU.film"_s));
    EXPECT_EQ(window->covers().document().state().title, u"VENU D'AILLEURS"_s);

    // An archive anywhere on the window, the cover included, is imported as the archive import does.
    const QString zip =
        test::makeZip(tmp.path(u"elsewhere/ZIPPE.zip"_s),
                      {test::zipFile("ZIPPE.film", "Zippé\r\n"), test::zipFile("ZIPPE.JPG", "J")});
    EXPECT_TRUE(dropOn(view, centre(dvd.front), zip));
    EXPECT_TRUE(QFileInfo::exists(folders.moviesFolder() + u"ZIPPE.film"_s));
    const QString second =
        test::makeZip(tmp.path(u"elsewhere/SECOND.zip"_s),
                      {test::zipFile("SECOND.film", "Second\r\n"), test::zipFile("SECOND.JPG", "J")});
    // An archive dropped on the window itself, away from the cover, is imported too.
    EXPECT_TRUE(dropOn(window.get(), QPoint(20, 20), second));
    EXPECT_TRUE(QFileInfo::exists(folders.moviesFolder() + u"SECOND.film"_s));
    // The archive's picture goes into the covers folder.
    EXPECT_TRUE(QFileInfo::exists(folders.coversFolder() + u"ZIPPE.JPG"_s));
}

TEST_F(MainWindowTest, ACollectionFromTheFilmMenuOrDroppedIsImportedAndItsFirstFilmShown)
{
    start();
    const QString gcs =
        tmp.write(u"elsewhere/films.gcs"_s,
                  "<?xml version=\"1.0\"?><collection type=\"GCfilms\"><item title=\"Parade\" "
                  "director=\"Jacques Tati\"/></collection>");
    QAction* import = window->filmsMenu(u"Titre"_s)->actions().last();
    EXPECT_EQ(import->text(), u"Importer une collection (Tellico, GCstar, Griffith, CSV)..."_s);
    // The file the chooser will give is queued before the menu action asks for it.
    prompts.pickFile(gcs);
    import->trigger();
    // The import reports its source and the number of films, then shows the first film.
    EXPECT_EQ(prompts.texts().last(), u"Films importés depuis %1 : 1."_s.arg(gcs));
    EXPECT_EQ(window->covers().document().state().title, u"Parade"_s);

    // As a spreadsheet saves it on Windows.
    const QString csv = tmp.write(
        u"elsewhere/liste.csv"_s,
        toCp1252(u"Titre;Année;Réalisateur\nPlaytime;1967;Jacques Tati\nMon oncle;1958;Jacques Tati\n"_s));
    EXPECT_TRUE(dropOn(window.get(), QPoint(20, 20), csv));
    EXPECT_EQ(prompts.texts().last(), u"Films importés depuis %1 : 2."_s.arg(csv));
    EXPECT_EQ(window->covers().document().state().title, u"Playtime"_s);
    // Every row becomes a film file, not only the one shown.
    EXPECT_EQ(loadFilm(folders, u"Mon oncle"_s).record.directors, u"Jacques Tati"_s);
    // Other files are still refused by the window.
    EXPECT_FALSE(dropOn(window.get(), QPoint(20, 20), tmp.write(u"elsewhere/notes.txt"_s, "x")));
}

}  // namespace

#include "main_window_test.moc"
