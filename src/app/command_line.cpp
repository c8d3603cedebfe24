/*
 * Carries out the command-line commands. parseGlobalOptions takes out --data-dir and --settings;
 * answerWithoutRunning answers help and version and checks up front the arguments of the commands
 * checked there. runCommand takes the program-folder lock for commands that write, installs the
 * bundled resources, tells the start notices, and dispatches. Each command prints its results on
 * standard output and its problems and progress on standard error, with names passed through
 * escapedLine or escapedMessage. Usage errors end in 2 and failures in 1. runCommand relies on
 * answerWithoutRunning having returned nothing for the same options, which ensures that the
 * export, print and unzip arguments parse.
 */
#include "app/command_line.h"

#include "app/capture_command.h"
#include "catalogue/catalogue_lists.h"
#include "catalogue/catalogue_publish.h"
#include "catalogue/catalogue_transfers.h"
#include "catalogue/collection_import.h"
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/bundled_resources.h"
#include "core/console_prompts.h"
#include "core/film_file.h"
#include "core/interface_language.h"
#include "core/output_file.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/start_notices.h"
#include "core/text_util.h"
#include "core/writer_lock.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "options/site_check.h"
#include "print/cover_print.h"
#include "print/print_job.h"
#include "print/print_system.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

QString jsonString(const QString& text)
{
    QString out = u"\""_s;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += u"\\\""_s;
            break;
        case '\\':
            out += u"\\\\"_s;
            break;
        case '\n':
            out += u"\\n"_s;
            break;
        case '\r':
            out += u"\\r"_s;
            break;
        case '\t':
            out += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 || c.unicode() == 0x2029) {
                out += u"\\u%1"_s.arg(c.unicode(), 4, 16, QChar(u'0'));
            } else {
                out += c;
            }
        }
    }
    return out + u'"';
}

// One JSON object per film, with every field present as a string. A comma goes before each member
// but the first, which is detected by the object holding more than its opening brace.
QString filmJson(const LoadedFilm& film)
{
    const FilmRecord& r = film.record;
    const std::pair<const char*, const QString*> fields[] = {
        {"name", &film.name},
        {"path", &film.path},
        {"title", &r.title},
        {"directors", &r.directors},
        {"year", &r.year},
        {"country", &r.country},
        {"genre", &r.genre},
        {"runningTime", &r.runningTime},
        {"actors", &r.actors},
        {"story", &r.story},
        {"distributors", &r.distributors},
        {"frontPhoto", &r.frontPhoto},
        {"backPhoto", &r.backPhoto},
        {"frontPhoto2", &r.frontPhoto2},
        {"backPhoto2", &r.backPhoto2},
        {"extraTitleTop", &r.extraTitleTop},
        {"extraTitleBottom", &r.extraTitleBottom},
    };
    QString json = u"{"_s;
    for (const auto& [key, value] : fields) {
        if (json.size() > 1) {
            json += u", "_s;
        }
        json += jsonString(QString::fromLatin1(key)) + u": "_s + jsonString(*value);
    }
    return json + u"}"_s;
}

// Usage errors end in 2 and follow the message with the full help text.
int usageError(const QString& message, const SettingsStore& store)
{
    QTextStream err(stderr);
    err << escapedMessage(message) << Qt::endl << helpText(store);
    return 2;
}

// Failures while running end in 1.
int failure(const QString& message)
{
    QTextStream(stderr) << escapedMessage(message) << Qt::endl;
    return 1;
}

// A file name as one line: a name may hold any character but "/", and a line break in it must
// not pass for two names. The backslash is escaped too, so that the line reads back one way.
QString escapedLine(const QString& name)
{
    const auto plain = [](QChar c) { return c != u'\\' && c.category() != QChar::Other_Control; };
    // A name with no backslash and no control character comes back unchanged.
    if (std::all_of(name.begin(), name.end(), plain)) {
        return name;
    }
    QString line;
    for (QChar c : name) {
        if (c == u'\\') {
            line += u"\\\\"_s;
        } else if (c == u'\n') {
            line += u"\\n"_s;
        } else if (c == u'\r') {
            line += u"\\r"_s;
        } else if (c == u'\t') {
            line += u"\\t"_s;
        } else if (c.category() == QChar::Other_Control) {
            // Other_Control holds only the C0 and C1 controls, so two hex digits always suffice:
            // U+0007 gives \x07.
            line += u"\\x%1"_s.arg(c.unicode(), 2, 16, QChar(u'0'));
        } else {
            line += c;
        }
    }
    return line;
}

int filmCommand(const AppFolders& folders, const QStringList& args)
{
    QTextStream out(stdout);
    // answerWithoutRunning has already checked the arguments: either "film list" alone or "film
    // show NAME", whose name is args[2].
    if (args.value(1) == u"list") {
        QString error;
        const QStringList names = listFilmNames(folders, &error);
        // A folder that cannot be read is a failure, and any names that came back are not printed.
        if (!error.isEmpty()) {
            return failure(u"film: cannot read "_s + QDir::toNativeSeparators(folders.moviesFolder()) +
                           u": "_s + error);
        }
        for (const QString& name : names) {
            out << escapedLine(name) << '\n';
        }
        return 0;
    }
    const LoadedFilm film = loadFilm(folders, args[2]);
    // A film file that cannot be read is reported by its file name, with the reason.
    if (!film.problem.isEmpty()) {
        return failure(u"film: "_s + QFileInfo(film.path).fileName() + u": "_s + film.problem);
    }
    out << filmJson(film) << '\n';
    return 0;
}

// The arguments shared by export and print. format stays empty until a known --format tag is
// given; names holds one name for print and any number for export.
struct ExportOptions
{
    QStringList names;
    bool all = false;
    std::optional<CoverFormat> format;
    QString output;
    QString printer;
    QString paper;
    bool backImage = false;
    bool keepFrames = false;
};

// On any bad argument it fills *error and returns nothing. The checks differ by whether
// args.first() is "export" or "print".
std::optional<ExportOptions> parseExport(const QStringList& args, QString* error)
{
    ExportOptions o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // These cases fall through to the unexpected-argument error: an option that needs a value
        // but ends the list, --paper for export, --all for print, and a second name for print.
        if (a == u"--format" && i + 1 < args.size()) {
            o.format = formatFromTag(args[++i]);
            if (!o.format) {
                *error = args.first() + u": --format takes dvd, vhs, vcd, bluray, cd or disc."_s;
                return std::nullopt;
            }
        } else if (a == u"--output" && i + 1 < args.size()) {
            o.output = args[++i];
        } else if (a == u"--printer" && i + 1 < args.size()) {
            o.printer = args[++i];
        } else if (a == u"--paper" && i + 1 < args.size() && args.first() == u"print") {
            o.paper = args[++i];
        } else if (a == u"--back-image") {
            o.backImage = true;
        } else if (a == u"--keep-frames") {
            o.keepFrames = true;
        } else if (a == u"--all" && args.first() == u"export") {
            o.all = true;
        } else if (!a.startsWith(u"--"_s) && (o.names.isEmpty() || args.first() == u"export")) {
            o.names << a;
        } else {
            *error = args.first() + u": unexpected argument "_s + a;
            return std::nullopt;
        }
    }
    // print takes no --output and export needs one; export takes no --printer.
    const bool print = args.first() == u"print";
    if (o.all && !o.names.isEmpty()) {
        *error = u"export: --all takes no film names."_s;
        return std::nullopt;
    }
    // A run needs at least one name or --all, and a format, before anything else is checked.
    if ((o.names.isEmpty() && !o.all) || !o.format || (print ? !o.output.isEmpty() : o.output.isEmpty()) ||
        (!print && !o.printer.isEmpty())) {
        *error =
            print
                ? u"print: expected 'print NAME --format dvd|vhs|vcd|bluray|cd|disc [--printer NAME] [--paper NAME]'."_s
                : u"export: expected 'export NAME... --format dvd|vhs|vcd|bluray|cd|disc --output FILE' or "
                  "'export --all --format dvd|vhs|vcd|bluray|cd|disc --output FILE.pdf'."_s;
        return std::nullopt;
    }
    // Compared case-insensitively, so "Cover.PNG" passes as png. The check is skipped for print,
    // whose output is always empty here.
    const QString suffix = QFileInfo(o.output).suffix().toLower();
    if (!print && suffix != u"png" && suffix != u"bmp" && suffix != u"pdf") {
        *error = u"export: the output must end in .png, .bmp or .pdf."_s;
        return std::nullopt;
    }
    // Several covers, whether named or from --all, can only go into a PDF.
    if (!print && (o.all || o.names.size() > 1) && suffix != u"pdf") {
        *error = u"export: several covers go into one .pdf file."_s;
        return std::nullopt;
    }
    return o;
}

// The covers as the window would show the film at start-up, with the check boxes asked for.
// Nothing, with the reason given, when there is no such film or its file cannot be read.
// The covers as the window starts them: language, look and options from the settings. Once for a
// whole batch, so that every page draws from the same texture and strip pictures.
void prepareCovers(CoverEditor& covers, i18n::Traduction& texts, const SettingsStore& store)
{
    chooseStoredLanguage(texts, store);
    covers.applyStartupState();
}

// Writes the reason to standard error itself and returns false. The caller only turns that into
// its exit status or skips the film.
bool loadCovers(CoverEditor& covers, const ExportOptions& o, const QString& command, const QString& name)
{
    const LoadedFilm film = covers.showFilm(name);
    if (!film.problem.isEmpty()) {
        failure(command + u": "_s + escapedLine(QFileInfo(film.path).fileName()) + u": "_s + film.problem);
        return false;
    }
    // An empty cover under the name of a film that is not there would pass for that film's.
    if (film.path.isEmpty()) {
        failure(command + u": no such film: "_s + escapedLine(name));
        return false;
    }
    // These options only switch the settings on, so in a batch the same settings hold for every
    // film.
    if (o.backImage) {
        covers.document().setBackImage(true);
    }
    if (o.keepFrames) {
        covers.document().setKeepFrames(true);
    }
    return true;
}

// Pictures that are there but cannot be read leave their frames empty: the cover is still made,
// but not silently.
void warnUnreadable(QStringList pictures)
{
    // The list was taken by value, so removing duplicates leaves the caller's list as it was.
    pictures.removeDuplicates();
    QTextStream err(stderr);
    for (const QString& line : pictures) {
        err << u"warning: cannot read the picture "_s << escapedMessage(line) << Qt::endl;
    }
}

// Chooses the printer, draws the one named film and prints it. It returns 0 only when printCover
// reports Printed.
int printCommand(const AppFolders& folders, const SettingsStore& store, const ExportOptions& o)
{
    PrinterChoice printer;
    if (!o.printer.isEmpty()) {
        // The PDF printer is refused as a usage error (2), pointing to export instead.
        if (o.printer == QLatin1String(kPdfPrinter)) {
            return usageError(
                u"print: to print into a PDF file, use 'export NAME --format ... --output FILE.pdf'."_s,
                store);
        }
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        // An unknown name fails with the list of installed printers, or with word that none is
        // installed.
        if (!installed.contains(o.printer)) {
            return failure(u"print: there is no printer named \"%1\"; "_s.arg(o.printer) +
                           (installed.isEmpty() ? u"no printer is installed."_s
                                                : u"the printers are: "_s + installed.join(u", "_s) + u'.'));
        }
        printer.setCurrent(o.printer);
    } else {
        // As the window: the printer chosen there while it is installed. "PDF" writes files, the
        // job of export, so the system's default stands in for it.
        const QString chosen =
            startPrinter(store.read(keys::ChosenPrinter), QPrinterInfo::availablePrinterNames(),
                         QPrinterInfo::defaultPrinterName());
        printer.setCurrent(chosen == QLatin1String(kPdfPrinter) ? QPrinterInfo::defaultPrinterName()
                                                                : chosen);
    }
    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    CoverEditor covers(folders, store, texts);
    prepareCovers(covers, texts, store);
    if (!loadCovers(covers, o, u"print"_s, o.names.first())) {
        return 1;
    }
    warnUnreadable(covers.pictures().problems());
    ConsolePrompts prompts;
    const PrintOutcome outcome = printCover(covers, *o.format, store, printer, prompts, texts, o.paper);
    return outcome == PrintOutcome::Printed ? 0 : 1;
}

// printers: each queue, the default marked, its default paper, and every paper with its size and
// what of it can be printed, one line each.
int printersCommand(const SettingsStore& store)
{
    i18n::Traduction texts;
    chooseStoredLanguage(texts, store);
    QTextStream out(stdout);
    const QList<PrintQueue> queues = printQueues();
    // Having no queue at all is not a failure: the message is printed and the status is 0.
    if (queues.isEmpty()) {
        out << texts.extra(i18n::Extra::PrintersNone) << Qt::endl;
        return 0;
    }
    const QLocale locale;
    // Millimetres with one decimal, in the system locale's number format: 210.0 or 210,0.
    auto mm = [&](double value) { return locale.toString(value, 'f', 1); };
    for (const PrintQueue& queue : queues) {
        const QString name = escapedLine(queue.name);
        out << (queue.isDefault ? texts.extra(i18n::Extra::PrintersDefault).arg(name) : name) << '\n';
        QString why;
        const std::optional<PrinterDescription> description = printerDescription(queue.name, &why);
        // A queue whose description cannot be read shows its reason, indented, and the listing
        // goes on with the next queue.
        if (!description) {
            out << u"  "_s << escapedLine(why) << '\n';
            continue;
        }
        out << texts.extra(i18n::Extra::PrintersDefaultPaper).arg(escapedLine(description->defaultPaper))
            << '\n';
        for (const PrinterPaper& paper : description->papers) {
            const QRectF printable = paper.printableMm();
            out << texts.extra(i18n::Extra::PrintersPaper)
                       .arg(escapedLine(paper.key), escapedLine(paper.name), mm(paper.sizeMm.width()),
                            mm(paper.sizeMm.height()), mm(printable.width()), mm(printable.height()))
                << '\n';
        }
        if (!description->trays.isEmpty()) {
            QStringList trays;
            for (const PrinterTray& tray : description->trays) {
                // A tray shows its key alone when its name is the same, and otherwise "key
                // (name)".
                trays << escapedLine(tray.key == tray.name ? tray.key
                                                           : tray.key + u" ("_s + tray.name + u')');
            }
            out << texts.extra(i18n::Extra::PrintersTrays).arg(trays.join(u", "_s)) << '\n';
        }
    }
    out.flush();
    return 0;
}

// Several covers into one PDF, one a page, in the order of the film list for --all. A film that
// cannot be drawn is named with its reason and left out; the others still make the file, and the
// run ends in failure. The PDF is put in place only once every cover is in it.
int exportBatch(const AppFolders& folders, const SettingsStore& store, i18n::Traduction& texts,
                CoverEditor& covers, const ExportOptions& o)
{
    // The films named on the command line in their given order, or for --all the whole film list.
    // An unreadable movies folder or an empty library fails before anything is drawn.
    QStringList names = o.names;
    if (o.all) {
        QString error;
        names = listFilmNames(folders, &error);
        if (!error.isEmpty()) {
            return failure(u"export: cannot read "_s + QDir::toNativeSeparators(folders.moviesFolder()) +
                           u": "_s + error);
        }
        if (names.isEmpty()) {
            return failure(u"export: the library holds no film."_s);
        }
    }
    prepareCovers(covers, texts, store);
    // Progress only where waiting would otherwise be silent for more than a moment.
    const bool progress = names.size() > 5;
    QTextStream err(stderr);
    CoverPdf pdf(o.output);
    QStringList unreadable;
    QString reason;
    qsizetype drawn = 0;
    for (qsizetype k = 0; k < names.size(); ++k) {
        // loadCovers names the film and says why on standard error.
        if (loadCovers(covers, o, u"export"_s, names[k])) {
            // Problems build up across the films, so each unreadable picture is warned about once,
            // at the end, after duplicates are removed.
            unreadable << covers.pictures().problems();
            // A cover that cannot go into the PDF stops the whole batch; a film that cannot be
            // loaded is only skipped.
            if (!pdf.addCover(covers, *o.format, store, &reason, &unreadable)) {
                warnUnreadable(unreadable);
                return failure(u"export: "_s + reason);
            }
            ++drawn;
        }
        if (progress) {
            err << u"%1/%2 %3"_s.arg(k + 1).arg(names.size()).arg(escapedLine(names[k])) << Qt::endl;
        }
    }
    // When every film was skipped, finish is never called and the output is not written.
    if (drawn == 0) {
        warnUnreadable(unreadable);
        return failure(u"export: no cover could be drawn; "_s + o.output + u" was not written."_s);
    }
    const bool written = pdf.finish(&reason);
    warnUnreadable(unreadable);
    if (!written) {
        return failure(u"export: "_s + reason);
    }
    // The file is written but incomplete: it stays in place, and the status is 1.
    if (drawn < names.size()) {
        return failure(
            u"export: %1 of %2 covers written to %3; the films above are missing from it."_s.arg(drawn)
                .arg(names.size())
                .arg(o.output));
    }
    return 0;
}

// texts and covers are made before the branch so the batch uses the same ones. A single cover goes
// to PDF through writeCoverPdf, or to a PNG or BMP image whose format name is the upper-cased
// suffix.
int exportCommand(const AppFolders& folders, const SettingsStore& store, const ExportOptions& o)
{
    const QString suffix = QFileInfo(o.output).suffix().toLower();
    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    CoverEditor covers(folders, store, texts);
    if (o.all || o.names.size() > 1) {
        return exportBatch(folders, store, texts, covers, o);
    }
    prepareCovers(covers, texts, store);
    if (!loadCovers(covers, o, u"export"_s, o.names.first())) {
        return 1;
    }
    QStringList unreadable = covers.pictures().problems();
    QString error;
    bool written = false;
    if (suffix == u"pdf") {
        written = writeCoverPdf(covers, *o.format, store, o.output, &error, &unreadable);
    } else {
        written = saveImageFile(covers.capture(*o.format), o.output, suffix.toUpper().toLatin1().constData(),
                                &error);
        if (!written) {
            error = u"cannot write "_s + o.output + u": "_s + error;
        }
    }
    warnUnreadable(unreadable);
    return written ? 0 : failure(u"export: "_s + error);
}

// An absent policy means questions are refused; an absent password is left to ConsolePrompts.
struct UnzipOptions
{
    QString archive;
    std::optional<ConsolePrompts::Policy> policy;
    std::optional<QString> password;
};

// *error holds the usage text from the start and is cleared only on success, so every early return
// carries it.
std::optional<UnzipOptions> parseUnzip(const QStringList& args, QString* error)
{
    *error = u"unzip: expected 'unzip ARCHIVE [--yes|--no] [--password TEXT]'."_s;
    UnzipOptions o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--yes" || arg == u"--no") {
            if (o.policy) {
                return std::nullopt;
            }
            o.policy = arg == u"--yes" ? ConsolePrompts::Policy::AnswerYes : ConsolePrompts::Policy::AnswerNo;
        } else if (arg.startsWith(u"--password="_s)) {
            // Eleven characters are cut: "--password=abc" gives "abc". A later --password replaces
            // an earlier one.
            o.password = arg.mid(11);
        } else if (arg == u"--password" && i + 1 < args.size()) {
            o.password = args[++i];
        } else if (arg.startsWith(u"--"_s) || !o.archive.isEmpty()) {
            return std::nullopt;
        } else {
            o.archive = arg;
        }
    }
    if (o.archive.isEmpty()) {
        return std::nullopt;
    }
    error->clear();
    return o;
}

int unzipCommand(const AppFolders& folders, const UnzipOptions& o)
{
    // Without --yes or --no, a question that cannot be put on a terminal is refused, which
    // keeps that file and every later existing one: each is named below.
    ConsolePrompts prompts(o.policy.value_or(ConsolePrompts::Policy::Refuse), o.password);
    ZipExtractor extractor(folders, prompts);
    QTextStream out(stdout);
    // Each file is named on standard output as it is written, before the kept files are listed on
    // standard error.
    extractor.setWrittenReport([&out](const QString& name) { out << name << Qt::endl; });
    const ResultatDecompression result = extractor.DecompresserZip(o.archive);
    out.flush();
    QTextStream err(stderr);
    for (const QString& name : result.kept) {
        err << u"Not replaced: "_s << escapedLine(name) << Qt::endl;
    }
    // Any nonzero code from the extraction is a failure (1), told after the kept files.
    if (result.code != 0) {
        err << escapedMessage(result.reason) << Qt::endl;
        return 1;
    }
    return 0;
}

// What the window tells on several lines, the catalogue commands tell on one.
class OneLinePrompts : public ConsolePrompts
{
public:
    using ConsolePrompts::ConsolePrompts;
    // Trailing spaces are chopped from each line, and the lines are then joined with one space:
    // "Title  \nBody" becomes "Title Body".
    void tell(const QString& text, Icon icon) override
    {
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) {
            while (line.endsWith(u' ')) {
                line.chop(1);
            }
        }
        ConsolePrompts::tell(lines.join(u' '), icon);
    }
};

// The catalogue commands speak the language of the settings, as the window does.
struct CatalogueRun
{
    // Members are built in declaration order, not in the order of this initializer list. prompts
    // comes before zip, which takes it, and texts, prompts, zip and feedback all come before
    // context, which refers to all four. Moving one of these below context would leave context
    // referring to an object not yet built.
    CatalogueRun(const AppFolders& folders, const SettingsStore& store, ConsolePrompts::Policy policy,
                 std::optional<QString> password = std::nullopt)
        : texts(catalogueDomain(store), catalogueSite(store)), prompts(policy, std::move(password)),
          zip(folders, prompts), context{folders, store, texts, prompts, zip, feedback}
    {
        chooseStoredLanguage(texts, store);
        // As at the window's start: an update that was stopped half-way is undone first.
        restoreInterruptedUpdate(folders);
    }

    i18n::Traduction texts;
    OneLinePrompts prompts;
    ZipExtractor zip;
    TransferFeedback feedback;
    CatalogueContext context;
    CatalogueLists lists;
};

void printEntries(const CatalogueModel& list)
{
    // Written a piece at a time: the whole listing at once would cost several times the list.
    constexpr qsizetype kPiece = 64 * 1024;
    QString text;
    // A little room above one piece, so the line that crosses the threshold rarely makes the
    // buffer grow.
    text.reserve(kPiece + 1024);
    const auto write = [&text] {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        text.clear();
    };
    for (const CatalogueEntry& e : list.entries()) {
        // Names come from the catalogue service: a control character in one must neither split
        // the line nor reach the terminal, as in the film list.
        text += QString::number(e.icon) + u'\t' + escapedLine(e.key) + u'\t' + escapedLine(e.text) + u'\n';
        if (text.size() >= kPiece) {
            write();
        }
    }
    // Writes the last piece, which is shorter than kPiece; on an empty list it writes nothing.
    write();
    std::fflush(stdout);
}

// Lists the written files even when the transfer failed. The status is 0 only when the outcome is
// ok.
int printWritten(const TransferOutcome& outcome)
{
    QTextStream out(stdout);
    for (const QString& file : outcome.written) {
        out << file << '\n';
    }
    return outcome.ok() ? 0 : 1;
}

// Only reads the program folder: the catalogue goes wherever the user says.
int publishCommand(const AppFolders& folders, const SettingsStore& store, const QString& folder,
                   const QStringList& films)
{
    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    chooseStoredLanguage(texts, store);
    const PublishOutcome outcome = publierCatalogue(folders, folder, films, texts);
    QTextStream err(stderr);
    // Problems and written files are shown first. A non-empty error then ends in 1. Otherwise the
    // film count and the absolute folder are told, and the status follows outcome.ok().
    for (const QString& problem : outcome.problems) {
        err << u"catalogue publish: "_s << escapedLine(problem) << Qt::endl;
    }
    QTextStream out(stdout);
    for (const QString& file : outcome.written) {
        out << escapedLine(file) << '\n';
    }
    out.flush();
    if (!outcome.error.isEmpty()) {
        err << u"catalogue publish: "_s << escapedLine(outcome.error) << Qt::endl;
        return 1;
    }
    err << texts.extra(i18n::Extra::PublishDone)
               .arg(outcome.films)
               .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()))
        << Qt::endl;
    err << publishNextStep(texts) << Qt::endl;
    return outcome.ok() ? 0 : 1;
}

int catalogueCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    const QString usage =
        u"catalogue: expected 'catalogue list [--downloaded]', 'catalogue search TEXT [--downloaded]', "
        "'catalogue update', 'catalogue download NAME' or 'catalogue publish DIR [NAME...]'."_s;
    const QString sub = args.value(1);
    QStringList rest = args.mid(2);
    // Every --downloaded after the subcommand is removed, wherever it stands; only list and search
    // accept it.
    const bool downloaded = rest.removeAll(u"--downloaded"_s) > 0;
    if (sub == u"publish") {
        // publish needs a folder argument that is not an option; the names after it are the films
        // passed on.
        if (downloaded || rest.isEmpty() || rest.first().startsWith(u"--"_s)) {
            return usageError(usage, store);
        }
        // publish returns before a CatalogueRun is made, so it does not undo an interrupted
        // update.
        return publishCommand(folders, store, rest.first(), rest.mid(1));
    }
    CatalogueRun run(folders, store, ConsolePrompts::Policy::Refuse);
    // A catalogue file that cannot be read is told on one line; only the listing commands fail
    // for it, as a download needs no catalogue.
    const auto load = [&] {
        const QString unread = run.lists.ChargerMovieCovers(folders, {}, &run.texts);
        if (!unread.isEmpty()) {
            run.prompts.tell(run.texts.extra(i18n::Extra::CatalogueNotRead)
                                 .arg(QDir::toNativeSeparators(folders.catalogueList()), unread),
                             Prompts::Icon::Warning);
        }
        return unread.isEmpty();
    };
    // list takes no other argument; search takes exactly one, the text to search for.
    if (sub == u"list" && rest.isEmpty()) {
        if (!load()) {
            return 1;
        }
        printEntries(run.lists.list(downloaded ? CatalogueLists::Downloaded : CatalogueLists::Complete));
        return 0;
    }
    if (sub == u"search" && rest.size() == 1) {
        if (!load()) {
            return 1;
        }
        run.lists.rechercher(rest.first(), downloaded);
        printEntries(run.lists.list(CatalogueLists::Results));
        return 0;
    }
    if (downloaded) {
        return usageError(usage, store);
    }
    if (sub == u"update" && rest.isEmpty()) {
        return printWritten(TelechargerMovieTxt(run.context, run.lists));
    }
    if (sub == u"download" && rest.size() == 1) {
        // As from the complete list, with the entry of that name selected.
        load();
        // The result of load is not used here: a catalogue that cannot be read is only warned
        // about.
        const CatalogueModel& complete = run.lists.list(CatalogueLists::Complete);
        // The first entry whose text equals the name exactly is selected. With no such entry
        // nothing is selected, and the download still goes ahead by name.
        for (int row = 0; row < complete.size(); ++row) {
            if (complete.at(row).text == rest.first()) {
                run.lists.select(CatalogueLists::Complete, row);
                break;
            }
        }
        run.lists.prepareMenu(CatalogueLists::Complete);
        return printWritten(TelechargerMovie(run.context, run.lists, rest.first()));
    }
    return usageError(usage, store);
}

int importCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    // One parser serves both imports. --password is known only to import-zip, so import-film
    // treats it as an unknown option.
    const bool zip = args.first() == u"import-zip";
    const QString usage = zip ? u"import-zip: expected 'import-zip FILE [--yes|--no] [--password TEXT]'."_s
                              : u"import-film: expected 'import-film FILE [--yes|--no]'."_s;
    QString file;
    std::optional<ConsolePrompts::Policy> policy;
    std::optional<QString> password;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--yes" || arg == u"--no") {
            // A second --yes or --no is a usage error, even when it repeats the first.
            if (policy) {
                return usageError(usage, store);
            }
            policy = arg == u"--yes" ? ConsolePrompts::Policy::AnswerYes : ConsolePrompts::Policy::AnswerNo;
        } else if (zip && arg.startsWith(u"--password="_s)) {
            password = arg.mid(11);
        } else if (zip && arg == u"--password" && i + 1 < args.size()) {
            password = args[++i];
        } else if (arg.startsWith(u"--"_s) || !file.isEmpty()) {
            return usageError(usage, store);
        } else {
            file = arg;
        }
    }
    if (file.isEmpty()) {
        return usageError(usage, store);
    }
    // Anything there goes on: a pipe or a device is refused by the import itself, with the reason.
    if (!QFileInfo::exists(file)) {
        return failure(args.first() + u": no such file: "_s + file);
    }
    // Checked case-insensitively, so "ALIEN.FILM" passes.
    if (!zip && !file.endsWith(u".film"_s, Qt::CaseInsensitive)) {
        return failure(u"import-film: "_s + file + u" is not a .film file."_s);
    }
    CatalogueRun run(folders, store, policy.value_or(ConsolePrompts::Policy::Refuse), password);
    const TransferOutcome outcome =
        zip ? importerZip(run.context, run.lists, file) : importerFilm(run.context, run.lists, file);
    // A failure without a reason prints nothing here. Either way, the written files and the status
    // come from printWritten.
    if (outcome.kind == TransferOutcome::Failed && !outcome.reason.isEmpty()) {
        QTextStream(stderr) << args.first() << u": "_s << escapedMessage(outcome.reason) << Qt::endl;
    } else if (outcome.kind == TransferOutcome::Cancelled) {
        QTextStream(stderr) << args.first() << u": nothing imported."_s << Qt::endl;
    }
    return printWritten(outcome);
}

// import-collection: the written files on standard output as the other imports print them, the
// progress and the summary on standard error. Done (0) only when every entry was imported or kept
// at the user's word.
int collectionCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    const QString usage = u"import-collection: expected 'import-collection FILE [--yes|--no] [--dry-run]'."_s;
    QString file;
    std::optional<ConsolePrompts::Policy> policy;
    bool dryRun = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A repeated --yes/--no or --dry-run fails this test and reaches the usage error below,
        // and so does a --yes after a --no.
        if ((arg == u"--yes" || arg == u"--no") && !policy) {
            policy = arg == u"--yes" ? ConsolePrompts::Policy::AnswerYes : ConsolePrompts::Policy::AnswerNo;
        } else if (arg == u"--dry-run" && !dryRun) {
            dryRun = true;
        } else if (arg.startsWith(u"--"_s) || !file.isEmpty()) {
            return usageError(usage, store);
        } else {
            file = arg;
        }
    }
    if (file.isEmpty()) {
        return usageError(usage, store);
    }
    if (!QFileInfo::exists(file)) {
        return failure(u"import-collection: no such file: "_s + file);
    }
    CatalogueRun run(folders, store, policy.value_or(ConsolePrompts::Policy::Refuse));
    QTextStream err(stderr);
    CollectionImportOptions options;
    options.dryRun = dryRun;
    options.progress = [&err](qsizetype done, qsizetype total) {
        // Progress every hundred entries and at the last one: 100/250, 200/250, 250/250.
        if (done % 100 == 0 || done == total) {
            err << u"%1/%2"_s.arg(done).arg(total) << Qt::endl;
        }
    };
    const CollectionImport result = importerCollection(run.context, run.lists, file, options);
    if (result.kind == TransferOutcome::Cancelled) {
        err << u"import-collection: nothing imported."_s << Qt::endl;
        return 1;
    }
    // Any kind other than Done or Cancelled ends in 1, with no message here.
    if (result.kind != TransferOutcome::Done) {
        return 1;
    }
    QTextStream out(stdout);
    for (const QString& written : result.written) {
        out << written << '\n';
    }
    out.flush();
    err << escapedMessage(collectionSummary(run.texts, result)) << Qt::endl;
    // 0 only when complete(): written files alone do not make a success.
    return result.complete() ? 0 : 1;
}

}  // namespace

QString helpText(const SettingsStore& store)
{
    i18n::Traduction texts;
    chooseStoredLanguage(texts, store);
    return texts.extra(i18n::Extra::CommandLineHelp);
}

QString versionText()
{
    return u"pochetto "_s + QString::fromLatin1(POCHETTO_VERSION) + u'\n';
}

// Scans every argument, those after the command word too. --data-dir and --settings are taken out
// wherever they stand, as "--data-dir=DIR" or "--data-dir DIR", and everything else goes into
// command in order. Before the command word, only --help and --version pass among the other "--"
// arguments; after it, all of them belong to the command.
std::optional<GlobalOptions> parseGlobalOptions(const QStringList& arguments, QString* error)
{
    GlobalOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString* target = nullptr;
        QString option;
        for (const auto& [name, field] : {std::pair{u"--data-dir"_s, &options.dataDir},
                                          std::pair{u"--settings"_s, &options.settingsFile}}) {
            // Matches the exact name or the name plus "=". "--settingsX" matches neither and is
            // kept as an ordinary argument.
            if (arg == name || arg.startsWith(name + u'=')) {
                target = field;
                option = name;
            }
        }
        if (!target) {
            if (options.command.isEmpty() && arg.startsWith(u"--"_s) && arg != u"--help" &&
                arg != u"--version") {
                *error = u"Unknown option: "_s + arg;
                return std::nullopt;
            }
            options.command << arg;
            continue;
        }
        // An argument longer than the name is the "=value" form, and the "=" is skipped. Otherwise
        // the next argument is the value, whatever it begins with.
        if (arg.size() > option.size()) {
            *target = arg.mid(option.size() + 1);
        } else if (i + 1 < arguments.size()) {
            *target = arguments[++i];
        } else {
            *error = option + u" needs a value."_s;
            return std::nullopt;
        }
        // Both "--data-dir=" and an empty next argument fail.
        if (target->isEmpty()) {
            *error = option + u" needs a value."_s;
            return std::nullopt;
        }
    }
    return options;
}

// Returns the exit status when the run ends here (help, version or a usage error), or nothing when
// runCommand should carry the command out. options.command must not be empty.
std::optional<int> answerWithoutRunning(const GlobalOptions& options)
{
    const QStringList& args = options.command;
    const QString& command = args.first();
    const SettingsStore store = SettingsStore::forRun(options.settingsFile);
    QString error;
    if (command == u"help" || command == u"--help" || command == u"-h") {
        QTextStream(stdout) << helpText(store);
        return 0;
    }
    if (command == u"--version") {
        QTextStream(stdout) << versionText();
        return 0;
    }
    if (command == u"film") {
        // film show takes exactly one name; any extra word is a usage error.
        if ((args.value(1) == u"list" && args.size() == 2) ||
            (args.value(1) == u"show" && args.size() == 3)) {
            return std::nullopt;
        }
        return usageError(u"film: expected 'film list' or 'film show NAME'."_s, store);
    }
    if (command == u"export" || command == u"print") {
        return parseExport(args, &error) ? std::nullopt : std::optional<int>(usageError(error, store));
    }
    if (command == u"printers") {
        return args.size() == 1 ? std::nullopt
                                : std::optional<int>(usageError(u"printers: expected 'printers'."_s, store));
    }
    if (command == u"unzip") {
        return parseUnzip(args, &error) ? std::nullopt : std::optional<int>(usageError(error, store));
    }
    // These check their own arguments as they run.
    if (command == u"catalogue" || command == u"import-zip" || command == u"import-film" ||
        command == u"capture" || command == u"import-collection") {
        return std::nullopt;
    }
    return usageError(u"Unknown command: "_s + command, store);
}

// A --dry-run anywhere in the arguments of import-collection makes it a trial run.
bool isTrialRun(const QStringList& command)
{
    return command.value(0) == u"import-collection" && command.contains(u"--dry-run"_s);
}

// A trial run takes no lock. Every import, unzip, capture, and catalogue update or download takes
// it.
bool writesIntoProgramFolder(const QStringList& command)
{
    const QString& name = command.first();
    if (isTrialRun(command)) {
        return false;
    }
    if (name == u"import-collection") {
        return true;
    }
    return name == u"import-film" || name == u"import-zip" || name == u"unzip" || name == u"capture" ||
           (name == u"catalogue" && (command.value(1) == u"update" || command.value(1) == u"download"));
}

bool commandDraws(const GlobalOptions& options)
{
    const QString& command = options.command.first();
    // The capture renders its page in the embedded browser.
    return command == u"export" || command == u"print" || command == u"capture";
}

int runCommand(const GlobalOptions& options, const AppFolders& folders)
{
    const bool trial = isTrialRun(options.command);
    // A trial run goes on without the data folder.
    if (!trial && !QFileInfo(folders.programFolder()).isDir()) {
        return failure(u"The data folder "_s + QDir::toNativeSeparators(folders.programFolder()) +
                       u" cannot be created."_s);
    }
    const QStringList& args = options.command;
    const QString& command = args.first();
    std::optional<ProgramFolderLock> lock;
    if (writesIntoProgramFolder(args)) {
        i18n::Traduction texts;
        chooseStoredLanguage(texts, SettingsStore::forRun(options.settingsFile));
        // The first attempt does not wait. Only when the lock is busy is the user told, and a
        // second attempt waits up to kCommandLockWaitMs.
        lock.emplace(folders, 0);
        if (lock->busy()) {
            QTextStream(stderr) << texts.extra(i18n::Extra::LockWaiting)
                                       .arg(QDir::toNativeSeparators(folders.programFolder()),
                                            QDir::toNativeSeparators(lock->file()))
                                << Qt::endl;
            lock.emplace(folders, kCommandLockWaitMs);
        }
        if (const QString problem = lockProblem(*lock, folders, texts); !problem.isEmpty()) {
            // A lock problem may run over several lines; they are joined into one.
            return failure(command + u": "_s + QString(problem).replace(u'\n', u' '));
        }
        // Runs only while the lock is held, and is given that lock.
        removeLeftoversOfKilledRuns(folders, *lock);
    }
    // A trial run installs nothing.
    if (!trial) {
        installBundledResources(folders);
    }
    // Said once, on standard error, in the language of the settings, as the window says it at its
    // start. Listing films and extraction do not use the settings, and read them only to say so.
    const bool usesSettings = command != u"film" && command != u"unzip";
    if (usesSettings || !whyFolderNotWritable(folders.programFolder()).isEmpty()) {
        const SettingsStore store = SettingsStore::forRun(options.settingsFile);
        i18n::Traduction texts;
        chooseStoredLanguage(texts, store);
        QTextStream err(stderr);
        for (QString notice : startNotices(folders, usesSettings ? &store : nullptr, texts)) {
            err << escapedMessage(notice.replace(u'\n', u' ')) << Qt::endl;
        }
    }
    QString error;
    if (command == u"film") {
        return filmCommand(folders, args);
    }
    if (command == u"export") {
        return exportCommand(folders, SettingsStore::forRun(options.settingsFile),
                             *parseExport(args, &error));
    }
    if (command == u"print") {
        return printCommand(folders, SettingsStore::forRun(options.settingsFile), *parseExport(args, &error));
    }
    if (command == u"printers") {
        return printersCommand(SettingsStore::forRun(options.settingsFile));
    }
    if (command == u"catalogue") {
        return catalogueCommand(folders, SettingsStore::forRun(options.settingsFile), args);
    }
    if (command == u"import-zip" || command == u"import-film") {
        return importCommand(folders, SettingsStore::forRun(options.settingsFile), args);
    }
    if (command == u"import-collection") {
        return collectionCommand(folders, SettingsStore::forRun(options.settingsFile), args);
    }
    if (command == u"capture") {
        return captureCommand(folders, SettingsStore::forRun(options.settingsFile), args);
    }
    // answerWithoutRunning lets through no command besides those handled above and unzip, so this
    // one is unzip.
    return unzipCommand(folders, *parseUnzip(args, &error));
}

}  // namespace pochetto
