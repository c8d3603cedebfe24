// The catalogue page inside the main window: lists, search, the pop-up menus and what they lead
// to on the covers, and the cover arrows stepping through the downloaded films.
#include "catalogue/catalogue_page.h"
#include "core/bundled_resources.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/sites.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "cover/cover_view.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_zip.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Base fixture that builds the main window only when a test calls openPage, so each subclass can
// first set up the folder and the store.
class CataloguePageTest : public test::ProgramFixture
{
protected:
    // The window, opened on the catalogue page.
    void openPage()
    {
        // Texts and window are built from the store as it stands now, so settings written before
        // openPage take effect from the start.
        windowTexts = std::make_unique<i18n::Traduction>(catalogueDomain(store), catalogueSite(store));
        window = std::make_unique<FrmMain>(folders, store, *windowTexts, prompts);
        EXPECT_TRUE(window->startUp(QSizeF(12000, 9000), QLocale::c()));
        window->show();
        // The catalogue entry of the column brings up the catalogue page.
        window->clickEntry(FrmMain::MovieCovers);
    }

    CataloguePage& page() { return *window->cataloguePage(); }
    // Scans the list in order and returns the first row whose text matches exactly, or -1 when
    // none does; tests use -1 to check that a film is gone.
    int rowOf(int list, const QString& text)
    {
        const CatalogueModel& m = page().lists().list(list);
        for (int row = 0; row < m.size(); ++row) {
            if (m.at(row).text == text) {
                return row;
            }
        }
        return -1;
    }
    // A right click on an entry, the menu entry `action` chosen, then what follows the menu.
    void choose(int list, const QString& text, int action)
    {
        // Stands in for a right click: menuFor gives the menu the page would pop up for that row,
        // an action is triggered by its position, then afterMenu runs what follows the menu.
        QMenu* menu = page().menuFor(list, rowOf(list, text));
        ASSERT_NE(menu, nullptr);
        // The index counts every entry of the menu in order, so the numbers the tests pass depend
        // on that menu's layout.
        menu->actions().at(action)->trigger();
        page().afterMenu(list);
    }
    bool arrows(bool previous, bool next) const
    {
        // True only when both arrows match exactly, e.g. arrows(false, true) needs previous hidden
        // and next shown.
        return window->previousButton()->isVisible() == previous && window->nextButton()->isVisible() == next;
    }

    test::ScriptedPrompts prompts;
    std::unique_ptr<i18n::Traduction> windowTexts;
    std::unique_ptr<FrmMain> window;
};

class CatalogueWindowTest : public CataloguePageTest
{
protected:
    CatalogueWindowTest()
    {
        // Resources come before the catalogue file and before opening, so the page loads the
        // sample films and this list together.
        installBundledResources(folders);  // the three sample films
        // Comes after the header line: four titles, CRLF-separated, written in CP1252, so the full
        // list counts four films.
        tmp.write(u"movies.txt"_s,
                  toCp1252(u"MOVIECOVERS\r\nCABINET DU DOCTEUR CALIGARI (LE)\r\nMETROPOLIS\r\n"
                           u"NOSFERATU\r\nVOYAGE DANS LA LUNE (LE)\r\n"_s));
        openPage();
    }
};

// A first visit: no catalogue file, and no film yet.
class EmptyCatalogueTest : public CataloguePageTest
{
protected:
    // Button 0 is the update and buttons 1 and 2 the two imports, which are checked to show or
    // hide together.
    bool offers(bool update, bool imports) const
    {
        return window->cataloguePage()->emptyButton(0)->isVisible() == update &&
               window->cataloguePage()->emptyButton(1)->isVisible() == imports &&
               window->cataloguePage()->emptyButton(2)->isVisible() == imports;
    }
};

TEST_F(CatalogueWindowTest, OpeningThePageLoadsTheListsOnce)
{
    EXPECT_TRUE(page().isVisible());
    EXPECT_TRUE(page().view(0)->isVisible());
    EXPECT_FALSE(page().view(1)->isVisible());
    // List 0 is the full catalogue from the file; list 1, the downloaded films, holds the three
    // sample films.
    EXPECT_EQ(page().lists().list(0).size(), 4);
    EXPECT_EQ(page().lists().list(1).size(), 3);
    // The title says the lists are loading only while they load.
    EXPECT_EQ(window->windowTitle(), u" Pochetto"_s);
    // Choosing the second list swaps which view shows.
    page().listOption(1)->click();
    EXPECT_TRUE(page().view(1)->isVisible());
    EXPECT_FALSE(page().view(0)->isVisible());

    // Searching, with the Enter key, in the list chosen.
    page().searchBox()->setText(u" caligari "_s);
    // The padded lower-case text still finds the upper-case title, and the results go to list 2,
    // whose view takes over from list 1.
    QTest::keyClick(page().searchBox(), Qt::Key_Return);
    EXPECT_TRUE(page().view(2)->isVisible());
    EXPECT_FALSE(page().view(1)->isVisible());
    ASSERT_EQ(page().lists().list(2).size(), 1);
    EXPECT_EQ(page().lists().list(2).at(0).text, u"CABINET DU DOCTEUR CALIGARI (LE)"_s);
    page().listOption(0)->click();
    // Searching the full list for "o" finds all four titles, each of which contains an O.
    page().searchBox()->setText(u"o"_s);
    page().searchButton()->click();
    EXPECT_EQ(page().lists().list(2).size(), 4);
    // The progress bar is hidden once loading is over.
    EXPECT_FALSE(window->findChild<QProgressBar*>()->isVisible());
}

TEST_F(CatalogueWindowTest, MenusShowTheFilmAndTheArrowsFollowIt)
{
    // METROPOLIS is not among the downloaded films, so it gets the download menu; NOSFERATU is, so
    // it gets the menu of choices.
    EXPECT_EQ(page().menuFor(0, rowOf(0, u"METROPOLIS"_s)), page().telecMenu());
    EXPECT_EQ(page().menuFor(0, rowOf(0, u"NOSFERATU"_s)), page().choixMenu());
    EXPECT_EQ(page().menuFor(1, 0), page().choixMenu());
    EXPECT_EQ(page().telecMenu()->actions().at(0)->text(), u"Télécharger une fiche de www.moviecovers.com"_s);

    choose(0, u"NOSFERATU"_s, 1);  // "Voir la jaquette format VHS"
    EXPECT_FALSE(page().isVisible());
    // The catalogue's entry is lit no more once the cover shows.
    EXPECT_FALSE(window->entry(FrmMain::MovieCovers)->isCurrent());
    EXPECT_TRUE(window->formatBar()->isVisible());
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VHS);
    EXPECT_EQ(window->covers().document().state().title, u"NOSFERATU"_s);
    // NOSFERATU is the middle one of the three downloaded films, so both arrows show.
    EXPECT_TRUE(arrows(true, true));

    window->clickEntry(FrmMain::MovieCovers);
    choose(0, u"CABINET DU DOCTEUR CALIGARI (LE)"_s, 0);  // the first downloaded film, on the DVD cover
    EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
    // The cover takes its title from the film's record, which reads differently from the catalogue
    // line.
    EXPECT_EQ(window->covers().document().state().title, u"LE CABINET DU DOCTEUR CALIGARI"_s);
    // The first downloaded film has nothing before it, so only the next arrow shows.
    EXPECT_TRUE(arrows(false, true));

    window->nextButton()->click();
    EXPECT_EQ(window->covers().document().state().title, u"NOSFERATU"_s);
    // Stepping keeps the format that was chosen.
    EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
    EXPECT_TRUE(arrows(true, true));
    window->nextButton()->click();
    EXPECT_EQ(window->covers().document().state().title, u"LE VOYAGE DANS LA LUNE"_s);
    // The last film hides the next arrow; two steps back return to the first.
    EXPECT_TRUE(arrows(true, false));
    window->previousButton()->click();
    window->previousButton()->click();
    EXPECT_TRUE(arrows(false, true));

    // The last downloaded film, from the search results.
    window->clickEntry(FrmMain::MovieCovers);
    page().searchBox()->setText(u"lune"_s);
    // rechercher searches directly, without the button.
    page().rechercher();
    // In the results list, action 2 shows the film on the VCD cover, and the arrows still follow
    // its place among the downloaded films.
    choose(2, u"VOYAGE DANS LA LUNE (LE)"_s, 2);
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VCD);
    EXPECT_TRUE(arrows(true, false));

    // A format from the column starts an empty cover: the bar shows that format, and no arrows.
    window->clickFormatEntry(CoverFormat::VHS);
    EXPECT_EQ(window->covers().document().state().title, QString());
    EXPECT_EQ(window->chosenFormat(), CoverFormat::VHS);
    EXPECT_TRUE(arrows(false, false));
}

TEST_F(CatalogueWindowTest, TheKeyboardOpensAnEntrysMenuAndDoesItsMainAction)
{
    // Tab focus puts the keyboard on the list before its current row is set.
    QListView* list = page().view(0);
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(rowOf(0, u"METROPOLIS"_s), 0));
    // Menu and Shift+F10: the entry's menu, at the entry.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QMenu* shown = nullptr;
        // Queued before the key: it fires while the menu is up, records the active pop-up and
        // closes it so the key click returns.
        QTimer::singleShot(0, [&shown] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown) {
                shown->close();
            }
        });
        QTest::keyClick(list, key, modifiers);
        // The key's code goes into the failure message to tell the two cases apart.
        EXPECT_EQ(shown, page().telecMenu()) << key;
    }
    // Enter on a film already here shows it on the DVD cover.
    QTest::keyClick(list, Qt::Key_Down);
    // Down moves from METROPOLIS to the next row, NOSFERATU, a downloaded film.
    ASSERT_EQ(list->currentIndex().row(), rowOf(0, u"NOSFERATU"_s));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(page().isVisible());
    EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
    EXPECT_EQ(window->covers().document().state().title, u"NOSFERATU"_s);
    // Every list has a name a screen reader can say.
    for (int which = 0; which < 3; ++which) {
        // Each of the three views must carry an accessible name.
        EXPECT_FALSE(page().view(which)->accessibleName().isEmpty()) << which;
    }
}

TEST_F(CatalogueWindowTest, DeletingAFilmFromItsMenu)
{
    // The Yes is queued first, as deleting asks a question and an unscripted question fails the
    // test.
    prompts.answer(Prompts::Answer::Yes);
    choose(0, u"NOSFERATU"_s, 4);  // "Supprimer une fiche"
    EXPECT_EQ(prompts.texts().last(), u"Voulez vous vraiment supprimer la fiche film : NOSFERATU ?"_s);
    // The film file is gone from the movies folder, and the film is gone from both lists: the
    // downloaded list falls from 3 to 2.
    EXPECT_FALSE(QFileInfo::exists(folders.moviesFolder() + u"NOSFERATU.film"_s));
    EXPECT_EQ(rowOf(0, u"NOSFERATU"_s), -1);
    EXPECT_EQ(page().lists().list(1).size(), 2);
    // The page stays after a deletion.
    EXPECT_TRUE(page().isVisible());
}

TEST_F(CatalogueWindowTest, AnEmptySearchSaysWhatWasLookedFor)
{
    EXPECT_FALSE(page().emptyPanel()->isVisible());
    page().searchBox()->setText(u" zorro "_s);
    page().rechercher();
    ASSERT_TRUE(page().emptyPanel()->isVisible());
    // The message quotes the search text trimmed of its spaces.
    EXPECT_EQ(page().emptyTitle()->text(), u"Aucun film ne contient « zorro »."_s);
    EXPECT_FALSE(page().emptyHint()->isVisible());
    // An empty search offers neither the hint nor the update and import buttons.
    EXPECT_FALSE(page().emptyButton(0)->isVisible() || page().emptyButton(1)->isVisible());
    page().searchBox()->setText(u"lune"_s);
    page().rechercher();
    // A search that finds films hides the panel again.
    EXPECT_FALSE(page().emptyPanel()->isVisible());
}

TEST_F(EmptyCatalogueTest, WithoutACatalogueThePageSaysSoAndOffersTheUpdateAndTheImports)
{
    // This fixture writes neither resources nor a catalogue, so the page opens with nothing at
    // all.
    openPage();
    ASSERT_TRUE(page().emptyPanel()->isVisible());
    EXPECT_EQ(page().emptyTitle()->text(),
              u"La liste des films de www.moviecovers.com n'a pas encore été téléchargée."_s);
    EXPECT_TRUE(page().emptyHint()->isVisible());
    EXPECT_TRUE(offers(true, true));
    EXPECT_EQ(page().emptyButton(0)->text(), u"Télécharger la liste"_s);
    EXPECT_EQ(page().emptyButton(1)->text(), u"Importer un fichier ZIP..."_s);
    EXPECT_EQ(page().emptyButton(2)->text(), u"Importer un fichier FILM..."_s);
    // The whole panel within the lists, at 800 x 600.
    EXPECT_TRUE(page().view(0)->geometry().contains(page().emptyPanel()->geometry()));
    // The downloaded list is empty too and offers the same buttons.
    page().listOption(1)->click();
    EXPECT_TRUE(page().emptyPanel()->isVisible());
    EXPECT_TRUE(offers(true, true));

    // A right click in the empty list offers the imports too.
    QString menuShown;
    // Queued before the right click, it collects each menu entry's text followed by | and closes
    // the menu.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                menuShown += action->text() + u'|';
            }
            menu->close();
        }
    });
    // (40, 40) is a point in the empty downloaded list's viewport.
    QTest::mouseClick(page().view(1)->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_EQ(menuShown, u"Récupérer un fichier ZIP de www.moviecovers.com (hors connexion)|"
                         u"Importer un fichier FILM|"
                         u"Importer une collection (Tellico, GCstar, Griffith, CSV)...|"_s);

    // The update from the panel, from a service that answers: the lists take its place.
    test::LoopbackServer server;
    const QString list = tmp.path(u"list.zip"_s);
    // A one-film catalogue in a member kept uncompressed, padded with 400 spaces, served as the
    // update's ZIP.
    test::makeZip(list,
                  {test::zipFile("movies.txt",
                                 QByteArray("MOVIECOVERS\r\nMETROPOLIS\r\n") + QByteArray(400, ' '), true)});
    QFile archive(list);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    const std::string bytes = archive.readAll().toStdString();
    server.http().Get("/DATA/movies.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "application/zip");
    });
    server.start();
    // Written after the page has opened, so the update reads the site only when the button is
    // clicked.
    store.write(keys::SiteCatalogue, server.url({}));
    // Back to the full list, since the step before chose the downloaded one.
    page().listOption(0)->click();
    page().emptyButton(0)->click();
    // Exactly one message is shown, giving the count of films in the new list.
    EXPECT_EQ(prompts.texts(), QStringList{u"Liste des films à jour. Films dans la liste : 1."_s})
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(page().lists().list(0).size(), 1);
    EXPECT_FALSE(page().emptyPanel()->isVisible());
    EXPECT_TRUE(page().view(0)->isVisible());
}

TEST_F(EmptyCatalogueTest, AFailedUpdateFromThePanelSaysWhatToTry)
{
    // The catalogue site points at a closed local port, so the update cannot connect.
    store.write(keys::SiteCatalogue, u"http://127.0.0.1:%1"_s.arg(test::closedLoopbackPort()));
    openPage();
    page().emptyButton(0)->click();
    ASSERT_EQ(prompts.texts().size(), 1);
    // Only the start and the end of the message are compared; the part between them is left free.
    EXPECT_TRUE(prompts.texts().first().startsWith(u"La mise à jour de la liste a échoué !!!  \n"_s));
    EXPECT_TRUE(
        prompts.texts().first().endsWith(u"ses réglages dans Options > Divers ... ; puis réessayez."_s))
        << prompts.texts().first().toStdString();
    // After a failure the panel stays, with its offers.
    EXPECT_TRUE(page().emptyPanel()->isVisible());
}

TEST_F(EmptyCatalogueTest, AFilmImportedFromThePanelShowsOnTheCovers)
{
    openPage();
    // Each case names the panel button that imports it, the file picked, and the title the cover
    // must then show.
    const struct
    {
        const char* what;
        int button;
        QString file;
        QString title;
    } cases[] = {
        {"a film file", 2, u"elsewhere/MON FILM.film"_s, u"Mon film"_s},
        {"an archive", 1, u"elsewhere/A%26B.zip"_s, u"A et B"_s},
    };
    FilmRecord mine;
    mine.title = cases[0].title;
    QString error;
    QDir().mkpath(tmp.path(u"elsewhere"_s));
    // The folder is made first, since writeFilmRecord is handed a path inside it.
    ASSERT_TRUE(writeFilmRecord(tmp.path(cases[0].file), mine, &error)) << error.toStdString();
    // An archive with a film member and a picture member; the film member's first line is the
    // title the cover must show.
    test::makeZip(tmp.path(cases[1].file),
                  {test::zipFile("A&B.film", "A et B\r\n"), test::zipFile("A&B.JPG", QByteArray(400, 'J'))});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->clickEntry(FrmMain::MovieCovers);
        ASSERT_TRUE(page().emptyButton(c.button)->isVisible());
        // The file dialog the button opens is answered from this queue.
        prompts.pickFile(tmp.path(c.file));
        page().emptyButton(c.button)->click();
        EXPECT_FALSE(page().isVisible());
        EXPECT_TRUE(window->coverView()->isVisible());
        EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
        EXPECT_EQ(window->covers().document().state().title, c.title);
    }
    // Nothing chosen: the page stays.
    window->clickEntry(FrmMain::MovieCovers);
    // nullopt stands for a cancelled file dialog.
    prompts.pickFile(std::nullopt);
    page().emptyButton(2)->click();
    EXPECT_TRUE(page().isVisible());
}

TEST_F(EmptyCatalogueTest, NoFilmDownloadedYetSaysWhereToRightClick)
{
    // A catalogue of one film, but still no film downloaded.
    tmp.write(u"movies.txt"_s, "MOVIECOVERS\r\nMETROPOLIS\r\n");
    openPage();
    // The full list has a film, so no panel shows there.
    EXPECT_FALSE(page().emptyPanel()->isVisible());
    page().listOption(1)->click();
    ASSERT_TRUE(page().emptyPanel()->isVisible());
    EXPECT_EQ(
        page().emptyTitle()->text(),
        u"Aucun film téléchargé pour l'instant. Dans la « Liste complète », cliquez avec le bouton droit "
        u"sur un film pour le télécharger, ou importez un fichier ZIP ou un fichier FILM."_s);
    // Here the update is not offered, only the two imports.
    EXPECT_TRUE(offers(false, true));
}

}  // namespace
