/*
 * Exercises the print job as the user meets it: printCover's outcomes with no printer, with the
 * "PDF" printer's save dialog and with a target that cannot be written, the bitmap export, writes
 * cut short by a file size limit, and the printer dialog that picks the printer, its paper and
 * tray and enables Detail. Each test starts from the fixture's editor showing one film and answers
 * dialogs through ScriptedPrompts, whose shown() and texts() keep what the user would have seen,
 * first to last. A choice made in FrmPrinter reaches the PrinterChoice on valider() and, when that
 * choice is built on the store, the settings read by the next run.
 */
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "print/margin_list.h"
#include "print/print_job.h"
#include "print/printer_dialog.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPrinterInfo>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Each test gets a new CoverEditor, its startup state applied before the film IMPRIME, written
// into the fixture's folders, is shown; every print and export below works on that film.
class PrintJobTest : public test::ProgramFixture
{
protected:
    test::ScriptedPrompts prompts;
    std::unique_ptr<CoverEditor> covers;

    void SetUp() override
    {
        covers = std::make_unique<CoverEditor>(folders, store, texts);
        covers->applyStartupState();
        FilmRecord r;
        r.title = u"IMPRIME"_s;
        writeFilm(u"IMPRIME"_s, r);
        covers->showFilm(u"IMPRIME"_s);
    }
};

// The expectations only hold on a machine without printers, so the test is skipped anywhere else.
TEST_F(PrintJobTest, WithoutAPrinterNothingClaimsToBePrinted)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has printers";
    }
    EXPECT_TRUE(PrinterChoice().current().isEmpty());
    // With no installed printer the list holds just the built-in "PDF" entry.
    EXPECT_EQ(PrinterChoice::available(), QStringList{u"PDF"_s});
    EXPECT_EQ(printCover(*covers, CoverFormat::DVD, store, PrinterChoice(), prompts, texts),
              PrintOutcome::NoPrinter);
    // The message leads to the printer page of the options, where "PDF" is offered.
    EXPECT_EQ(prompts.texts(),
              QStringList{u"Aucune imprimante n'est disponible : installez-en une, ou choisissez "
                          u"l'imprimante « PDF » dans Options > Divers ... > Configurer pour "
                          u"enregistrer la jaquette dans un fichier PDF."_s});
    EXPECT_FALSE(prompts.texts().contains(texts.message(0)));
}

TEST_F(PrintJobTest, ThePdfPrinterAsksForAFileAndWritesIt)
{
    const PrinterChoice pdf(u"PDF"_s);
    // A nullopt file scripts a cancelled save dialog: the job ends as Cancelled and nothing is
    // shown beyond that dialog.
    prompts.pickFile(std::nullopt);
    EXPECT_EQ(printCover(*covers, CoverFormat::VCD, store, pdf, prompts, texts), PrintOutcome::Cancelled);
    EXPECT_EQ(prompts.shown().size(), 1u);  // the file dialog, nothing else

    const QString file = tmp.path(u"jaquette.pdf"_s);
    prompts.pickFile(file);
    EXPECT_EQ(printCover(*covers, CoverFormat::VCD, store, pdf, prompts, texts), PrintOutcome::Printed);
    // On success the confirmation is the last text shown, and the file begins with the PDF header.
    EXPECT_TRUE(prompts.texts().last().startsWith(u"L'impression est lancée !\n"_s));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    // The folders in this path do not exist, so the PDF cannot be created: the outcome is Failed
    // and the last text starts with the PrintFailed wording, formatted with an empty argument and
    // trimmed, so the check does not depend on the reason given.
    prompts.pickFile(tmp.path(u"missing/folder/x.pdf"_s));
    EXPECT_EQ(printCover(*covers, CoverFormat::VCD, store, pdf, prompts, texts), PrintOutcome::Failed);
    EXPECT_TRUE(
        prompts.texts().last().startsWith(texts.extra(i18n::Extra::PrintFailed).arg(QString()).trimmed()));
}

TEST_F(PrintJobTest, TheExportLeavesOneBitmapOfTheCaptureSize)
{
    // Exporting twice, the title changed between, checks that the second export replaces the first
    // bitmap instead of leaving another file beside it.
    ASSERT_TRUE(exportBitmap(*covers, CoverFormat::DVD, folders, prompts, texts));
    covers->document().setTitle(u"AUTRE"_s);
    ASSERT_TRUE(exportBitmap(*covers, CoverFormat::DVD, folders, prompts, texts));
    EXPECT_EQ(QImage(folders.coverCapture()).size(), QSize(657, 457));
    EXPECT_EQ(QDir(folders.programFolder()).entryList({u"jaquette*"_s}), QStringList{u"jaquette.bmp"_s});
    EXPECT_TRUE(prompts.shown().empty());  // no message

    // Where it cannot be written, the user is told.
    QFile::remove(folders.coverCapture());
    // A folder, with a child inside, now stands where the bitmap goes, so it cannot be written as
    // a file; export returns false and the only text is ExportFailed naming that path.
    QDir().mkpath(folders.coverCapture() + u"/blocked"_s);
    EXPECT_FALSE(exportBitmap(*covers, CoverFormat::DVD, folders, prompts, texts));
    EXPECT_EQ(prompts.texts(),
              QStringList{texts.extra(i18n::Extra::ExportFailed).arg(folders.coverCapture())});
}

// Old contents are written first; under a 4096-byte limit both the DVD export and the VHS print
// fail part way, and each old file must come through whole.
TEST_F(PrintJobTest, AWriteRefusedPartWayKeepsThePreviousFileAndIsTold)
{
    const QString pdf = tmp.path(u"out/jaquette.pdf"_s);
    tmp.write(u"out/jaquette.pdf"_s, "previous pdf");
    tmp.write(u"jaquette.bmp"_s, "previous bitmap");
    const PrinterChoice pdfPrinter(u"PDF"_s);
    prompts.pickFile(pdf);
    bool exported = true;
    PrintOutcome printed = PrintOutcome::Printed;
    {
        // Both writes happen while `full` is alive, inside this block; the checks after it run
        // without the limit.
        const test::FileSizeLimit full(4096);
        exported = exportBitmap(*covers, CoverFormat::DVD, folders, prompts, texts);
        printed = printCover(*covers, CoverFormat::VHS, store, pdfPrinter, prompts, texts);
    }
    EXPECT_FALSE(exported);
    EXPECT_EQ(printed, PrintOutcome::Failed);
    EXPECT_EQ(tmp.read(u"jaquette.bmp"_s), "previous bitmap");
    EXPECT_EQ(tmp.read(u"out/jaquette.pdf"_s), "previous pdf");
    // Nothing half-written is left beside them.
    EXPECT_EQ(QDir(tmp.path(u"out"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"jaquette.pdf"_s});
    EXPECT_TRUE(
        QDir(folders.programFolder()).entryList({u".pochetto*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    const QStringList told = prompts.texts();
    // The first text is the export's failure and the last the print's, which names the PDF path
    // after "cannot write "; what is shown between them is not checked.
    ASSERT_GE(told.size(), 3);
    EXPECT_EQ(told[0], texts.extra(i18n::Extra::ExportFailed).arg(folders.coverCapture()));
    EXPECT_TRUE(told.last().startsWith(texts.extra(i18n::Extra::PrintFailed).arg(u"cannot write "_s + pdf)))
        << told.last().toStdString();
    EXPECT_FALSE(told.contains(texts.message(0)));
}

TEST_F(PrintJobTest, ThePrinterListChoosesThePrinterOfTheRun)
{
    // The run starts on "Bureau", which the list below holds twice.
    PrinterChoice choice(u"Bureau"_s);
    {
        FrmPrinter dialog(store, texts, choice, {u"Bureau"_s, u"Atelier"_s, u"Bureau"_s, u"PDF"_s});
        EXPECT_EQ(dialog.header()->text(), u" Liste des Imprimantes"_s);
        EXPECT_EQ(dialog.detailButton()->text(), u"    Détail "_s);
        EXPECT_EQ(dialog.list()->currentRow(), 2);  // the later of two equal names
        // Row 3 is "PDF"; valider makes it the run's printer.
        dialog.list()->setCurrentRow(3);
        dialog.valider();
    }
    EXPECT_EQ(choice.current(), u"PDF"_s);
    {
        // Nothing selected: the printer stays.
        FrmPrinter dialog(store, texts, choice, {u"Bureau"_s});
        // The current "PDF" is missing from this one-entry list, so no row starts selected.
        EXPECT_EQ(dialog.list()->currentRow(), -1);
        dialog.valider();
    }
    EXPECT_EQ(choice.current(), u"PDF"_s);
}

// startPrinter(kept, installed, systemDefault) gives the printer a new run starts with: the kept
// one while it is installed or is "PDF", else the system default, else nothing; names compare with
// their case, so "pdf" is not "PDF".
TEST_F(PrintJobTest, ThePrinterChosenIsTheOneOfTheNextRunWhileItIsThere)
{
    const struct
    {
        const char* kept;
        QStringList installed;
        const char* systemDefault;
        const char* expected;
    } cases[] = {
        {"", {u"Bureau"_s}, "Bureau", "Bureau"},                        // nothing chosen yet
        {"Atelier", {u"Bureau"_s, u"Atelier"_s}, "Bureau", "Atelier"},  // still installed
        {"Atelier", {u"Bureau"_s}, "Bureau", "Bureau"},                 // removed since
        {"Atelier", {}, "", ""},                                        // removed, and no printer left
        {"PDF", {}, "", "PDF"},                                         // always there
        {"pdf", {u"Bureau"_s}, "Bureau", "Bureau"},                     // printer names keep their case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            startPrinter(QString::fromLatin1(c.kept), c.installed, QString::fromLatin1(c.systemDefault)),
            QString::fromLatin1(c.expected))
            << c.kept;
    }

    // Chosen in the printer list, "PDF" is the printer of the next start, the list's row selected.
    {
        // A PrinterChoice built on the store saves what valider picks under keys::ChosenPrinter,
        // and the next one built on it reads that back.
        PrinterChoice run(store);
        FrmPrinter dialog(store, texts, run, PrinterChoice::available());
        // The last row of available() is taken here to be "PDF", which the stored value checked
        // below confirms.
        dialog.list()->setCurrentRow(dialog.list()->count() - 1);
        dialog.valider();
    }
    EXPECT_EQ(store.read(keys::ChosenPrinter), u"PDF"_s);
    PrinterChoice next(store);
    EXPECT_EQ(next.current(), u"PDF"_s);
    // Reopened on the next run's choice, the dialog selects the "PDF" row by itself.
    FrmPrinter dialog(store, texts, next, PrinterChoice::available());
    ASSERT_NE(dialog.list()->currentItem(), nullptr);
    EXPECT_EQ(dialog.list()->currentItem()->text(), u"PDF"_s);
}

TEST_F(PrintJobTest, ThePaperAndTrayChosenInTheListAreKeptForThePrinter)
{
    const auto photo = readPrinterDescription(QStringLiteral(POCHETTO_FIXTURES "/printers/photo.ppd"));
    ASSERT_TRUE(photo);
    // Only "Bureau" has a description; every other name, "PDF" among them, gets none.
    auto describe = [&](const QString& name) {
        return name == u"Bureau" ? photo : std::optional<PrinterDescription>();
    };
    PrinterChoice choice(u"Bureau"_s);
    {
        FrmPrinter dialog(store, texts, choice, {u"Bureau"_s, u"PDF"_s}, nullptr, describe);
        // The printer's default paper, its tray left to it.
        EXPECT_EQ(dialog.paperList()->currentData().toString(), u"Letter"_s);
        EXPECT_EQ(dialog.paperList()->count(), photo->papers.size());
        // With nothing stored for Bureau, the tray list starts on the entry that leaves the tray
        // to the printer.
        EXPECT_EQ(dialog.trayList()->currentText(), u"au choix de l'imprimante"_s);
        EXPECT_TRUE(dialog.paperList()->isEnabled());
        dialog.paperList()->setCurrentIndex(dialog.paperList()->findData(u"CD5Inch"_s));
        dialog.trayList()->setCurrentIndex(dialog.trayList()->findData(u"CD"_s));
        // The "PDF" printer writes A4: nothing to choose.
        dialog.list()->setCurrentRow(1);
        EXPECT_FALSE(dialog.paperList()->isEnabled());
        EXPECT_EQ(dialog.paperList()->currentText(), u"A4"_s);
        // Back on Bureau, paper and tray are chosen again before valider, so what gets stored does
        // not depend on the lists keeping the earlier choice across the switch to "PDF".
        dialog.list()->setCurrentRow(0);
        dialog.paperList()->setCurrentIndex(dialog.paperList()->findData(u"CD5Inch"_s));
        dialog.trayList()->setCurrentIndex(dialog.trayList()->findData(u"CD"_s));
        dialog.valider();
    }
    // Paper and tray are stored under the printer's name, and a new dialog for Bureau selects them
    // again.
    EXPECT_EQ(storedPaper(store, u"Bureau"_s), u"CD5Inch"_s);
    EXPECT_EQ(storedTray(store, u"Bureau"_s), u"CD"_s);
    FrmPrinter again(store, texts, choice, {u"Bureau"_s, u"PDF"_s}, nullptr, describe);
    EXPECT_EQ(again.paperList()->currentData().toString(), u"CD5Inch"_s);
    EXPECT_EQ(again.trayList()->currentData().toString(), u"CD"_s);
}

// Detail is enabled only for a printer in the list other than "PDF": the selected row if there is
// one, else the run's printer. When it is disabled, its tooltip says why: PdfHasNoDetails for
// "PDF", NoPrinterDetails when there is no printer or the run's printer is no longer listed.
TEST_F(PrintJobTest, DetailWorksOnAnInstalledPrinterAndSaysWhyItCannotOtherwise)
{
    const QString pdf = texts.extra(i18n::Extra::PdfHasNoDetails);
    const QString none = texts.extra(i18n::Extra::NoPrinterDetails);
    const struct
    {
        const char* current;  // the printer of the run
        QStringList printers;
        int row;  // selected row, -1 for none
        bool enabled;
        QString tip;
    } cases[] = {
        {"Bureau", {u"Bureau"_s, u"PDF"_s}, -1, true, QString()},  // the current one, installed
        {"Bureau", {u"Bureau"_s, u"PDF"_s}, 1, false, pdf},        // "PDF" selected
        {"PDF", {u"Bureau"_s, u"PDF"_s}, -1, false, pdf},
        {"PDF", {u"Bureau"_s, u"PDF"_s}, 0, true, QString()},  // an installed one selected
        {"", {u"PDF"_s}, -1, false, none},                     // no printer at all
        {"Parti", {u"Bureau"_s, u"PDF"_s}, -1, false, none},   // no longer installed
    };
    for (const auto& c : cases) {
        PrinterChoice choice(QString::fromLatin1(c.current));
        FrmPrinter dialog(store, texts, choice, c.printers);
        if (c.row >= 0) {
            dialog.list()->setCurrentRow(c.row);
        }
        EXPECT_EQ(dialog.detailButton()->isEnabled(), c.enabled) << c.current << " " << c.row;
        EXPECT_EQ(dialog.detailButton()->toolTip(), c.tip) << c.current << " " << c.row;
    }
}

TEST_F(PrintJobTest, MarginListsStoreTheirIndexAndText)
{
    // The entries use the system locale's decimal point, so the expected texts are built with it.
    const QString point = QLocale::system().decimalPoint();
    {
        MarginList horizontal(store, keys::MarginIndexH, keys::MarginH);
        // Eleven entries from -5 to +5 mm; with nothing stored the list starts on index 5, the +0
        // entry.
        EXPECT_EQ(horizontal.count(), 11);
        EXPECT_EQ(horizontal.currentIndex(), 5);
        // Loading selects the stored entry, which counts as choosing it.
        EXPECT_EQ(store.read(keys::MarginH), u"  +0"_s + point + u"00 mm"_s);
        // Choosing index 0 stores both its index and its text, and a list built afterwards reads
        // the index back.
        horizontal.setCurrentIndex(0);
    }
    EXPECT_EQ(store.readInt(keys::MarginIndexH), 0);
    EXPECT_EQ(store.read(keys::MarginH), u"  -5"_s + point + u"00 mm"_s);
    MarginList again(store, keys::MarginIndexH, keys::MarginH);
    EXPECT_EQ(again.currentIndex(), 0);
}

}  // namespace
