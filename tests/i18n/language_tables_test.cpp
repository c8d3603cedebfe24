#include "i18n/traduction.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <set>

using namespace pochetto::i18n;
using namespace Qt::StringLiterals;

namespace {

struct Listed
{
    Table table;
    std::set<int> indexes;
};

std::set<int> range(int from, int to, std::set<int> more = {})
{
    for (int i = from; i <= to; ++i) {
        more.insert(i);
    }
    return more;
}

// The entries that carry a text; the others are never read.
const Listed kListed[] = {
    {Table::ToolTip, {0, 3, 4, 5, 6, 7, 8, 9}},
    {Table::Message, range(6, 22, {0, 1, 2, 3})},
    {Table::Caption, range(40, 77, range(6, 38, {0, 1, 2}))},
    {Table::Menu, range(0, 8)},
    // Numbered in blocks, so that entries added side by side never share a number; the indexes
    // between two blocks carry no text.
    {Table::Extra,
     range(0, 153, range(200, 214, range(300, 313, range(400, static_cast<int>(Extra::Count) - 1))))},
};

const char* kCodes[] = {"FR", "GB", "ES", "BE"};

std::unique_ptr<Traduction> filled(const char* code)
{
    auto t = std::make_unique<Traduction>(u"www.moviecovers.com"_s, u"https://www.moviecovers.com"_s);
    EXPECT_TRUE(t->choisirLangue(QString::fromLatin1(code)));
    return t;
}

int leadingBlanks(const QString& s)
{
    int n = 0;
    while (n < s.size() && s[n] == u' ') {
        ++n;
    }
    return n;
}

TEST(LanguageTables, EveryLanguageFillsExactlyTheListedEntries)
{
    for (const char* code : kCodes) {
        const auto t = filled(code);
        EXPECT_EQ(t->code(), QString::fromLatin1(code));
        for (const Listed& l : kListed) {
            for (int i = 0; i < t->tables().size(l.table); ++i) {
                const QString& text = t->tables().entry(l.table, i);
                EXPECT_EQ(!text.isEmpty(), l.indexes.count(i) == 1)
                    << code << " table " << static_cast<int>(l.table) << " index " << i;
                EXPECT_FALSE(text.contains(u'{')) << code << " " << i;
            }
        }
    }
}

TEST(LanguageTables, BlanksMatchTheFrenchUse)
{
    const auto fr = filled("FR");
    // Given texts whose blanks differ from the French ones.
    const std::set<std::tuple<std::string, int, int>> given = {{"GB", static_cast<int>(Table::Message), 3},
                                                               {"ES", static_cast<int>(Table::Caption), 63}};
    for (const char* code : kCodes) {
        const auto t = filled(code);
        for (const Listed& l : kListed) {
            for (int i : l.indexes) {
                const QString& ours = t->tables().entry(l.table, i);
                const QString& french = fr->tables().entry(l.table, i);
                EXPECT_EQ(leadingBlanks(ours) > 0, leadingBlanks(french) > 0) << code << " " << i;
                if (!given.count({code, static_cast<int>(l.table), i})) {
                    EXPECT_EQ(ours.endsWith(u' '), french.endsWith(u' ')) << code << " " << i;
                }
                if (l.table == Table::Extra) {
                    EXPECT_EQ(ours.contains(u"%2"_s), french.contains(u"%2"_s)) << code << " " << i;
                    EXPECT_EQ(ours.contains(u"%1"_s), french.contains(u"%1"_s)) << code << " " << i;
                }
            }
        }
        for (int i : {15, 36, 44, 49, 50, 68, 69, 70, 72}) {
            const int blanks = leadingBlanks(t->caption(i));
            EXPECT_TRUE(blanks >= 4 && blanks <= 9) << code << " caption " << i;
        }
        for (int i : {67, 76, 77}) {
            EXPECT_EQ(t->caption(i), fr->caption(i)) << code;
        }
    }
}

TEST(LanguageTables, TextsAsTheyStand)
{
    const auto fr = filled("FR");
    EXPECT_EQ(fr->caption(44), u"         &Imprimer"_s);
    EXPECT_EQ(fr->message(0), u"L'impression est lancée !"_s);
    EXPECT_EQ(fr->message(2), u" Chargement de la liste de films de www.moviecovers.com ... "_s);
    EXPECT_EQ(fr->menu(5), u"Récupérer un fichier ZIP de www.moviecovers.com (hors connexion)"_s);
    EXPECT_EQ(fr->caption(2), u"Avec la possibilité de télécharger des fiches directement de "
                              u"https://www.moviecovers.com. "_s);
    EXPECT_EQ(fr->message(9), u".ZIP a échoué !!!  "_s);
    const auto gb = filled("GB");
    EXPECT_EQ(gb->caption(35), u"  Confirm"_s);
    EXPECT_EQ(gb->menu(0), u"See DVD Cover"_s);
    EXPECT_EQ(filled("ES")->caption(63), u" Versión Española "_s);
    EXPECT_EQ(filled("BE")->caption(44), u"         &Afdrukken"_s);
    EXPECT_EQ(filled("BE")->toolTip(0), u"Klik HIER om het beeld te wijzingen"_s);
}

TEST(LanguageTables, UnknownCodeLeavesTheTablesAsTheyWere)
{
    Traduction t;
    EXPECT_FALSE(t.choisirLangue(u"DE"_s));
    EXPECT_TRUE(t.caption(44).isEmpty());
    ASSERT_TRUE(t.choisirLangue(u"GB"_s));
    const QString print = t.caption(44);
    for (const QString& code : {u"fr"_s, u""_s, u"XX"_s}) {
        EXPECT_FALSE(t.choisirLangue(code));
        EXPECT_EQ(t.caption(44), print);
        EXPECT_EQ(t.code(), u"GB"_s);
    }
}

TEST(LanguageTables, AMovedCatalogueIsNamedAtOnceInTheLanguageShown)
{
    Traduction t(u"www.moviecovers.com"_s, u"https://www.moviecovers.com"_s);
    // Before any language, nothing to fill.
    t.setCatalogue(u"127.0.0.1"_s, u"http://127.0.0.1:8000"_s);
    EXPECT_TRUE(t.message(2).isEmpty());
    ASSERT_TRUE(t.choisirLangue(u"ES"_s));
    EXPECT_TRUE(t.message(2).contains(u"127.0.0.1"_s));
    QSignalSpy changed(&t, &Traduction::languageChanged);
    t.setCatalogue(u"films.example"_s, u"http://films.example"_s);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(t.code(), u"ES"_s);
    EXPECT_TRUE(t.message(2).contains(u"films.example"_s));
    EXPECT_TRUE(t.caption(2).contains(u"http://films.example. "_s));
    // The same address again changes nothing.
    t.setCatalogue(u"films.example"_s, u"http://films.example"_s);
    EXPECT_EQ(changed.size(), 1);
}

}  // namespace
