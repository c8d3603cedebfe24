// Film pages of any site, read from their structured data.
#include "partners/film_data_reader.h"
#include "partners/rendered_page.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPage = u"http://127.0.0.1:8080/film/page.htm"_s;

// Builds a minimal page that puts each block in its own ld+json script inside the head, after any
// extra head markup such as OpenGraph meta tags. The body holds only one paragraph of plain text,
// so a film can only be found from the head.
QString page(const QStringList& blocks, const QString& head = {})
{
    QString html = u"<html><head>"_s + head;
    for (const QString& block : blocks) {
        html += u"<script type=\"application/ld+json\">"_s + block + u"</script>"_s;
    }
    return html + u"</head><body><p>Texte</p></body></html>"_s;
}

// Wraps a member list, written as JSON text without braces, into a schema.org Movie object. If the
// members are not valid JSON, the whole block is invalid.
QString movie(const QString& members)
{
    return u"{\"@context\": \"https://schema.org\", \"@type\": \"Movie\", "_s + members + u'}';
}

}  // namespace

TEST(FilmDataReader, ReadsAFilmPageAsTheEngineServesIt)
{
    // The fixture path is the POCHETTO_FIXTURES macro joined to the literal by string-literal
    // concatenation. The @SITE@ placeholder is then replaced with the same host as kPage, so the
    // fixture's addresses resolve to it.
    QFile file(u"" POCHETTO_FIXTURES "/film_pages/movie.htm"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll()).replace(u"@SITE@"_s, u"http://127.0.0.1:8080"_s);
    // The markup as the browser hands it over, not as it was written.
    const RenderedPage rendered = renderHtml(html);
    // readFilmData returns nullopt when the page shows no film, so the ASSERT ends the test before
    // the panel is dereferenced.
    const std::optional<FilmData> film = readFilmData(rendered.markup, kPage);
    ASSERT_TRUE(film);
    const PartnerPanel& p = film->panel;
    EXPECT_EQ(p.title, u"Le Salaire de la peur"_s);
    EXPECT_EQ(p.originalTitle, QString());  // the same as the title: nothing more to show
    EXPECT_EQ(p.directors, u"Henri-Georges Clouzot"_s);
    EXPECT_EQ(p.actors, u"Yves Montand, Charles Vanel, Peter van Eyck, Véra Clouzot"_s);
    EXPECT_EQ(p.country, u"France / Italie"_s);
    EXPECT_EQ(p.genre, u"Aventure / Drame / Thriller"_s);
    EXPECT_EQ(p.runningTime, u"131 min"_s);  // the film's, not its trailer's
    EXPECT_EQ(p.year, u"1953"_s);
    EXPECT_EQ(p.story, u"Dans un village d'Amérique du Sud, quatre hommes acceptent de conduire deux camions "
                       u"de nitroglycérine \"sur 500 km\" de pistes."_s);
    EXPECT_EQ(p.distributor, u"Filmsonor, CICC"_s);
    EXPECT_EQ(film->imageAddress, u"http://127.0.0.1:8080/images/salaire.jpg"_s);
}

// Each case is a whole page. A title means a film with that title must be found, and nullopt means
// none may be. A Movie counts at the top level, inside @graph, or in a top-level array. A Movie
// nested as a property of another object does not count, whether it is a list item, a reviewed
// item or a main entity. An invalid block is skipped, and the later valid one is still read.
TEST(FilmDataReader, FindsTheFilmOfThePageAndOnlyIt)
{
    struct Case
    {
        const char* what;
        QString markup;
        std::optional<QString> title;  // nothing: no film page
    };
    const QString name = u"\"name\": \"Brazil\""_s;
    const Case cases[] = {
        {"a Movie", page({movie(name)}), u"Brazil"_s},
        {"inside @graph",
         page({u"{\"@context\": \"https://schema.org\", \"@graph\": [{\"@type\": \"WebPage\", \"name\": "
               u"\"Page\"}, "
               u"{\"@type\": \"Movie\", "_s +
               name + u"}]}"_s}),
         u"Brazil"_s},
        {"a list of types", page({u"{\"@type\": [\"CreativeWork\", \"Movie\"], "_s + name + u'}'}),
         u"Brazil"_s},
        {"a type written in full", page({u"{\"@type\": \"https://schema.org/Movie\", "_s + name + u'}'}),
         u"Brazil"_s},
        {"a top-level array",
         page({u"[{\"@type\": \"Organization\", \"name\": \"Site\"}, {\"@type\": \"Movie\", "_s + name +
               u"}]"_s}),
         u"Brazil"_s},
        {"an invalid block before the film",
         page({u"{\"@type\": \"Movie\", \"name\": \"Cassé\",,}"_s, movie(name)}), u"Brazil"_s},
        {"the first of two films", page({movie(name), movie(u"\"name\": \"Autre\""_s)}), u"Brazil"_s},
        {"type and quotes in capitals",
         u"<HTML><HEAD><SCRIPT TYPE='Application/LD+JSON; charset=utf-8'>"_s + movie(name) +
             u"</SCRIPT></HEAD></HTML>"_s,
         u"Brazil"_s},
        {"a block hidden in a comment", page({u"<!--"_s + movie(name) + u"-->"_s}), u"Brazil"_s},
        {"films only in a list",
         page({u"{\"@type\": \"ItemList\", \"itemListElement\": [{\"@type\": \"ListItem\", \"item\": "_s +
               movie(name) + u"}]}"_s}),
         std::nullopt},
        {"a film only reviewed",
         page({u"{\"@type\": \"Review\", \"itemReviewed\": "_s + movie(name) +
               u", \"reviewBody\": \"Bien\"}"_s}),
         std::nullopt},
        {"a film as a page's main entity only",
         page({u"{\"@type\": \"WebPage\", \"mainEntity\": "_s + movie(name) + u'}'}), std::nullopt},
        {"only an invalid block", page({u"{\"@type\": \"Movie\", "_s + name}), std::nullopt},
        {"a script of another type",
         u"<html><script type=\"text/javascript\">"_s + movie(name) + u"</script></html>"_s, std::nullopt},
        {"no block at all", u"<html><body><h1>Brazil</h1></body></html>"_s, std::nullopt},
        {"a series, not a film", page({u"{\"@type\": \"TVSeries\", "_s + name + u'}'}), std::nullopt},
        {"OpenGraph for a film",
         u"<html><head><meta property=\"og:type\" content=\"video.movie\"><meta property=\"og:title\" "
         u"content=\"L&apos;Atalante\"></head></html>"_s,
         u"L'Atalante"_s},
        {"OpenGraph for something else",
         u"<html><head><meta property=\"og:type\" content=\"article\"><meta property=\"og:title\" "
         u"content=\"Brazil\"></head></html>"_s,
         std::nullopt},
        {"OpenGraph beside blocks without a film",
         page(
             {u"{\"@type\": \"Organization\", \"name\": \"Site\"}"_s},
             u"<meta name=\"og:type\" content=\"video.movie\"><meta name=\"og:title\" content=\"Brazil\">"_s),
         u"Brazil"_s},
    };
    // With two films on a page, only the first is returned, as the "the first of two films" case
    // shows.
    for (const Case& c : cases) {
        const std::optional<FilmData> film = readFilmData(c.markup, kPage);
        // Presence is compared first, so *c.title is only read when both sides hold a value.
        // Because this is an ASSERT, the first such mismatch ends the whole test.
        ASSERT_EQ(film.has_value(), c.title.has_value()) << c.what;
        if (film) {
            EXPECT_EQ(film->panel.title, *c.title) << c.what;
        }
    }
}

// Each case puts its members into one Movie on an otherwise bare page and checks a single panel
// field through the member pointer. Other fields are not checked in that case. Worked durations:
// PT1H34M is 60 + 34 = 94 min, and PT5640S is 5640 / 60 = 94 min. A bare "94" is taken as minutes.
// A trailer's or video's duration is never used for the film.
TEST(FilmDataReader, ReadsEachFieldInEveryFormPagesGiveIt)
{
    struct Case
    {
        const char* what;
        QString members;
        // Pointer to one QString member of PartnerPanel, applied to the result with .* below.
        QString PartnerPanel::*field;
        QString expected;
    };
    const Case cases[] = {
        {"entities in the title", u"\"name\": \"Tom &amp; Jerry &#8211; l&#x27;&eacute;t&eacute;\""_s,
         &PartnerPanel::title, u"Tom & Jerry – l'été"_s},
        {"a title over several lines", u"\"name\": \"  Le  Mépris\\n \""_s, &PartnerPanel::title,
         u"Le Mépris"_s},
        {"an original title",
         u"\"name\": \"Le Voleur de bicyclette\", \"originalTitle\": \"Ladri di biciclette\""_s,
         &PartnerPanel::originalTitle, u"Ladri di biciclette"_s},
        {"plain names", u"\"director\": [\"Joel Coen\", \"Ethan Coen\"]"_s, &PartnerPanel::directors,
         u"Joel Coen, Ethan Coen"_s},
        {"one person", u"\"director\": {\"@type\": \"Person\", \"name\": \"Agnès Varda\"}"_s,
         &PartnerPanel::directors, u"Agnès Varda"_s},
        {"the older plural", u"\"actors\": [{\"name\": \"Gabin\"}, {\"name\": \"Morgan\"}]"_s,
         &PartnerPanel::actors, u"Gabin, Morgan"_s},
        {"a name twice", u"\"actor\": [\"Gabin\", {\"name\": \"Gabin\"}, \"\"]"_s, &PartnerPanel::actors,
         u"Gabin"_s},
        {"a country as text", u"\"countryOfOrigin\": \"Japon\""_s, &PartnerPanel::country, u"Japon"_s},
        {"one country object", u"\"countryOfOrigin\": {\"@type\": \"Country\", \"name\": \"Suède\"}"_s,
         &PartnerPanel::country, u"Suède"_s},
        {"a genre as text", u"\"genre\": \"Western\""_s, &PartnerPanel::genre, u"Western"_s},
        {"hours and minutes", u"\"duration\": \"PT1H34M\""_s, &PartnerPanel::runningTime, u"94 min"_s},
        {"seconds", u"\"duration\": \"PT5640S\""_s, &PartnerPanel::runningTime, u"94 min"_s},
        {"minutes alone", u"\"duration\": \"94\""_s, &PartnerPanel::runningTime, u"94 min"_s},
        {"a trailer's duration only",
         u"\"trailer\": {\"@type\": \"VideoObject\", \"duration\": \"PT2M\"}, \"video\": {\"duration\": \"PT1M\"}"_s,
         &PartnerPanel::runningTime, QString()},
        {"a broken duration", u"\"duration\": \"PTHM\""_s, &PartnerPanel::runningTime, QString()},
        {"the year published", u"\"dateCreated\": \"1950\", \"datePublished\": \"1951-05-02T00:00:00Z\""_s,
         &PartnerPanel::year, u"1951"_s},
        {"the year created", u"\"dateCreated\": \"1936-02-05\""_s, &PartnerPanel::year, u"1936"_s},
        {"a year as a number", u"\"datePublished\": 1927"_s, &PartnerPanel::year, u"1927"_s},
        {"a date without a year", u"\"datePublished\": \"mai\""_s, &PartnerPanel::year, QString()},
        {"a story over lines", u"\"description\": \" Premier.\\nSecond &hellip; \""_s, &PartnerPanel::story,
         u"Premier.\nSecond …"_s},
        {"the publisher when there is no company",
         u"\"publisher\": {\"@type\": \"Organization\", \"name\": \"Gaumont\"}"_s, &PartnerPanel::distributor,
         u"Gaumont"_s},
        {"the company before the publisher",
         u"\"publisher\": \"Site de films\", \"productionCompany\": {\"name\": \"Pathé\"}"_s,
         &PartnerPanel::distributor, u"Pathé"_s},
    };
    for (const Case& c : cases) {
        const std::optional<FilmData> film = readFilmData(page({movie(c.members)}), kPage);
        ASSERT_TRUE(film) << c.what;
        // The panel is checked here and imageAddress is not, since pictures have their own test.
        EXPECT_EQ(film->panel.*c.field, c.expected) << c.what;
    }
}

// The image may be a plain address, an ImageObject's url or contentUrl, or a list whose first
// entry is taken. Entities in the address are decoded. A protocol-relative address takes kPage's
// http scheme. file: and javascript: addresses, and an empty list, leave imageAddress empty.
TEST(FilmDataReader, TakesTheFirstPictureAsAWebAddress)
{
    struct Case
    {
        const char* what;
        QString image;
        QString expected;
    };
    const Case cases[] = {
        {"an address", u"\"https://img.example.org/a.jpg?w=300&amp;h=400\""_s,
         u"https://img.example.org/a.jpg?w=300&h=400"_s},
        {"an ImageObject's url", u"{\"@type\": \"ImageObject\", \"url\": \"//cdn.example.org/b.jpg\"}"_s,
         u"http://cdn.example.org/b.jpg"_s},
        {"an ImageObject's contentUrl", u"{\"contentUrl\": \"c.jpg\"}"_s,
         u"http://127.0.0.1:8080/film/c.jpg"_s},
        {"a list", u"[{\"url\": \"/d.jpg\"}, \"/e.jpg\"]"_s, u"http://127.0.0.1:8080/d.jpg"_s},
        {"an empty list", u"[]"_s, QString()},
        {"a local file", u"\"file:///etc/passwd\""_s, QString()},
        {"a script", u"\"javascript:alert(1)\""_s, QString()},
    };
    for (const Case& c : cases) {
        const std::optional<FilmData> film = readFilmData(page({movie(u"\"image\": "_s + c.image)}), kPage);
        ASSERT_TRUE(film) << c.what;
        EXPECT_EQ(film->imageAddress, c.expected) << c.what;
    }
    // With no ld+json block, og:type video.movie is enough for a film, and og:image is resolved
    // against kPage like the structured-data images.
    const QString og = u"<meta property=\"og:type\" content=\"video.movie\">"
                       u"<meta property=\"og:image\" content=\"/affiche.jpg\">"_s;
    EXPECT_EQ(readFilmData(og, kPage)->imageAddress, u"http://127.0.0.1:8080/affiche.jpg"_s);
}

TEST(FilmDataReader, DurationsAndEntities)
{
    // Seconds round to the nearest minute: P0DT1H5M29S is 65 min 29 s, giving 65, and PT1H5M31S
    // gives 66. PT1.5H shows fractional hours (1.5 × 60 = 90), and lower case is accepted. PT20S,
    // an empty "P" and a clock-style "1:34" all give an empty string.
    const std::pair<QString, QString> durations[] = {
        {u"PT2H"_s, u"120 min"_s},     {u"pt1h30m"_s, u"90 min"_s}, {u"P0DT1H5M29S"_s, u"65 min"_s},
        {u"PT1H5M31S"_s, u"66 min"_s}, {u"PT1.5H"_s, u"90 min"_s},  {u"PT20S"_s, QString()},
        {u"P"_s, QString()},           {u"1:34"_s, QString()},
    };
    for (const auto& [iso, minutes] : durations) {
        EXPECT_EQ(isoDurationToMinutes(iso), minutes) << iso.toStdString();
    }
    // An entity needs its semicolon and a known name, or it stays as written. A numeric reference
    // to 0, to a surrogate or to a value above 0x10FFFF is kept verbatim. &nbsp; and &#160; both
    // give a no-break space. Decoding runs once, so "&amp;quot;" yields "&quot;".
    const std::pair<QString, QString> texts[] = {
        {u"R&D; A & B"_s, u"R&D; A & B"_s},
        {u"&amp;quot;"_s, u"&quot;"_s},  // decoded once
        {u"&#0; &#xD800; &#1114112;"_s, u"&#0; &#xD800; &#1114112;"_s},
        {u"&#128512;&nbsp;&#160;!"_s, u"😀  !"_s},
        {u"&unknown; &"_s, u"&unknown; &"_s},
    };
    for (const auto& [written, decoded] : texts) {
        EXPECT_EQ(decodeHtmlEntities(written), decoded) << written.toStdString();
    }
}

// Tags that never close: the rest of the page belongs to them, as in a browser, and reading such a
// page costs no more than any other of its size (it used to restart the scan at every "<").
TEST(FilmDataReader, TagsThatNeverCloseTakeTheRestOfThePage)
{
    // Two OpenGraph tags, which are enough on their own to make the page a film titled Vigo.
    const QString film = u"<meta property=\"og:type\" content=\"video.movie\">"
                         u"<meta property=\"og:title\" content=\"Vigo\">"_s;
    struct Case
    {
        QString markup;
        bool film;
    };
    const QString megabyte(1 << 20, u'x');
    // A tag left open takes the markup after it up to the next ">". With 100000 unclosed quoted
    // attributes the film is still found, but 100001 hide it. Unclosed ld+json scripts turn the
    // rest of the page into script text. A meta tag written inside an ordinary script is not read.
    // A closing script tag matches in any case.
    const Case cases[] = {
        {film, true},
        {u"<meta a=\"x\" <meta b=y>"_s + film, true},
        // The attributes of the film's first tag go to the tag left open before it.
        {QString(u"<meta "_s).repeated(200000) + film, true},
        {QString(u"<meta a=\""_s).repeated(100000) + film, true},
        {QString(u"<meta a=\""_s).repeated(100001) + film, false},
        {u"<script type=\"application/ld+json\">"_s.repeated(30000) + film, false},
        {u"<script>var s = '<meta property=\"og:type\">';</script>"_s + film, true},
        {u"<SCRIPT type=\"application/ld+json\">"_s + movie(u"\"name\": \"Zéro\""_s) + u"</Script>"_s, true},
        {QString(u"&"_s).repeated(1 << 20) + film, true},
        {u"<"_s.repeated(1 << 20) + film, true},
        {film + QString(u"<meta "_s).repeated(200000), true},
    };
    // Only the first 80 characters of each markup go into the failure message, since some cases
    // run to megabytes.
    for (const Case& c : cases) {
        EXPECT_EQ(readFilmData(c.markup, kPage).has_value(), c.film) << c.markup.left(80).toStdString();
    }
    // Each "&amp" without a semicolon stays as its 4 characters, and only the final "&amp;"
    // becomes one character: 4 × 300000 + 1.
    EXPECT_EQ(decodeHtmlEntities(u"&amp"_s.repeated(300000) + u"&amp;"_s).size(), 4 * 300000 + 1);
}

// kMaxPageChars is an inclusive limit on the page's length. A film page padded to exactly that
// many characters is read, and one character more gives nullopt whatever the page holds.
TEST(FilmDataReader, PagesPastTheLimitAreNotRead)
{
    const QString film = page({movie(u"\"name\": \"Zéro de conduite\""_s)});
    const QString filler(kMaxPageChars - film.size(), u' ');
    EXPECT_TRUE(readFilmData(film + filler, kPage));
    EXPECT_FALSE(readFilmData(film + filler + u' ', kPage));
}
