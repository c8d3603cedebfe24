// The two page readers, each fed the engine's own rendering of a small page.
#include "partners/cineaction_reader.h"
#include "partners/dvdscore_reader.h"
#include "partners/rendered_page.h"

#include <gtest/gtest.h>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Site root: it fills the fixtures' SITE placeholder and is the base handed to imageDvdScore and
// imageCineAction.
const QString kSite = u"http://127.0.0.1:8080"_s;

// A page with one block per line, as the site lays out its headings and values.
QString blocks(const QStringList& lines, const QString& tag = u"div"_s)
{
    // Each line becomes its own element, so the rendered text keeps one line per entry. The %1
    // argument fills both the opening and the closing tag name.
    QString html = u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n"_s;
    for (const QString& line : lines) {
        html += u"<%1>%2</%1>\n"_s.arg(tag, line);
    }
    return html + u"</body></html>"_s;
}

// Passes values for the fixture's SITE, KIND and ZOOM keys. The defaults give a DVD page that has
// a zoom link.
QString dvdScoreFixture(const QString& kind = u"dvd"_s, const QString& zoom = u"<a href=\"#\">ZOOM</a>"_s)
{
    return partnerFixture(u"dvdscore_film.htm"_s, {{u"SITE"_s, kSite}, {u"KIND"_s, kind}, {u"ZOOM"_s, zoom}});
}

}  // namespace

TEST(DvdScoreReader, ReadsEveryHeadingOfAFilmPage)
{
    // The headings are read from the rendered text, while pictures are read from the markup.
    const RenderedPage page = renderHtml(dvdScoreFixture());
    const PartnerPanel panel = lireInfosDvdScore(page.text);
    EXPECT_EQ(panel.title, u"Alien, le huitième passager"_s);
    EXPECT_EQ(panel.originalTitle, u"Alien"_s);
    // Commas become semicolons, full stops of initials go.
    EXPECT_EQ(panel.actors, u"Sigourney Weaver; Tom Skerritt; John Hurt; HD Stanton"_s);
    EXPECT_EQ(panel.directors, u"Ridley Scott"_s);
    EXPECT_EQ(panel.runningTime, u"117 min"_s);
    EXPECT_EQ(panel.country, u"USA"_s);
    EXPECT_EQ(panel.year, u"1979"_s);
    EXPECT_EQ(panel.genre, u"Science-fiction"_s);
    EXPECT_EQ(panel.distributor, u"Fox Pathé Europa"_s);
    EXPECT_EQ(panel.story, QString());
}

// The cases show that each field is cut between a start heading and an end heading, each found at
// its first place in the text. A heading that appears earlier, for instance in a menu, moves the
// cut. A field is empty when its end heading comes first or is missing. The year is five
// characters taken after the first "Année", so "Année de sortie : 1985" gives " de s".
TEST(DvdScoreReader, EdgesOfThePage)
{
    struct Case
    {
        const char* what;
        QStringList lines;
        QString PartnerPanel::*field;
        QString expected;
    };
    const QString brazil[] = {u"Zone du DVD : 2"_s, u"Brazil"_s};
    const Case cases[] = {
        {"without an original title the title ends before the actors",
         {brazil[0], brazil[1], u"Acteur(s)"_s, u"Jonathan Pryce&nbsp;"_s, u"Réalisateur"_s},
         &PartnerPanel::title,
         u"Brazil"_s},
        {"... and the original title is empty",
         {brazil[0], brazil[1], u"Acteur(s)"_s, u"Jonathan Pryce&nbsp;"_s, u"Réalisateur"_s},
         &PartnerPanel::originalTitle,
         QString()},
        {"the title after the postage note skips nine more characters",
         {u"19,90 &euro; (cf : frais de port)"_s, u"Zone: 2"_s, u"Brazil"_s, u"Titre original"_s},
         &PartnerPanel::title,
         u"Brazil"_s},
        {"without either title heading the title starts at character 29",
         {u"abcdefghijklmnopqrstuvwxyz"_s, u"Brazil"_s, u"Titre original"_s},
         &PartnerPanel::title,
         u"Brazil"_s},
        {"no end heading, no title", {brazil[0], brazil[1]}, &PartnerPanel::title, QString()},
        {"no running time heading gives nothing, not \" min\"",
         {u"Pays"_s, u"USA"_s, u"Année"_s},
         &PartnerPanel::runningTime,
         QString()},
        {"a running time whose end comes first is empty",
         {u"Pays"_s, u"USA"_s, u"Durée (min)"_s, u"90&nbsp;"_s},
         &PartnerPanel::runningTime,
         QString()},
        {"the year is the five characters after the first Année",
         {u"Année de sortie : 1985"_s, u"Année"_s, u"1985"_s},
         &PartnerPanel::year,
         u" de s"_s},
        {"a heading in the menu counts: the directors run from it",
         {u"Menu : Réalisateur"_s, u"Acteur(s)"_s, u"X&nbsp;"_s, u"Réalisateur"_s, u"Terry Gilliam"_s,
          u"Studio"_s},
         &PartnerPanel::directors,
         u"Acteur(s)X\u00a0RéalisateurTerry Gilliam"_s},
        {"... and the actors, which end at it, are empty",
         {u"Menu : Réalisateur"_s, u"Acteur(s)"_s, u"X&nbsp;"_s, u"Réalisateur"_s, u"Terry Gilliam"_s,
          u"Studio"_s},
         &PartnerPanel::actors,
         QString()},
        {"a distributor whose end heading comes first is empty",
         {u"Musique"_s, u"Michael Kamen"_s, u"Distributeur"_s, u"Fox"_s},
         &PartnerPanel::distributor,
         QString()},
        {"directors without an end heading are empty",
         {u"Réalisateur"_s, u"Terry Gilliam"_s},
         &PartnerPanel::directors,
         QString()},
    };
    for (const Case& c : cases) {
        // Each case is rendered on its own and read from its text only.
        const PartnerPanel panel = lireInfosDvdScore(renderHtml(blocks(c.lines)).text);
        EXPECT_EQ(panel.*c.field, c.expected) << c.what;
    }
}

// The page's kind is taken in lower case from the cate value in the address. A zoom link picks the
// grande folder, and otherwise the moyenne folder is used. DVDSX always gets moyenne. top and
// height follow the address's kind even when the page links no picture of that kind, as the last
// case shows with 30 and 6135 but an empty address.
TEST(DvdScoreReader, PictureAddressFromThePageKind)
{
    struct Case
    {
        const char* what;
        QString kind;     // folder of the medium picture the page links
        QString zoom;     // the zoom link, or nothing
        QString address;  // of the page
        int top;
        int height;
        QString picture;
    };
    const QString zoom = u"<a href=\"#\">ZOOM</a>"_s;
    const QString fiche = kSite + u"/DVDscore/fiche.asp?cate="_s;
    const Case cases[] = {
        {"a DVD page with a zoom gives the large picture", u"dvd"_s, zoom, fiche + u"DVD&ID=7"_s, 240, 5775,
         kSite + u"/jacquette/dvd/grande/alien-1979.jpg"_s},
        {"a DVD page without a zoom gives the medium one", u"dvd"_s, QString(), fiche + u"DVD&ID=7"_s, 240,
         5775, kSite + u"/jacquette/dvd/moyenne/alien-1979.jpg"_s},
        {"the kind is read from the address in lower case", u"dvd"_s, zoom, fiche.toUpper() + u"DVD&ID=7"_s,
         240, 5775, kSite + u"/jacquette/dvd/grande/alien-1979.jpg"_s},
        {"a VHS cover is taller and its large folder is in capitals", u"dvhs"_s, zoom, fiche + u"DVHS&ID=7"_s,
         30, 6135, kSite + u"/jacquette/DVHS/grande/alien-1979.jpg"_s},
        {"a DVDSX page never gives a large picture", u"dvdsx"_s, zoom, fiche + u"DVDSX&ID=7"_s, 240, 5775,
         kSite + u"/jacquette/dvdsx/moyenne/alien-1979.jpg"_s},
        {"a page that links no picture of its kind gives none", u"dvd"_s, zoom, fiche + u"DVHS&ID=7"_s, 30,
         6135, QString()},
    };
    for (const Case& c : cases) {
        const RenderedPage page = renderHtml(dvdScoreFixture(c.kind, c.zoom));
        const DvdScorePicture picture = imageDvdScore(page.markup, c.address, kSite);
        EXPECT_EQ(picture.top, c.top) << c.what;
        EXPECT_EQ(picture.height, c.height) << c.what;
        EXPECT_EQ(picture.address, c.picture) << c.what;
    }
}

// A picture in the right folder but with a .png name gives no address.
TEST(DvdScoreReader, PictureNameWithoutJpgGivesNone)
{
    const QString markup = u"<img src=\"%1/jacquette/dvd/moyenne/alien.png\">"_s.arg(kSite);
    EXPECT_EQ(imageDvdScore(markup, kSite + u"/DVDscore/fiche.asp?cate=DVD&ID=1"_s, kSite).address,
              QString());
}

TEST(CineActionReader, ReadsEveryHeadingOfAFilmPage)
{
    // Unlike the DvdScore values, these keep the blank that follows each heading's colon.
    const PartnerPanel panel = lireInfosCineAction(renderHtml(partnerFixture(u"cineaction_film.htm"_s)).text);
    // The title is the first line with something on it after "Recherche"; a blank line separates them.
    EXPECT_EQ(panel.title, u"Top Gun"_s);
    EXPECT_EQ(panel.directors, u" Tony Scott"_s);
    // The principal actor missing from the others' list comes first; the trailing ", ..." goes.
    EXPECT_EQ(panel.actors, u" Tom Cruise, Kelly McGillis, Val Kilmer, Anthony Edwards"_s);
    EXPECT_EQ(panel.year, u" 1986"_s);
    EXPECT_EQ(panel.runningTime, u" 1h50min"_s);
    EXPECT_EQ(panel.distributor, u" Paramount Pictures"_s);
    // Story lines are joined as they stand; nothing after the terms of sale is read.
    EXPECT_EQ(panel.story,
              u"Pete Mitchell entre à l'école de chasse de la marine.Il y rencontre son rival, Iceman."_s);
    EXPECT_EQ(panel.country, QString());
    EXPECT_EQ(panel.genre, QString());
    EXPECT_EQ(panel.originalTitle, QString());
}

// Lines are rendered as paragraphs. The actor cases show that the principal actor is joined to the
// others with ", " and dropped when already listed. Only the first production company is kept,
// with its leading "- " removed. "Conditions générales de vente" ends all reading, so a title
// after it is lost.
TEST(CineActionReader, EdgesOfThePage)
{
    struct Case
    {
        const char* what;
        QStringList lines;
        QString PartnerPanel::*field;
        QString expected;
    };
    const Case cases[] = {
        {"minutes written mn", {u"Durée : 90 mn"_s}, &PartnerPanel::runningTime, u" 90 min"_s},
        {"a principal actor already among the others is not repeated",
         {u"Acteur principal : Tom Cruise"_s, u"Autres acteurs : Tom Cruise, Kelly McGillis"_s},
         &PartnerPanel::actors,
         u"Tom Cruise, Kelly McGillis"_s},
        {"the short headings keep the blank after them",
         {u"Acteur principal: Tom Cruise"_s, u"Autres acteurs: Val Kilmer"_s},
         &PartnerPanel::actors,
         u"Tom Cruise,  Val Kilmer"_s},
        {"a principal actor alone leaves the actors empty",
         {u"Acteur principal : Tom Cruise"_s},
         &PartnerPanel::actors,
         QString()},
        {"the first production company is kept",
         {u"Maison de production : - Some Films"_s, u"Maison de production : Other"_s},
         &PartnerPanel::distributor,
         u" Some Films"_s},
        {"a page without the terms of sale is read to its end",
         {u"Synopsis:"_s, u"He runs."_s, u"She waits."_s},
         &PartnerPanel::story,
         u"He runs.She waits."_s},
        {"the stop line ends the reading, even of a title",
         {u"Recherche"_s, u"Conditions générales de vente"_s, u"Top Gun"_s},
         &PartnerPanel::title,
         QString()},
    };
    for (const Case& c : cases) {
        const PartnerPanel panel = lireInfosCineAction(renderHtml(blocks(c.lines, u"p"_s)).text);
        EXPECT_EQ(panel.*c.field, c.expected) << c.what;
    }
}

TEST(CineActionReader, LinesEndAtCrLfOrCrAlone)
{
    // Only \r\n or a lone \r ends a line, so "c\nd" stays one line. The empty line between two
    // \r\n is kept as an empty string.
    EXPECT_EQ(splitPageLines(u"a\r\nb\rc\nd\r\n\r\ne"_s),
              (QStringList{u"a"_s, u"b"_s, u"c\nd"_s, QString(), u"e"_s}));
}

TEST(CineActionReader, PictureNameFromTheTitle)
{
    // The cases show that the name is lower-cased, apostrophes, spaces and any parenthesised part
    // are dropped, and É becomes e while À stays à. A title made only of a parenthesised part
    // gives an empty name.
    const std::pair<QString, QString> cases[] = {
        {u"L'Été (1999)"_s, u"lete"_s},
        {u"Top Gun"_s, u"topgun"_s},
        {u"À bout de souffle"_s, u"àboutdesouffle"_s},
        {u"(Sans titre)"_s, QString()},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(nomImageCineAction(title), name) << title.toStdString();
    }
    // The title is trimmed before naming, and the address is built as site, /images_videos/moyen/,
    // the given number, then the name with .jpg.
    EXPECT_EQ(imageCineAction(kSite, u"123"_s, u"  Top Gun  "_s),
              kSite + u"/images_videos/moyen/123/topgun.jpg"_s);
}
