// The browser's own page for an address it could not show.
#include "i18n/traduction.h"
#include "partners/browser_error_page.h"

#include <gtest/gtest.h>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

TEST(BrowserErrorPage, SaysWhyAndWhatToTryInTheInterfaceLanguage)
{
    // The address holds an ampersand, so every case also shows whether the retry link escapes it
    // as &amp; inside its href.
    const QString address = u"http://127.0.0.1:9/DVDscore/fiche.asp?cate=DVD&ID=1"_s;
    // Each row pairs a language code for choisirLangue with one LoadFailure and the exact html
    // lang, heading, reason and retry text the page must hold. An empty reason means the page has
    // no reason paragraph at all.
    const struct
    {
        const char* code;
        LoadFailure why;
        QString lang;
        QString heading;
        QString reason;
        QString retry;
    } cases[] = {
        {"FR", LoadFailure::Refused, u"fr"_s, u"Cette page n'a pas pu être affichée"_s,
         u"Le site a refusé la connexion."_s, u"Réessayer"_s},
        {"GB", LoadFailure::NoSuchSite, u"en"_s, u"This page could not be shown"_s,
         u"No site goes by this name."_s, u"Try again"_s},
        {"ES", LoadFailure::TimedOut, u"es"_s, u"No se ha podido mostrar esta página"_s,
         u"El sitio no ha respondido a tiempo."_s, u"Reintentar"_s},
        {"BE", LoadFailure::Offline, u"nl"_s, u"Deze pagina kon niet worden getoond"_s,
         u"Deze computer is niet met internet verbonden."_s, u"Opnieuw proberen"_s},
        {"GB", LoadFailure::Insecure, u"en"_s, u"This page could not be shown"_s,
         u"The connection is not safe: the site's certificate was not accepted."_s, u"Try again"_s},
        // The engine's other reasons mean nothing to a user: the page says what to try only.
        {"GB", LoadFailure::Other, u"en"_s, u"This page could not be shown"_s, {}, u"Try again"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh Traduction per row keeps one row's language from carrying into the next. The
        // ASSERT ends the row when the code is not accepted.
        i18n::Traduction texts;
        ASSERT_TRUE(texts.choisirLangue(QString::fromLatin1(c.code)));
        const QString page = browserErrorPage(texts, address, c.why);
        EXPECT_TRUE(page.contains(u"<html lang=\""_s + c.lang + u'"'));
        EXPECT_TRUE(page.contains(u"<h1>"_s + c.heading + u"</h1>"_s));
        // With an empty reason the expected text is an empty why paragraph, which must then be
        // absent. The whole page is printed when this fails.
        EXPECT_EQ(page.contains(u"<p class=\"why\">"_s + c.reason + u"</p>"_s), !c.reason.isEmpty())
            << page.toStdString();
        // The opening tag is checked on its own, so the Other row fails if any why paragraph
        // appears, whatever its text.
        EXPECT_EQ(page.contains(u"<p class=\"why\">"_s), !c.reason.isEmpty());
        EXPECT_TRUE(page.contains(u"<a href=\"http://127.0.0.1:9/DVDscore/fiche.asp?cate=DVD&amp;ID=1\">"_s +
                                  c.retry + u"</a>"_s));
        // The advice is taken from the Traduction and escaped the same way, so one check holds in
        // every language.
        EXPECT_TRUE(
            page.contains(u"<p>"_s + texts.extra(i18n::Extra::PageCheckAddress).toHtmlEscaped() + u"</p>"_s));
    }
}

TEST(BrowserErrorPage, TheAddressIsShownAsTextAndLinkedOnlyWhenTheBrowserWouldLoadIt)
{
    i18n::Traduction texts;
    texts.choisirLangue(u"FR"_s);
    // The address closes the href's quote and opens a script element. It may appear only as
    // escaped text.
    const QString hostile = u"http://127.0.0.1:9/\"><script>alert(1)</script>"_s;
    const QString page = browserErrorPage(texts, hostile, LoadFailure::Other);
    EXPECT_FALSE(page.contains(u"<script>"_s));
    EXPECT_TRUE(page.contains(u"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"_s));
    // For these two schemes no link may appear, yet the address must still be shown, escaped.
    for (const QString& address : {u"javascript:alert(1)"_s, u"data:text/html,<b>x</b>"_s}) {
        const QString unlinked = browserErrorPage(texts, address, LoadFailure::Other);
        EXPECT_FALSE(unlinked.contains(u"<a "_s)) << address.toStdString();
        EXPECT_TRUE(unlinked.contains(address.toHtmlEscaped())) << address.toStdString();
    }
    // A local file address is still linked, so more than http addresses get a link.
    EXPECT_TRUE(browserErrorPage(texts, u"file:///tmp/page.htm"_s, LoadFailure::Other).contains(u"<a "_s));
}

}  // namespace
