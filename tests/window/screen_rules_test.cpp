/*
 * Tests the layout rules that decide whether a screen, given in twips, is large enough for the
 * main window, and that keep the window inside the screen. It also tests how a field code is read,
 * how line breaks are converted between a field and its editor, and the caption the field editor
 * shows in each language.
 */
#include "cover/film_editing.h"
#include "i18n/traduction.h"
#include "window/screen_rules.h"

#include <gtest/gtest.h>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// The cases bracket the limits. A height of 7999 fails even at width 15360 while 8000 passes.
// Widths 11000 and 11999 set sameWidth, while 12000 and 15360 do not.
TEST(ScreenRules, MinimumScreenAndSameWidth)
{
    struct Case
    {
        QSizeF screen;
        bool tooSmall;
        bool sameWidth;
    };
    const Case cases[] = {
        {{12000, 9000}, false, false},                               // 800 x 600 at 15 twips a pixel
        {{11000, 8000}, false, true},                                // 11 thousand wide, like the window
        {{11999, 8999}, false, true},  {{9600, 7200}, true, false},  // 800 x 600 at 12 twips a pixel
        {{15360, 7999}, true, false},  {{15360, 11520}, false, false},
    };
    for (const Case& c : cases) {
        const ScreenCheck check = checkScreen(c.screen);
        EXPECT_EQ(check.tooSmall, c.tooSmall) << c.screen.width() << " x " << c.screen.height();
        EXPECT_EQ(check.sameWidth, c.sameWidth) << c.screen.width();
    }
}

// The expected points put the main window at 11955 x 8970 twips. At x 5000 its right edge would
// reach 16955, past 15360, so x becomes 3405. At y 4000 its bottom would reach 12970, so y becomes
// 2550. A negative x is raised to 0. A window that already fits keeps its point.
TEST(ScreenRules, TheWindowStaysOnTheScreen)
{
    const QSizeF screen(15360, 11520);
    EXPECT_EQ(keepOnScreen({-500, 100}, kMainWindowTwips, screen), QPointF(0, 100));
    EXPECT_EQ(keepOnScreen({5000, 100}, kMainWindowTwips, screen), QPointF(15360 - 11955, 100));
    EXPECT_EQ(keepOnScreen({100, 4000}, kMainWindowTwips, screen), QPointF(100, 11520 - 8970));
    EXPECT_EQ(keepOnScreen({3000, 2000}, kMainWindowTwips, screen), QPointF(3000, 2000));
}

// "TitreSupp2" gives index 1, so a TitreSupp suffix counts from one and the index from zero. Plain
// digits give their own value, and text that is not a number gives 0. Going to the editor turns
// each \n into \r\n, and a trailing break is kept.
TEST(FieldEditing, ChampAndTheEditorsLineBreaks)
{
    EXPECT_EQ(parseChamp(u"Titre"_s).kind, Champ::Kind::Title);
    EXPECT_EQ(parseChamp(u"TitreSupp2"_s).index, 1);
    EXPECT_EQ(parseChamp(u"6"_s).index, 6);
    EXPECT_EQ(parseChamp(u"abc"_s).index, 0);
    const std::pair<QString, QString> cases[] = {
        {u"one line"_s, u"one line"_s},
        {u"a\nb\nc"_s, u"a\r\nb\r\nc"_s},
        {u"\n\nabc"_s, u"\r\nabc"_s},  // two empty lines at the start come out as one
        {u"abc\n"_s, u"abc\r\n"_s},
    };
    for (const auto& [field, shown] : cases) {
        EXPECT_EQ(versTexteEditeur(field), shown) << field.toStdString();
    }
    // A text typed with an empty first line keeps it when applied.
    EXPECT_EQ(convertirRetours(u"\r\nabc"_s), u"\nabc"_s);
}

// Each caption is the language's edit prefix followed by the label the covers use for that field.
// choisirLangue must succeed first, or the caption would come from whichever language was chosen
// before.
TEST(FieldEditing, TheEditorsHeaderNamesTheFieldAsTheCoversLabelIt)
{
    const struct
    {
        const char* code;
        const char* champ;
        QString caption;
    } cases[] = {
        {"FR", "Titre", u" Modification : Titre du film"_s},
        {"FR", "0", u" Modification : Réalis.(s)"_s},
        {"FR", "2", u" Modification : Durée"_s},
        {"FR", "7", u" Modification : Distrib."_s},
        {"FR", "TitreSupp1", u" Modification : Titre Haut"_s},
        {"FR", "TitreSupp2", u" Modification : Titre Bas"_s},
        {"GB", "Titre", u" Edit: Film Title"_s},
        {"GB", "0", u" Edit: Director(s)"_s},
        {"GB", "6", u" Edit: Story"_s},
        {"ES", "1", u" Modificación: Actor(es)"_s},
        {"BE", "0", u" Wijzigen: Regisseur(s)"_s},
    };
    // The language texts are built from the site name and address, as the program builds them.
    i18n::Traduction texts(u"www.moviecovers.com"_s, u"https://www.moviecovers.com"_s);
    for (const auto& c : cases) {
        ASSERT_TRUE(texts.choisirLangue(QString::fromLatin1(c.code)));
        EXPECT_EQ(editorCaption(parseChamp(QString::fromLatin1(c.champ)), texts), c.caption)
            << c.code << " " << c.champ;
    }
}

}  // namespace
