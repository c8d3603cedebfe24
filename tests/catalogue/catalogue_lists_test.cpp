// The catalogue file as the lists show it: header, blank lines, keys, the downloaded state read
// from movies/, the search and the arrows after a right click.
#include "catalogue/catalogue_lists.h"
#include "core/cp1252.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Each test writes movies.txt and films through tmp, then calls load so the lists are rebuilt from
// disk. The table tests reuse one lists object across cases, so a load must replace the earlier
// content rather than add to it.
class CatalogueListsTest : public ProgramFixture
{
protected:
    // movies.txt in Windows-1252 with CR LF after every line.
    void catalogue(const QStringList& lines)
    {
        // The lines are joined with CR LF and a final CR LF is added, so {"HEADER", "ALIEN"}
        // becomes "HEADER\r\nALIEN\r\n". The header-only case shows the final line end is not
        // required.
        tmp.write(u"movies.txt"_s, toCp1252(lines.join(u"\r\n"_s) + u"\r\n"_s));
    }
    // The content is never read for the downloaded state; only the file's name and place under
    // movies/ count.
    void film(const QString& fileName) { tmp.write(u"movies/"_s + fileName, "Titre\r\n"); }
    // Reads both movies.txt and the movies/ folder through the fixture's folders.
    void load() { lists.ChargerMovieCovers(folders); }

    // Turns a list into strings of the form icon|key|text, such as "1|ALIENA|ALIEN". Icon 1 means
    // catalogue only and icon 2 means downloaded.
    QStringList rows(int which) const
    {
        QStringList out;
        for (const CatalogueEntry& e : lists.list(which).entries()) {
            // Key and text go into one arg call, so both are filled in a single pass. A key that
            // still holds a code such as "%25" is therefore never substituted again.
            out << u"%1|%2|%3"_s.arg(e.icon).arg(e.key, e.text);
        }
        return out;
    }

    CatalogueLists lists;
};

// Each key is built from the displayed name and then gets "A" appended. A trailing "(LE)" moves to
// the front with a space, while "(L')" is joined directly. A colon becomes a space, so " : " turns
// into three spaces, and %2b decodes to "+". A leading parenthesis is left as it is.
TEST(CatalogueKey, ArticleTagCodesAndColons)
{
    const struct
    {
        QString displayed;
        QString key;
    } cases[] = {
        {u"LIVRE DE LA JUNGLE (LE)"_s, u"LE LIVRE DE LA JUNGLEA"_s},
        {u"STAR WARS : EPISODE I"_s, u"STAR WARS   EPISODE IA"_s},
        {u"A%2bB %2b C"_s, u"A+B + CA"_s},
        {u"AMOUR (L')"_s, u"L'AMOURA"_s},
        {u"100%25 (THE)"_s, u"THE 100%25A"_s},  // "%25" stays coded in a key
        {u"1984"_s, u"1984A"_s},
        {u"(LE) DEBUT"_s, u"(LE) DEBUTA"_s},
    };
    for (const auto& c : cases) {
        // Streaming the displayed name identifies which case failed.
        EXPECT_EQ(cleCatalogue(c.displayed), c.key) << c.displayed.toStdString();
    }
}

// Rules shown here: blank or whitespace-only lines are skipped, and the first other line is the
// header and is dropped. Entries are trimmed, and only CR LF ends a line. Bytes are read as
// Windows-1252. A line whose key was already seen is dropped, so "X   Y" and the second "X : Y"
// both give up to the first "X : Y".
TEST_F(CatalogueListsTest, HeaderBlankLinesTrimmingAndLineEnds)
{
    const struct
    {
        const char* name;
        QByteArray file;
        QStringList complete;
    } cases[] = {
        {"header only", "MOVIECOVERS 2024\r\n", {}},
        {"header only, no line end", "MOVIECOVERS 2024", {}},
        {"empty file", "", {}},
        {"blank lines do not count as the header",
         "\r\n   \r\nHEADER\r\n\r\n  ALIEN  \r\n \r\nBRAZIL\r\n",
         {u"1|ALIENA|ALIEN"_s, u"1|BRAZILA|BRAZIL"_s}},
        {"a bare LF or CR stays inside the line",
         "HEADER\r\nONE\nTWO\rTHREE\r\n",
         {u"1|ONE\nTWO\rTHREEA|ONE\nTWO\rTHREE"_s}},
        {"Windows-1252",
         "HEADER\r\nAM\xC9LIE\r\nL'\x80URO\r\n",
         {u"1|AMÉLIEA|AMÉLIE"_s, u"1|L'€UROA|L'€URO"_s}},
        {"a later line with a known key is skipped",
         "HEADER\r\nX : Y\r\nX   Y\r\nZ\r\nX : Y\r\n",
         {u"1|X   YA|X : Y"_s, u"1|ZA|Z"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same fixture's file is overwritten for every case, and the expected rows prove that
        // each load starts from scratch.
        tmp.write(u"movies.txt"_s, c.file);
        load();
        EXPECT_EQ(rows(CatalogueLists::Complete), c.complete);
        // No films are written in this test, so every case has an empty Downloaded list.
        EXPECT_TRUE(rows(CatalogueLists::Downloaded).isEmpty());
    }
}

TEST_F(CatalogueListsTest, NoCatalogueFileGivesEmptyLists)
{
    // When movies.txt is absent, load leaves both lists empty instead of failing.
    load();
    EXPECT_EQ(lists.list(CatalogueLists::Complete).size(), 0);
    EXPECT_EQ(lists.list(CatalogueLists::Downloaded).size(), 0);
}

TEST_F(CatalogueListsTest, DownloadedStateComesFromTheFilmFilesWhateverTheirCase)
{
    catalogue({u"HEADER"_s, u"LIVRE DE LA JUNGLE (LE)"_s, u"STAR WARS : EPISODE I"_s, u"A%2bB"_s, u"ALIEN"_s,
               u"../SECRET"_s, u"SUB/FILM"_s, u"BRAZIL"_s});
    // A film matches a key, without its trailing "A", whatever the case of the name or of the
    // ".film" extension. A ".txt" file does not count. A file outside movies/ or in a sub-folder
    // counts neither, even when a catalogue line names that path.
    film(u"le livre de la jungle.FILM"_s);
    film(u"STAR WARS   EPISODE I.film"_s);
    film(u"A+B.Film"_s);
    film(u"BRAZIL.txt"_s);  // not a film file
    tmp.write(u"SECRET.film"_s, "outside movies/");
    tmp.write(u"movies/SUB/FILM.film"_s, "in a sub-folder");
    load();
    // Complete keeps catalogue order, and Downloaded holds the downloaded entries in that same
    // order.
    EXPECT_EQ(rows(CatalogueLists::Complete),
              (QStringList{u"2|LE LIVRE DE LA JUNGLEA|LIVRE DE LA JUNGLE (LE)"_s,
                           u"2|STAR WARS   EPISODE IA|STAR WARS : EPISODE I"_s, u"2|A+BA|A%2bB"_s,
                           u"1|ALIENA|ALIEN"_s, u"1|../SECRETA|../SECRET"_s, u"1|SUB/FILMA|SUB/FILM"_s,
                           u"1|BRAZILA|BRAZIL"_s}));
    EXPECT_EQ(rows(CatalogueLists::Downloaded),
              (QStringList{u"2|LE LIVRE DE LA JUNGLEA|LIVRE DE LA JUNGLE (LE)"_s,
                           u"2|STAR WARS   EPISODE IA|STAR WARS : EPISODE I"_s, u"2|A+BA|A%2bB"_s}));
}

TEST_F(CatalogueListsTest, SearchInEitherListWithoutRegardToCase)
{
    catalogue({u"HEADER"_s, u"LIVRE DE LA JUNGLE (LE)"_s, u"JUNGLE FEVER"_s, u"ALIEN"_s, u"STRAßE"_s,
               u"école buissonnière"_s});
    film(u"LE LIVRE DE LA JUNGLE.film"_s);
    load();
    const struct
    {
        QString text;
        bool downloaded;
        QStringList found;
    } cases[] = {
        {u"jungle"_s, false, {u"LIVRE DE LA JUNGLE (LE)"_s, u"JUNGLE FEVER"_s}},
        {u"  jungle "_s, true, {u"LIVRE DE LA JUNGLE (LE)"_s}},
        {u"fever"_s, true, {}},
        {u"ÉCOLE"_s, false, {u"école buissonnière"_s}},
        {u"strasse"_s, false, {u"STRAßE"_s}},
        {u""_s,
         false,
         {u"LIVRE DE LA JUNGLE (LE)"_s, u"JUNGLE FEVER"_s, u"ALIEN"_s, u"STRAßE"_s, u"école buissonnière"_s}},
        {u"   "_s, true, {u"LIVRE DE LA JUNGLE (LE)"_s}},
    };
    // The search text is trimmed and matched with case folding, so "strasse" finds "STRAßE" and
    // "ÉCOLE" finds "école". Blank text yields the whole searched list. The second argument picks
    // Downloaded (1) or Complete (0), and the matches go to Results.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::vector<int> progress;
        // The progress callback must end at 100 even when nothing matches.
        lists.rechercher(c.text, c.downloaded, [&](int p) { progress.push_back(p); });
        QStringList found;
        for (const CatalogueEntry& e : lists.list(CatalogueLists::Results).entries()) {
            found << e.text;
            const CatalogueModel& searched = lists.list(c.downloaded ? 1 : 0);
            // Results hold copies of the searched entries, icons included.
            EXPECT_EQ(e.icon, searched.at(searched.rowOf(e.key)).icon);  // copies, icons included
        }
        EXPECT_EQ(found, c.found);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
    }
}

TEST_F(CatalogueListsTest, ArrowsFollowTheFilmsPlaceInTheDownloadedList)
{
    catalogue({u"HEADER"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s});
    // A, C and E are downloaded and sit at Downloaded rows 0, 1 and 2.
    for (const QString& name : {u"A"_s, u"C"_s, u"E"_s}) {
        film(name + u".film"_s);
    }
    load();
    ASSERT_EQ(lists.list(CatalogueLists::Downloaded).size(), 3);
    const struct
    {
        int list;
        int row;
        std::optional<Arrows> arrows;
        int downloadedRow;
    } cases[] = {
        {CatalogueLists::Complete, 0, Arrows{false, true}, 0},  // the first downloaded film
        {CatalogueLists::Complete, 2, Arrows{true, true}, 1},
        {CatalogueLists::Complete, 4, Arrows{true, false}, 2},  // the last one
        {CatalogueLists::Complete, 1, std::nullopt, 2},         // not downloaded: arrows unchanged
        {CatalogueLists::Downloaded, 0, Arrows{false, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The order is select, then prepareMenu, which records the list (choixTag) and the row's
        // text (telecTag), then afterMenu.
        lists.select(c.list, c.row);
        lists.prepareMenu(c.list);
        EXPECT_EQ(lists.choixTag(), c.list);
        EXPECT_EQ(lists.telecTag(), lists.list(c.list).at(c.row).text);
        EXPECT_EQ(lists.afterMenu(c.list), c.arrows);
        // For B, which is not downloaded, the expected row 2 is left over from the E case before
        // it, so the order of the cases matters.
        EXPECT_EQ(lists.selected(CatalogueLists::Downloaded), c.downloadedRow);
    }

    // From the search results too, then stepping through the downloaded list.
    lists.rechercher(u"c"_s, false);
    lists.select(CatalogueLists::Results, 0);
    EXPECT_EQ(lists.afterMenu(CatalogueLists::Results), (Arrows{true, true}));
    // step moves the Downloaded selection one film forward (true) or back and returns that film's
    // text. At either end it returns nullopt and stays put, ending here on row 0.
    EXPECT_EQ(lists.step(true), u"E"_s);
    EXPECT_EQ(lists.arrowsAt(lists.selected(CatalogueLists::Downloaded)), (Arrows{true, false}));
    EXPECT_EQ(lists.step(true), std::nullopt);
    EXPECT_EQ(lists.step(false), u"C"_s);
    EXPECT_EQ(lists.step(false), u"A"_s);
    EXPECT_EQ(lists.step(false), std::nullopt);
    EXPECT_EQ(lists.selected(CatalogueLists::Downloaded), 0);

    // One downloaded film: neither arrow.
    for (const QString& name : {u"C"_s, u"E"_s}) {
        // Only A stays downloaded after the reload.
        QFile::remove(folders.moviesFolder() + name + u".film"_s);
    }
    load();
    lists.select(CatalogueLists::Complete, 0);
    EXPECT_EQ(lists.afterMenu(CatalogueLists::Complete), (Arrows{false, false}));
}

TEST_F(CatalogueListsTest, MarkingAndRemovingKeepOneEntryPerKeyAndTheSelections)
{
    catalogue({u"HEADER"_s, u"A"_s, u"B"_s, u"C"_s});
    film(u"C.film"_s);
    load();
    // With empty text, Results mirrors Complete, which lets the test check that the later changes
    // reach Results too.
    lists.rechercher({}, false);
    lists.select(CatalogueLists::Complete, 2);
    // Marking twice leaves one entry. B's icon changes in Complete and Results, and B is appended
    // after C in Downloaded rather than placed in catalogue order.
    lists.marquerTelecharge({u"BA"_s, u"B"_s, kIconDownloaded});
    lists.marquerTelecharge({u"BA"_s, u"B"_s, kIconDownloaded});
    EXPECT_EQ(rows(CatalogueLists::Complete), (QStringList{u"1|AA|A"_s, u"2|BA|B"_s, u"2|CA|C"_s}));
    EXPECT_EQ(rows(CatalogueLists::Results), rows(CatalogueLists::Complete));
    EXPECT_EQ(rows(CatalogueLists::Downloaded), (QStringList{u"2|CA|C"_s, u"2|BA|B"_s}));

    // Removing a key drops it from every list. The Complete selection follows C from row 2 to row
    // 1.
    lists.retirer(u"BA"_s);
    EXPECT_EQ(rows(CatalogueLists::Complete), (QStringList{u"1|AA|A"_s, u"2|CA|C"_s}));
    EXPECT_EQ(rows(CatalogueLists::Downloaded), (QStringList{u"2|CA|C"_s}));
    EXPECT_EQ(rows(CatalogueLists::Results), rows(CatalogueLists::Complete));
    EXPECT_EQ(lists.selected(CatalogueLists::Complete), 1);  // still "C"
    EXPECT_EQ(lists.list(CatalogueLists::Complete).rowOf(u"CA"_s), 1);
    lists.retirer(u"CA"_s);
    // Removing the selected entry leaves no selection.
    EXPECT_EQ(lists.selectedEntry(CatalogueLists::Complete), nullptr);
}

// Lines are read in batches and keys kept in a table that grows: a catalogue of a few thousand
// lines, with repeats inside one batch and across many, still keeps each key's first line and
// finds every key at its row.
TEST_F(CatalogueListsTest, ThousandsOfLinesKeepEachKeysFirstLineAndFindItsRow)
{
    QStringList lines{u"HEADER"_s};
    for (int i = 0; i < 3000; ++i) {
        lines << u"FILM %1"_s.arg(i);
        if (i % 7 == 0) {
            // Both added lines repeat keys already seen: FILM i/2 is never later than FILM i, and
            // the padded line trims to FILM i. All of them must be dropped.
            lines << u"FILM %1"_s.arg(i / 2) << u"  FILM %1 "_s.arg(i);  // an earlier key, then this one
        }
        if (i % 10 == 0) {
            // Every tenth film, in lower case, gives 300 downloaded films.
            film(u"film %1.film"_s.arg(i));
        }
    }
    catalogue(lines);
    load();
    const CatalogueModel& complete = lists.list(CatalogueLists::Complete);
    ASSERT_EQ(complete.size(), 3000);
    for (int i = 0; i < 3000; ++i) {
        const QString key = u"FILM %1A"_s.arg(i);
        ASSERT_EQ(complete.rowOf(key), i) << i;
        EXPECT_EQ(complete.at(i).icon, i % 10 == 0 ? kIconDownloaded : kIconCatalogueOnly) << i;
    }
    EXPECT_EQ(complete.rowOf(u"FILM 3000A"_s), -1);
    EXPECT_EQ(lists.list(CatalogueLists::Downloaded).size(), 300);
    // FILM 2990 is the 300th downloaded film, so it sits at row 299.
    EXPECT_EQ(lists.list(CatalogueLists::Downloaded).rowOf(u"FILM 2990A"_s), 299);

    // Removing row 5 leaves earlier rows alone and moves each later one up by one, so FILM 2999
    // goes from 2999 to 2998.
    lists.retirer(u"FILM 5A"_s);
    EXPECT_EQ(complete.rowOf(u"FILM 4A"_s), 4);
    EXPECT_EQ(complete.rowOf(u"FILM 5A"_s), -1);
    EXPECT_EQ(complete.rowOf(u"FILM 2999A"_s), 2998);
}

// Why a list shows nothing, which decides what the page offers in its place.
TEST_F(CatalogueListsTest, AnEmptyListSaysWhy)
{
    using Empty = CatalogueLists::Empty;
    // The state depends on which list is shown (0, 1 or 2) and on whether the catalogue file
    // exists.
    const auto state = [&](int shown) {
        return lists.emptiness(shown, QFileInfo::exists(folders.catalogueList()));
    };
    load();
    for (int shown : {0, 1, 2}) {
        EXPECT_EQ(state(shown), Empty::NoCatalogue) << shown;
    }
    catalogue({u"HEADER"_s});
    load();
    for (int shown : {0, 1, 2}) {
        EXPECT_EQ(state(shown), Empty::NoFilmInCatalogue) << shown;
    }
    catalogue({u"HEADER"_s, u"ALIEN"_s, u"BRAZIL"_s});
    load();
    // A catalogue with films but none downloaded: Complete shows rows, and Downloaded says nothing
    // is downloaded.
    EXPECT_EQ(state(0), Empty::No);
    EXPECT_EQ(state(1), Empty::NothingDownloaded);
    lists.rechercher(u"zzz"_s, false);
    // A search with no match gives NothingFound for Results.
    EXPECT_EQ(state(2), Empty::NothingFound);
    film(u"BRAZIL.film"_s);
    load();
    lists.rechercher(u"bra"_s, true);
    for (int shown : {0, 1, 2}) {
        EXPECT_EQ(state(shown), Empty::No) << shown;
    }
    // An import into a page without a catalogue: the downloaded list has something to show.
    QFile::remove(folders.catalogueList());
    load();
    // With no catalogue file, a marked film still fills Downloaded, while Complete keeps reporting
    // NoCatalogue.
    lists.marquerTelecharge({u"ALIENA"_s, u"ALIEN"_s, kIconDownloaded});
    EXPECT_EQ(state(1), Empty::No);
    EXPECT_EQ(state(0), Empty::NoCatalogue);
}

}  // namespace
