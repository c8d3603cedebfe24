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
        ASSERT_NE(box, nullptr);
        seen = true;
        look(*box);
        box->buttons().first()->click();
    });
    show();
    EXPECT_TRUE(seen);
}

QString buttonText(QMessageBox& box, QMessageBox::StandardButton which)
{
    return box.button(which)->text().remove(u'&');
}

TEST(GuiPrompts, QtsOwnTextsFollowTheLanguage)
{
    i18n::Traduction texts;
    const i18n::QtTranslations qt(texts);
    GuiPrompts prompts;
    struct Case
    {
        const char* code;
        QString yes, no;
    };
    const Case cases[] = {{"FR", u"Oui"_s, u"Non"_s},
                          {"ES", u"Sí"_s, u"No"_s},
                          {"BE", u"Ja"_s, u"Nee"_s},
                          {"GB", u"Yes"_s, u"No"_s},
                          {"FR", u"Oui"_s, u"Non"_s}};
    for (const Case& c : cases) {
        ASSERT_TRUE(texts.choisirLangue(QString::fromLatin1(c.code)));
        withBox([&] { prompts.ask(texts.caption(37), Prompts::Buttons::YesNo, Prompts::Icon::Question); },
                [&](QMessageBox& box) {
                    EXPECT_EQ(buttonText(box, QMessageBox::Yes), c.yes) << c.code;
                    EXPECT_EQ(buttonText(box, QMessageBox::No), c.no) << c.code;
                });
        // The file chooser reads the same language.
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        EXPECT_EQ(lookIn == u"Look in:"_s, QString::fromLatin1(c.code) == u"GB") << c.code;
    }
}

TEST(GuiPrompts, WithoutQtsTranslationTheButtonsStayEnglish)
{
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
    const QString cases[] = {
        // The question that asks to replace a film file, with a long title.
        texts.message(22) + u"LE CABINET DU DOCTEUR CALIGARI.FILM ?"_s,
        u"           La résolution minimale doit être 800 * 600\r\rVeuillez reconfigurer votre affichage et "
        "relancer Pochetto !"_s,
        texts.extra(i18n::Extra::CannotOpenFile).arg(u"/home/utilisateur/Pochetto/help/index.htm"_s),
        u"Les <balises> & co. restent du texte ?"_s,
    };
    for (const QString& text : cases) {
        QString plain = text;
        plain.replace(u'\r', u'\n');
        const QStringList lines = plain.split(u'\n');
        withBox([&] { prompts.tell(text, Prompts::Icon::Information); },
                [&](QMessageBox& box) {
                    auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
                    ASSERT_NE(label, nullptr);
                    QTextDocument shown;
                    shown.setHtml(label->text());
                    EXPECT_EQ(shown.toPlainText(), plain);
                    // As many rows as lines: no word went to a row of its own.
                    const QFontMetrics metrics(label->font());
                    EXPECT_LT(label->height(), metrics.lineSpacing() * (lines.size() + 1))
                        << plain.toStdString();
                    for (const QString& line : lines) {
                        EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
                    }
                });
    }
    // A line longer than the screen still wraps inside it.
    const QString endless = QStringList(40, u"interminable"_s).join(u' ');
    withBox([&] { prompts.tell(endless, Prompts::Icon::Information); },
            [&](QMessageBox& box) { EXPECT_LE(box.width(), box.screen()->availableGeometry().width()); });
}

}  // namespace
