// What a screen reader finds in every window and dialog: each control one can act on has a name,
// in the interface language, and the role of what it does.
#include "core/bundled_resources.h"
#include "core/sites.h"
#include "cover/cover_editor.h"
#include "cover/cover_view.h"
#include "extras/about_box.h"
#include "i18n/traduction.h"
#include "options/options_dialog.h"
#include "print/print_job.h"
#include "print/printer_dialog.h"
#include "support/accessible_tree.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "window/field_editor.h"
#include "window/language_chooser.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Builds the main window in one interface language, then checks what the accessibility layer
// reports for its controls and for dialogs built on the same store, texts and prompts.
class AccessibilityTest : public test::ProgramFixture
{
protected:
    // Each call replaces the previous texts and window, so one test can run its checks once per
    // language.
    void start(const QString& language)
    {
        // The language goes into the store before the texts and the window are built from it.
        store.write(keys::Language, language);
        installBundledResources(folders);
        windowTexts = std::make_unique<i18n::Traduction>(catalogueDomain(store), catalogueSite(store));
        window = std::make_unique<FrmMain>(folders, store, *windowTexts, prompts);
        ASSERT_TRUE(window->startUp(QSizeF(12000, 9000), QLocale::c()));
        window->show();
    }

    // Every control of `widget` named, or the list of those that are not.
    void expectNamed(QWidget* widget, const std::string& what)
    {
        // Each unnamed control is listed, and the failure message gives them one per line.
        const QStringList unnamed = test::unnamedControls(widget);
        EXPECT_TRUE(unnamed.isEmpty()) << what << ":\n" << unnamed.join(u'\n').toStdString();
    }

    // Members are destroyed in reverse order, so the window goes before the texts and prompts it
    // was built on.
    test::ScriptedPrompts prompts;
    std::unique_ptr<i18n::Traduction> windowTexts;
    std::unique_ptr<FrmMain> window;
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasANameInTheInterfaceLanguage)
{
    // Runs every check once per interface language; start rebuilds the window each time.
    for (const QString& language : {u"FR"_s, u"GB"_s}) {
        start(language);
        const std::string lang = language.toStdString();
        // The three pages reached from the column are shown and checked in turn; std::to_string
        // prints the page as its enum number.
        for (const FrmMain::Entry page : {FrmMain::Jaquette, FrmMain::MovieCovers, FrmMain::Web}) {
            window->clickEntry(page);
            expectNamed(window.get(), lang + " main window, page " + std::to_string(page));
        }
        // The column's entries are things one presses, named as they read.
        for (int entry = 0; entry < FrmMain::EntryCount; ++entry) {
            // Every entry from 0 to EntryCount - 1 is queried, and each must be a button with a
            // press action, named by its trimmed visible text.
            QAccessibleInterface* a =
                QAccessible::queryAccessibleInterface(window->entry(static_cast<FrmMain::Entry>(entry)));
            EXPECT_EQ(a->role(), QAccessible::Button) << lang << " entry " << entry;
            EXPECT_EQ(a->text(QAccessible::Name),
                      window->entry(static_cast<FrmMain::Entry>(entry))->text().trimmed());
            EXPECT_TRUE(a->actionInterface() && a->actionInterface()->actionNames().contains(
                                                    QAccessibleActionInterface::pressAction()));
        }
        // The cover's fields are text to edit, each named by its caption.
        QApplication::setActiveWindow(window.get());
        // Shortcuts only reach the active window, hence setActiveWindow first; Ctrl+1 must then
        // bring up the cover view.
        QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
        ASSERT_TRUE(window->coverView()->isVisible());
        expectNamed(window.get(), lang + " main window, DVD cover");
        // Counts the cover view's editable-text controls, which must equal the number of fields
        // the keyboard steps through.
        int fields = 0;
        for (const test::AccessibleControl& c : test::accessibleControls(window->coverView())) {
            if (c.role == QAccessible::EditableText) {
                ++fields;
            }
        }
        EXPECT_EQ(fields, static_cast<int>(window->coverView()->keyboardFields().size())) << lang;

        // Queued before the click: the options dialog is modal, so this runs inside its event
        // loop, checks every page, then rejects the dialog so that clickEntry returns.
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<Options*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            for (int page = 0; page < Options::PageCount; ++page) {
                options->choosePage(page);
                expectNamed(options, lang + " options, page " + std::to_string(page));
                // Each page's entry in the dialog must read as a button too.
                EXPECT_EQ(QAccessible::queryAccessibleInterface(options->pageEntry(page))->role(),
                          QAccessible::Button);
            }
            options->reject();
        });
        window->clickEntry(FrmMain::Options);

        // The remaining dialogs are built directly, parented to the window, and checked as
        // constructed rather than opened through the interface.
        PrinterChoice printer(QString::fromLatin1(kPdfPrinter));
        FrmPrinter printers(store, *windowTexts, printer, PrinterChoice::available(), window.get());
        expectNamed(&printers, lang + " printer list");
        FrmModif editor(folders, store, *windowTexts, prompts, window->covers(), u"6"_s, window.get());
        expectNamed(&editor, lang + " field editor");
        AboutBox about(store, *windowTexts, prompts, window.get());
        expectNamed(&about, lang + " about box");
        // The chooser gets its own copy of the code, so nothing it does to it can touch the loop's
        // language.
        QString code = language;
        FrmPays chooser(store, *windowTexts, code, window.get());
        expectNamed(&chooser, lang + " language chooser");
    }
}

// Every text must fit its control in each of the four languages, whose wordings differ in length.
TEST_F(AccessibilityTest, EveryTextOfTheOptionsHasItsRoomInEachLanguage)
{
    for (const QString& language : {u"FR"_s, u"GB"_s, u"ES"_s, u"BE"_s}) {
        start(language);
        // Each cut text is reported with the language and the place where it was found.
        auto expectRoom = [&](QWidget* widget, const std::string& what) {
            const QStringList cut = test::textsWithoutRoom(widget);
            EXPECT_TRUE(cut.isEmpty()) << language.toStdString() << " " << what << ":\n"
                                       << cut.join(u'\n').toStdString();
        };
        for (const FrmMain::Entry page : {FrmMain::Jaquette, FrmMain::MovieCovers, FrmMain::Web}) {
            window->clickEntry(page);
            expectRoom(window.get(), "main window, page " + std::to_string(page));
        }
        QApplication::setActiveWindow(window.get());
        // Ctrl+1 to Ctrl+6 bring up each cover format in turn; format - Qt::Key_0 gives its digit,
        // e.g. Key_3 gives 3, since Qt's digit keys follow their character codes.
        for (const Qt::Key format : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6}) {
            QTest::keyClick(window.get(), format, Qt::ControlModifier);
            expectRoom(window.get(), "cover " + std::to_string(format - Qt::Key_0));
        }
        PrinterChoice printer(QString::fromLatin1(kPdfPrinter));
        FrmPrinter printers(store, *windowTexts, printer, PrinterChoice::available(), window.get());
        expectRoom(&printers, "printer list");
        FrmModif editor(folders, store, *windowTexts, prompts, window->covers(), u"6"_s, window.get());
        expectRoom(&editor, "field editor");
        AboutBox about(store, *windowTexts, prompts, window.get());
        expectRoom(&about, "about box");
        // Same modal pattern as in the first test, but here only each page widget is checked, not
        // the whole dialog.
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<Options*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            for (int page = 0; page < Options::PageCount; ++page) {
                options->choosePage(page);
                const QStringList cut = test::textsWithoutRoom(options->page(page));
                EXPECT_TRUE(cut.isEmpty()) << language.toStdString() << " options, page " << page << ":\n"
                                           << cut.join(u'\n').toStdString();
            }
            options->reject();
        });
        window->clickEntry(FrmMain::Options);
    }
}

// In each language's run, no window may show a text that reads as another language.
TEST_F(AccessibilityTest, NoWindowShowsATextOfAnotherLanguage)
{
    for (const QString& language : {u"GB"_s, u"ES"_s, u"BE"_s, u"FR"_s}) {
        start(language);
        const std::string lang = language.toStdString();
        auto expectOwn = [&](QWidget* widget, const std::string& what) {
            // Given the language the window should speak, it returns the texts that do not belong
            // to it.
            const QStringList foreign = test::textsOfAnotherLanguage(widget, language);
            EXPECT_TRUE(foreign.isEmpty())
                << lang << " " << what << ": " << foreign.join(u" | "_s).toStdString();
        };
        for (const FrmMain::Entry page : {FrmMain::Jaquette, FrmMain::MovieCovers, FrmMain::Web}) {
            window->clickEntry(page);
            expectOwn(window.get(), "main window, page " + std::to_string(page));
        }
        // The check reads what the window shows: taken for another language, its texts are foreign.
        EXPECT_GT(test::textsOfAnotherLanguage(window.get(), language == u"FR" ? u"GB"_s : u"FR"_s).size(),
                  5);
        // With the window active, Ctrl+2 brings up the VHS cover, whose texts are checked in the
        // same way.
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
        expectOwn(window.get(), "VHS cover");
        // Every options page is checked inside the modal dialog's loop before the dialog is
        // rejected.
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<Options*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            for (int page = 0; page < Options::PageCount; ++page) {
                options->choosePage(page);
                expectOwn(options, "options, page " + std::to_string(page));
            }
            options->reject();
        });
        window->clickEntry(FrmMain::Options);
        PrinterChoice printer(QString::fromLatin1(kPdfPrinter));
        FrmPrinter printers(store, *windowTexts, printer, PrinterChoice::available(), window.get());
        expectOwn(&printers, "printer list");
        FrmModif editor(folders, store, *windowTexts, prompts, window->covers(), u"6"_s, window.get());
        expectOwn(&editor, "field editor");
        AboutBox about(store, *windowTexts, prompts, window.get());
        expectOwn(&about, "about box");
    }
}

}  // namespace
