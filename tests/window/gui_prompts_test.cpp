// The message boxes the window shows: in the interface's language, and wide enough for their lines.
#include "i18n/qt_translations.h"
#include "i18n/traduction.h"
#include "support/temp_folder.h"
#include "window/gui_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

#include <functional>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Runs `look` on the message box that `show` opens, then closes it with its first button.
void withBox(const std::function<void()>& show, const std::function<void(QMessageBox&)>& look)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda only returns from the lambda, so `seen` stays false and the
        // check after `show()` also reports that no box was found.
        ASSERT_NE(box, nullptr);
        seen = true;
        look(*box);
        // The first button closes the box and lets `show()` return. Which answer this gives does
        // not matter, because callers of this helper only check how the box looks.
        box->buttons().first()->click();
    });
    // `show()` blocks in the box's modal loop. The zero-delay timer armed above only fires inside
    // that loop, which is why it has to be armed before this call.
    show();
    // Without this check, a prompt that opened no modal box would pass silently, since `look`
    // would never run.
    EXPECT_TRUE(seen);
}

QString buttonText(QMessageBox& box, QMessageBox::StandardButton which)
{
    // Qt marks keyboard mnemonics with '&' in button texts, so "&Oui" becomes "Oui" and can be
    // compared with a plain word. The box must have the button asked for: `button()` gives no
    // widget for a button it lacks.
    return box.button(which)->text().remove(u'&');
}

TEST(GuiPrompts, QtsOwnTextsFollowTheLanguage)
{
    // The Qt translations object is held for the whole test body and built from the same texts, so
    // each `choisirLangue` below also switches Qt's own catalogue. The next test shows what
    // happens when no such catalogue can be found.
    i18n::Traduction texts;
    const i18n::QtTranslations qt(texts);
    GuiPrompts prompts;
    struct Case
    {
        const char* code;
        QString yes, no;
    };
    // French comes again after the other languages, so switching back to it is checked, not only
    // the first choice made.
    const Case cases[] = {{"FR", u"Oui"_s, u"Non"_s},
                          {"ES", u"Sí"_s, u"No"_s},
                          {"BE", u"Ja"_s, u"Nee"_s},
                          {"GB", u"Yes"_s, u"No"_s},
                          {"FR", u"Oui"_s, u"Non"_s}};
    for (const Case& c : cases) {
        // The test stops if a language code is refused, since every check after it would compare
        // against the wrong language.
        ASSERT_TRUE(texts.choisirLangue(QString::fromLatin1(c.code)));
        // The question's text is irrelevant here; only the standard Yes and No buttons, which Qt
        // names itself, are compared.
        withBox([&] { prompts.ask(texts.caption(37), Prompts::Buttons::YesNo, Prompts::Icon::Question); },
                [&](QMessageBox& box) {
                    EXPECT_EQ(buttonText(box, QMessageBox::Yes), c.yes) << c.code;
                    EXPECT_EQ(buttonText(box, QMessageBox::No), c.no) << c.code;
                });
        // The file chooser reads the same language.
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        // Both sides are booleans: the text stays untranslated exactly when the code is GB. For FR
        // the text is translated, so both sides are false; for GB both are true.
        EXPECT_EQ(lookIn == u"Look in:"_s, QString::fromLatin1(c.code) == u"GB") << c.code;
    }
}

TEST(GuiPrompts, WithoutQtsTranslationTheButtonsStayEnglish)
{
    // The empty temporary folder is given as the place to look for Qt's translation files, so none
    // can be loaded even after French is chosen.
    test::TempFolder empty;
    i18n::Traduction texts;
    const i18n::QtTranslations qt(texts, empty.path(u""_s));
    texts.choisirLangue(u"FR"_s);
    EXPECT_EQ(qt.installed(), u""_s);
    GuiPrompts prompts;
    withBox([&] { prompts.ask(texts.caption(37), Prompts::Buttons::YesNo, Prompts::Icon::Question); },
            [&](QMessageBox& box) { EXPECT_EQ(buttonText(box, QMessageBox::Yes), u"Yes"_s); });
}

TEST(GuiPrompts, EachLineShowsWholeAndBlanksStay)
{
    i18n::Traduction texts;
    texts.choisirLangue(u"FR"_s);
    GuiPrompts prompts;
    // The cases cover a long question, leading blanks with `\r` line ends and an empty middle
    // line, a long path, and characters that are special in HTML.
    const QString cases[] = {
        // The question that asks to replace a film file, with a long title.
        texts.message(22) + u"LE CABINET DU DOCTEUR CALIGARI.FILM ?"_s,
        u"           La résolution minimale doit être 800 * 600\r\rVeuillez reconfigurer votre affichage et "
        "relancer Pochetto !"_s,
        texts.extra(i18n::Extra::CannotOpenFile).arg(u"/home/utilisateur/Pochetto/help/index.htm"_s),
        u"Les <balises> & co. restent du texte ?"_s,
    };
    for (const QString& text : cases) {
        // The box is expected to show each `\r` as a line break. The expected text and its list of
        // lines are built with `\n`, so the second case gives three lines, the middle one empty.
        QString plain = text;
        plain.replace(u'\r', u'\n');
        const QStringList lines = plain.split(u'\n');
        withBox([&] { prompts.tell(text, Prompts::Icon::Information); },
                [&](QMessageBox& box) {
                    // The message label is found by the object name `QMessageBox` gives it. The
                    // ASSERT ends this look if the label is missing.
                    auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
                    ASSERT_NE(label, nullptr);
                    // The label's text is read back through an HTML document so that escaped
                    // characters come back as typed. Equality with `plain` then proves "<balises>"
                    // and "&" show as text, and that the leading blanks and the empty line
                    // survive.
                    QTextDocument shown;
                    shown.setHtml(label->text());
                    EXPECT_EQ(shown.toPlainText(), plain);
                    // As many rows as lines: no word went to a row of its own.
                    const QFontMetrics metrics(label->font());
                    // One spare row allows for the label's margins. For three lines with a
                    // 15-pixel spacing, the label must stay under 60 pixels, so no line was
                    // wrapped onto a row of its own.
                    EXPECT_LT(label->height(), metrics.lineSpacing() * (lines.size() + 1))
                        << plain.toStdString();
                    for (const QString& line : lines) {
                        // Each line must fit in the label's width whole, so the box was made wide
                        // enough instead of wrapping the line.
                        EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
                    }
                });
    }
    // A line longer than the screen still wraps inside it.
    const QString endless = QStringList(40, u"interminable"_s).join(u' ');
    withBox([&] { prompts.tell(endless, Prompts::Icon::Information); },
            [&](QMessageBox& box) { EXPECT_LE(box.width(), box.screen()->availableGeometry().width()); });
}

TEST(GuiPrompts, LongLinesBreakAtBlanksAndKeepEverythingElse)
{
    // A fixed family and pixel size keep the measured widths the same from run to run instead of
    // following the default font.
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // The wrapping width is the advance of forty digits, which every case below is measured
    // against.
    const int width = metrics.horizontalAdvance(u"0123456789012345678901234567890123456789"_s);
    const QString path = u"/home/utilisateur/Documents/Pochetto/movies/LE_CABINET_DU_DOCTEUR_CALIGARI.Film"_s;
    const struct
    {
        const char* what;
        QString text;
    } cases[] = {
        {"short lines stay as written", u"  Deux blancs devant\net une ligne"_s},
        {"a long sentence",
         u"Aucune imprimante n'est disponible : installez-en une, ou choisissez l'imprimante "
         u"« PDF » dans Options > Divers ... > Configurer pour enregistrer la jaquette."_s},
        {"a question mark keeps its word",
         u"Voulez-vous vraiment supprimer la fiche LE VOYAGE DANS LA LUNE ?"_s},
        {"a path breaks after its folders", u"Le fichier "_s + path + u" n'a pas pu être écrit."_s},
        {"a word without any break", QString(60, u'x')},
    };
    for (const auto& c : cases) {
        // Each failure then names its case.
        SCOPED_TRACE(c.what);
        const QString wrapped = wrapToWidth(c.text, metrics, width);
        const QStringList lines = wrapped.split(u'\n');
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
            // French puts a blank before "?" and ":". A break at that blank would start a line
            // with the sign, so the wrap must keep the sign with the word before it.
            EXPECT_FALSE(line.trimmed().startsWith(u'?') || line.trimmed().startsWith(u':'))
                << line.toStdString();
        }
        // Only breaks were added, in the place of blanks or between characters: nothing else changed.
        QString joined = wrapped;
        joined.remove(u'\n');
        QString original = c.text;
        original.remove(u'\n');
        EXPECT_EQ(joined.remove(u' '), original.remove(u' '));
        // A text that already fits, or one with no blank (the sixty x's), is not required to gain
        // a line. The word without any break may still be split between its characters, and the
        // checks above cover that case.
        if (metrics.horizontalAdvance(c.text) <= width || !c.text.contains(u' ')) {
            continue;
        }
        // A wider text that has blanks must have been broken at least once.
        EXPECT_GT(lines.size(), 1);
    }
    // Exact equality proves that a fitting text comes back untouched, with its two leading blanks
    // and its own line break.
    EXPECT_EQ(wrapToWidth(u"  Deux blancs devant\net une ligne"_s, metrics, width),
              u"  Deux blancs devant\net une ligne"_s);
    const QString pathLines = wrapToWidth(path, metrics, width);
    // `mid(0, count)` keeps every line but the last. For example, a path wrapped into three lines
    // has its first two checked, so each break falls right after a folder separator.
    for (const QString& line : pathLines.split(u'\n').mid(0, pathLines.count(u'\n'))) {
        EXPECT_TRUE(line.endsWith(u'/')) << line.toStdString();
    }
}

// Every text of the four tables, with long values in its blanks, in a box that fits an 800 x 600
// screen with nothing cut off.
TEST(GuiPrompts, EveryMessageOfTheTablesIsReadableWholeAt800By600)
{
    const QString longTitle = u"LE CABINET DU DOCTEUR CALIGARI, VERSION RESTAURÉE INTÉGRALE"_s;
    const QString longPath = u"/home/utilisateur/Documents/Pochetto/movies/"_s + longTitle + u".Film"_s;
    i18n::Traduction texts;
    for (const char* code : {"FR", "GB", "ES", "BE"}) {
        ASSERT_TRUE(texts.choisirLangue(QString::fromLatin1(code)));
        for (const i18n::Table table : {i18n::Table::ToolTip, i18n::Table::Message, i18n::Table::Caption,
                                        i18n::Table::Menu, i18n::Table::Extra}) {
            const int count = texts.tables().size(table);
            for (int i = 0; i < count; ++i) {
                // The command line's help is printed in a terminal, never shown in a box.
                if (table == i18n::Table::Extra && i == static_cast<int>(i18n::Extra::CommandLineHelp)) {
                    continue;
                }
                QString text = texts.tables().entry(table, i);
                for (int arg = 1; arg <= 3 && text.contains(u'%'); ++arg) {
                    text = text.arg(arg == 1 ? longPath : longTitle);
                }
                if (table == i18n::Table::Message && i == 22) {
                    text += longTitle + u".FILM ?"_s;
                }
                QMessageBox box(QMessageBox::Warning, u" Pochetto"_s, QString(),
                                QMessageBox::Yes | QMessageBox::No);
                setMessageText(box, text, 800);
                box.show();
                QApplication::processEvents();
                const auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
                ASSERT_NE(label, nullptr);
                const QString where = QString::fromLatin1(code) + u' ' +
                                      QString::number(static_cast<int>(table)) + u'/' + QString::number(i);
                EXPECT_LE(box.frameGeometry().width(), 800) << where.toStdString();
                EXPECT_LE(label->minimumSizeHint().width(), label->width()) << where.toStdString();
                EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1) << where.toStdString();
                box.hide();
            }
        }
    }
}

TEST(GuiPrompts, QuestionsWhoseYesCannotBeUndoneDefaultToNo)
{
    i18n::Traduction texts;
    const i18n::QtTranslations qt(texts);
    texts.choisirLangue(u"FR"_s);
    GuiPrompts prompts;
    withBox(
        [&] {
            prompts.ask(texts.message(3) + u"NOSFERATU ?"_s, Prompts::Buttons::YesNoSafe,
                        Prompts::Icon::Question);
        },
        [&](QMessageBox& box) { EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No)); });
    // Unsaved changes: Save, Discard or Cancel, in the interface's language; Enter saves.
    const struct
    {
        QMessageBox::StandardButton click;
        Prompts::Answer answer;
    } choices[] = {{QMessageBox::Save, Prompts::Answer::Yes},
                   {QMessageBox::Discard, Prompts::Answer::No},
                   {QMessageBox::Cancel, Prompts::Answer::Cancel}};
    for (const auto& choice : choices) {
        Prompts::Answer answer = Prompts::Answer::Yes;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
            EXPECT_EQ(buttonText(*box, QMessageBox::Save), u"Enregistrer"_s);
            box->button(choice.click)->click();
        });
        answer = prompts.ask(texts.extra(i18n::Extra::UnsavedChanges).arg(u"NOSFERATU"_s),
                             Prompts::Buttons::SaveDiscardCancel, Prompts::Icon::Warning);
        EXPECT_EQ(answer, choice.answer);
    }
}

}  // namespace
