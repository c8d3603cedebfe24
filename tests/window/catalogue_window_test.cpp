// The catalogue page inside the main window: lists, search, the pop-up menus and what they lead
// to on the covers, and the cover arrows stepping through the downloaded films.
#include "catalogue/catalogue_page.h"
#include "core/bundled_resources.h"
#include "core/cp1252.h"
#include "core/sites.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "cover/cover_view.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

class CatalogueWindowTest : public test::ProgramFixture
{
protected:
    CatalogueWindowTest()
    {
        installBundledResources(folders);  // the three sample films
        tmp.write(u"movies.txt"_s,
                  toCp1252(u"MOVIECOVERS\r\nCABINET DU DOCTEUR CALIGARI (LE)\r\nMETROPOLIS\r\n"
                           u"NOSFERATU\r\nVOYAGE DANS LA LUNE (LE)\r\n"_s));
        windowTexts = std::make_unique<i18n::Traduction>(catalogueDomain(store), catalogueSite(store));
        window = std::make_unique<FrmMain>(folders, store, *windowTexts, prompts);
        EXPECT_TRUE(window->startUp(QSizeF(12000, 9000), QLocale::c()));
        window->show();
        window->clickEntry(FrmMain::MovieCovers);
    }

    CataloguePage& page() { return *window->cataloguePage(); }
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
        QMenu* menu = page().menuFor(list, rowOf(list, text));
        ASSERT_NE(menu, nullptr);
        menu->actions().at(action)->trigger();
        page().afterMenu(list);
    }
    bool arrows(bool previous, bool next) const
    {
        return window->previousButton()->isVisible() == previous && window->nextButton()->isVisible() == next;
    }

    test::ScriptedPrompts prompts;
    std::unique_ptr<i18n::Traduction> windowTexts;
    std::unique_ptr<FrmMain> window;
};

TEST_F(CatalogueWindowTest, OpeningThePageLoadsTheListsOnce)
{
    EXPECT_TRUE(page().isVisible());
    EXPECT_TRUE(page().view(0)->isVisible());
    EXPECT_FALSE(page().view(1)->isVisible());
    EXPECT_EQ(page().lists().list(0).size(), 4);
    EXPECT_EQ(page().lists().list(1).size(), 3);
    EXPECT_EQ(window->windowTitle(), u" Chargement de la liste de films de www.moviecovers.com ... "_s);
    page().listOption(1)->click();
    EXPECT_TRUE(page().view(1)->isVisible());
    EXPECT_FALSE(page().view(0)->isVisible());

    // Searching, with the Enter key, in the list chosen.
    page().searchBox()->setText(u" caligari "_s);
    QTest::keyClick(page().searchBox(), Qt::Key_Return);
    EXPECT_TRUE(page().view(2)->isVisible());
    EXPECT_FALSE(page().view(1)->isVisible());
    ASSERT_EQ(page().lists().list(2).size(), 1);
    EXPECT_EQ(page().lists().list(2).at(0).text, u"CABINET DU DOCTEUR CALIGARI (LE)"_s);
    page().listOption(0)->click();
    page().searchBox()->setText(u"o"_s);
    page().searchButton()->click();
    EXPECT_EQ(page().lists().list(2).size(), 4);
    EXPECT_FALSE(window->findChild<QProgressBar*>()->isVisible());
}

TEST_F(CatalogueWindowTest, MenusShowTheFilmAndTheArrowsFollowIt)
{
    EXPECT_EQ(page().menuFor(0, rowOf(0, u"METROPOLIS"_s)), page().telecMenu());
    EXPECT_EQ(page().menuFor(0, rowOf(0, u"NOSFERATU"_s)), page().choixMenu());
    EXPECT_EQ(page().menuFor(1, 0), page().choixMenu());
    EXPECT_EQ(page().telecMenu()->actions().at(0)->text(), u"Télécharger une fiche de www.moviecovers.com"_s);

    choose(0, u"NOSFERATU"_s, 1);  // "Voir la jaquette format VHS"
    EXPECT_FALSE(page().isVisible());
    EXPECT_TRUE(window->formatBar()->isVisible());
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VHS);
    EXPECT_EQ(window->covers().document().state().title, u"NOSFERATU"_s);
    EXPECT_TRUE(arrows(true, true));

    window->clickEntry(FrmMain::MovieCovers);
    choose(0, u"CABINET DU DOCTEUR CALIGARI (LE)"_s, 0);  // the first downloaded film, on the DVD cover
    EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
    EXPECT_EQ(window->covers().document().state().title, u"LE CABINET DU DOCTEUR CALIGARI"_s);
    EXPECT_TRUE(arrows(false, true));

    window->nextButton()->click();
    EXPECT_EQ(window->covers().document().state().title, u"NOSFERATU"_s);
    EXPECT_EQ(window->coverView()->format(), CoverFormat::DVD);
    EXPECT_TRUE(arrows(true, true));
    window->nextButton()->click();
    EXPECT_EQ(window->covers().document().state().title, u"LE VOYAGE DANS LA LUNE"_s);
    EXPECT_TRUE(arrows(true, false));
    window->previousButton()->click();
    window->previousButton()->click();
    EXPECT_TRUE(arrows(false, true));

    // The last downloaded film, from the search results.
    window->clickEntry(FrmMain::MovieCovers);
    page().searchBox()->setText(u"lune"_s);
    page().rechercher();
    choose(2, u"VOYAGE DANS LA LUNE (LE)"_s, 2);
    EXPECT_EQ(window->coverView()->format(), CoverFormat::VCD);
    EXPECT_TRUE(arrows(true, false));
}

TEST_F(CatalogueWindowTest, DeletingAFilmFromItsMenu)
{
    prompts.answer(Prompts::Answer::Yes);
    choose(0, u"NOSFERATU"_s, 4);  // "Supprimer une fiche"
    EXPECT_EQ(prompts.texts().last(), u"Voulez vous vraiment supprimer la fiche film : NOSFERATU ?"_s);
    EXPECT_FALSE(QFileInfo::exists(folders.moviesFolder() + u"NOSFERATU.film"_s));
    EXPECT_EQ(rowOf(0, u"NOSFERATU"_s), -1);
    EXPECT_EQ(page().lists().list(1).size(), 2);
    EXPECT_TRUE(page().isVisible());
}

}  // namespace
