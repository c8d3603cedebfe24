// The web-links page: the first-run defaults, adding, removing, and opening a link.
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/widgets/hover_picture_button.h"
#include "extras/web_links.h"
#include "extras/web_links_page.h"
#include "partners/browser.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

class WebLinksTest : public ProgramFixture
{
protected:
    // Builds the page over the fixture's store, texts and prompts with no parent widget, applies
    // the texts before showing it, and hands ownership to the caller.
    std::unique_ptr<WebLinksPage> openPage()
    {
        auto page = std::make_unique<WebLinksPage>(store, texts, prompts, nullptr);
        page->applyTexts();
        page->show();
        return page;
    }

    // The combo box's entries in the order shown.
    static QStringList items(const WebLinksPage& page)
    {
        QStringList list;
        for (int i = 0; i < page.links()->count(); ++i) {
            list << page.links()->itemText(i);
        }
        return list;
    }

    // Reads slot n from the WebLinks group; an empty slot reads as an empty string.
    QString slot(int n) const { return store.read(u"WebLinks", webLinkKey(n), QString()); }

    // Selects an entry by its exact text. findText gives −1 for an absent entry, so the assertion
    // fails; as in any gtest helper, that fatal failure returns from this helper only.
    void choose(WebLinksPage& page, const QString& text)
    {
        page.links()->setCurrentIndex(page.links()->findText(text));
        ASSERT_EQ(page.links()->currentText(), text);
    }

    ScriptedPrompts prompts;
};

}  // namespace

TEST_F(WebLinksTest, FirstRunListsTheDefaultsInAlphabeticalOrder)
{
    const auto page = openPage();
    // The six defaults fill slots 1 to 6 in the order defaultWebLinks gives, and slot 0 holds "O".
    QStringList expected = defaultWebLinks(store);
    EXPECT_EQ(expected.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(slot(i + 1), expected[i]);
    }
    EXPECT_EQ(slot(0), u"O"_s);
    // The combo box lists them sorted without regard to case, not in slot order.
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(items(*page), expected);
    EXPECT_EQ(page->button(0)->text(), u"      &Rechercher"_s);
}

TEST_F(WebLinksTest, DeletedDefaultsStayDeleted)
{
    {
        // The page is destroyed at the end of this block, so the next openPage reads only what the
        // store kept.
        const auto page = openPage();
        for (const QString& link : defaultWebLinks(store)) {
            choose(*page, link);
            page->delLinks();
        }
        EXPECT_TRUE(items(*page).isEmpty());
    }
    EXPECT_TRUE(items(*openPage()).isEmpty());
    // Slot 0 keeps its value after every default is deleted, and a new page lists nothing.
    EXPECT_EQ(slot(0), u"O"_s);
}

TEST_F(WebLinksTest, AddingFillsTheSmallestFreeSlotAndRemovingTheSmallestDuplicate)
{
    const auto page = openPage();
    choose(*page, slot(2));
    page->delLinks();
    EXPECT_EQ(slot(2), QString());
    EXPECT_EQ(page->links()->count(), 5);

    // Surrounding spaces are trimmed, and the link goes into slot 2, the smallest free slot.
    page->links()->setEditText(u"  http://127.0.0.1/films  "_s);
    page->addLinks();
    EXPECT_EQ(slot(2), u"http://127.0.0.1/films"_s);
    page->links()->setEditText(u"http://127.0.0.1/films"_s);
    // Slots 1 to 6 are full again, so the same text lands in slot 7; duplicates are allowed.
    page->addLinks();
    EXPECT_EQ(slot(7), u"http://127.0.0.1/films"_s);
    EXPECT_EQ(items(*page).count(u"http://127.0.0.1/films"_s), 2);

    choose(*page, u"http://127.0.0.1/films"_s);
    // Deleting a duplicated link clears only its smallest slot, 2, and leaves the copy in slot 7.
    page->delLinks();
    EXPECT_EQ(slot(2), QString());
    EXPECT_EQ(slot(7), u"http://127.0.0.1/films"_s);
    EXPECT_EQ(items(*page).count(u"http://127.0.0.1/films"_s), 1);

    // Blank text adds nothing; text that is not in the list removes nothing.
    page->links()->setEditText(u"   "_s);
    page->addLinks();
    page->links()->setEditText(u"http://127.0.0.1/absent"_s);
    page->delLinks();
    // Six entries remain: the blank add and the delete of an absent link changed nothing.
    EXPECT_EQ(page->links()->count(), 6);
    EXPECT_EQ(slot(2), QString());
}

TEST_F(WebLinksTest, NothingIsAddedWhenAllSlotsAreTaken)
{
    {
        // Every slot is written straight into the INI file; the QSettings object goes out of scope
        // before the page opens and reads it.
        QSettings ini(store.fileName(), QSettings::IniFormat);
        ini.beginGroup(u"WebLinks"_s);
        ini.setValue(webLinkKey(0), u"O"_s);
        for (int n = 1; n <= kWebLinkSlots; ++n) {
            ini.setValue(webLinkKey(n), u"http://127.0.0.1/%1"_s.arg(n));
        }
    }
    const auto page = openPage();
    EXPECT_EQ(page->links()->count(), kWebLinkSlots);
    page->links()->setEditText(u"http://127.0.0.1/one-more"_s);
    page->addLinks();
    EXPECT_EQ(page->links()->count(), kWebLinkSlots);
    // With no free slot, the add is dropped rather than written over an existing link.
    EXPECT_EQ(page->links()->findText(u"http://127.0.0.1/one-more"_s), -1);
}

TEST_F(WebLinksTest, DefaultShopsOpenThroughTheirPartnerAddress)
{
    for (const ShopLink& shop : kDefaultShops) {
        // Each default shop's exact address opens through its partner address.
        EXPECT_EQ(webLinkTarget(QString::fromLatin1(shop.address)), QString::fromLatin1(shop.partnerAddress));
        // Only the exact address is a shop's.
        EXPECT_EQ(webLinkTarget(QString::fromLatin1(shop.address) + u"/"_s),
                  QString::fromLatin1(shop.address) + u"/"_s);
    }
}

TEST_F(WebLinksTest, OpeningAChosenLinkShowsItInTheBrowserUnderTheBar)
{
    LoopbackServer server;
    server.http().Get("/films", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><p>Films</p></body></html>", "text/html");
    });
    server.start();
    const auto page = openPage();
    // What is no web address opens nothing, and loads no engine.
    page->links()->setEditText(u"not an address"_s);
    // Text that is no web address leaves browser() null.
    page->webSearch();
    EXPECT_EQ(page->browser(), nullptr);
    // A typed address opens as typed, without joining the list.
    page->links()->setEditText(server.url(u"/films"_s));
    // A typed address opens as typed; each load is waited for up to 30 seconds.
    page->webSearch();
    ASSERT_TRUE(page->browser());
    ASSERT_TRUE(page->browser()->waitForPage(30000));
    EXPECT_EQ(page->browser()->currentAddress(), server.url(u"/films"_s));
    // Opening a link does not add it to the list.
    EXPECT_EQ(page->links()->findText(server.url(u"/films"_s)), -1);

    page->addLinks();
    choose(*page, server.url(u"/films"_s));
    page->webSearch();
    ASSERT_TRUE(page->browser());
    ASSERT_TRUE(page->browser()->waitForPage(30000));
    EXPECT_EQ(page->browser()->currentAddress(), server.url(u"/films"_s));
    EXPECT_TRUE(page->browser()->view()->isVisible());
    // The browser's view is laid out below the bar, not over it.
    EXPECT_GT(page->browser()->view()->geometry().top(), page->bar()->geometry().bottom());
}

TEST_F(WebLinksTest, AFilmPageOffersItsCapture)
{
    LoopbackServer server;
    server.http().Get("/films", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><p>Films</p></body></html>", "text/html");
    });
    server.http().Get("/brazil", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><script type=\"application/ld+json\">{\"@context\": \"https://schema.org\", "
            "\"@type\": \"Movie\", \"name\": \"Brazil\"}</script></head><body><a href=\"/films\">"
            "Films</a></body></html>",
            "text/html");
    });
    server.start();
    const auto page = openPage();
    const int fieldWidth = page->links()->width();
    page->links()->setEditText(server.url(u"/brazil"_s));
    page->addLinks();
    page->webSearch();
    ASSERT_TRUE(page->browser());
    // The page served at /brazil carries a schema.org Movie block; the button may appear only
    // after the load, so the check retries for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(page->captureButton()->isVisible(), 30000);
    EXPECT_EQ(page->captureButton()->text(), u"      Ré&cupérer"_s);
    // The address field makes room for the button.
    EXPECT_LT(page->links()->width(), fieldWidth);

    QSignalSpy asked(page.get(), &WebLinksPage::captureRequested);
    page->captureButton()->click();
    ASSERT_EQ(asked.size(), 1);
    // The request carries the current page's address.
    EXPECT_EQ(asked.first().first().toString(), server.url(u"/brazil"_s));

    // A page that describes no film hides it again.
    page->browser()->navigate(server.url(u"/films"_s));
    ASSERT_TRUE(page->browser()->waitForPage(30000));
    // The 300 ms pause processes events queued after the load before the button is checked.
    QTest::qWait(300);
    EXPECT_FALSE(page->captureButton()->isVisible());
    EXPECT_EQ(page->links()->width(), fieldWidth);
}
