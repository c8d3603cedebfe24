#include "app/command_line.h"

#include "app/capture_command.h"
#include "catalogue/catalogue_lists.h"
#include "catalogue/catalogue_transfers.h"
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/bundled_resources.h"
#include "core/console_prompts.h"
#include "core/film_file.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "print/cover_print.h"
#include "print/print_job.h"

#include <QFileInfo>

#include <QTextStream>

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

int usageError(const QString& message)
{
    QTextStream err(stderr);
    err << message << Qt::endl << usageText();
    return 2;
}

int filmCommand(const AppFolders& folders, const QStringList& args)
{
    QTextStream out(stdout);
    if (args.value(1) == u"list" && args.size() == 2) {
        for (const QString& name : listFilmNames(folders)) {
            out << name << '\n';
        }
        return 0;
    }
    if (args.value(1) == u"show" && args.size() == 3) {
        out << filmJson(loadFilm(folders, args[2])) << '\n';
        return 0;
    }
    return usageError(u"film: expected 'film list' or 'film show NAME'."_s);
}

int failure(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

struct ExportOptions
{
    QString name;
    std::optional<CoverFormat> format;
    QString output;
    QString printer;
    bool backImage = false;
    bool keepFrames = false;
};

std::optional<ExportOptions> parseExport(const QStringList& args, QString* error)
{
    ExportOptions o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--format" && i + 1 < args.size()) {
            o.format = formatFromTag(args[++i]);
            if (!o.format) {
                *error = u"export: --format takes dvd, vhs or vcd."_s;
                return std::nullopt;
            }
        } else if (a == u"--output" && i + 1 < args.size()) {
            o.output = args[++i];
        } else if (a == u"--printer" && i + 1 < args.size()) {
            o.printer = args[++i];
        } else if (a == u"--back-image") {
            o.backImage = true;
        } else if (a == u"--keep-frames") {
            o.keepFrames = true;
        } else if (!a.startsWith(u"--"_s) && o.name.isEmpty()) {
            o.name = a;
        } else {
            *error = u"export: unexpected argument "_s + a;
            return std::nullopt;
        }
    }
    const bool print = args.first() == u"print";
    if (o.name.isEmpty() || !o.format || (print ? !o.output.isEmpty() : o.output.isEmpty()) ||
        (!print && !o.printer.isEmpty())) {
        *error = print ? u"print: expected 'print NAME --format dvd|vhs|vcd [--printer NAME]'."_s
                       : u"export: expected 'export NAME --format dvd|vhs|vcd --output FILE'."_s;
        return std::nullopt;
    }
    return o;
}

// The covers as the window would show the film at start-up, with the check boxes asked for.
void loadCovers(CoverEditor& covers, i18n::Traduction& texts, const SettingsStore& store,
                const ExportOptions& o)
{
    if (!texts.choisirLangue(store.read(keys::Language))) {
        texts.choisirLangue(u"FR"_s);
    }
    covers.applyStartupState();
    covers.showFilm(o.name);
    if (o.backImage) {
        covers.document().setBackImage(true);
    }
    if (o.keepFrames) {
        covers.document().setKeepFrames(true);
    }
}

int printCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    QString error;
    const auto o = parseExport(args, &error);
    if (!o) {
        return usageError(error);
    }
    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    CoverEditor covers(folders, store, texts);
    loadCovers(covers, texts, store, *o);
    PrinterChoice printer;
    if (!o->printer.isEmpty()) {
        printer.setCurrent(o->printer);
    }
    if (printer.current() == QLatin1String(kPdfPrinter)) {
        return usageError(
            u"print: to print into a PDF file, use 'export NAME --format ... --output FILE.pdf'."_s);
    }
    ConsolePrompts prompts;
    const PrintOutcome outcome = printCover(covers, *o->format, store, printer, prompts, texts);
    return outcome == PrintOutcome::Printed ? 0 : 1;
}

int exportCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    QString error;
    const auto o = parseExport(args, &error);
    if (!o) {
        return usageError(error);
    }
    const QString suffix = QFileInfo(o->output).suffix().toLower();
    if (suffix != u"png" && suffix != u"bmp" && suffix != u"pdf") {
        return usageError(u"export: the output must end in .png, .bmp or .pdf."_s);
    }
    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    CoverEditor covers(folders, store, texts);
    loadCovers(covers, texts, store, *o);
    if (suffix == u"pdf") {
        QString reason;
        if (!writeCoverPdf(covers, *o->format, store, o->output, &reason)) {
            return failure(u"export: "_s + reason);
        }
        return 0;
    }
    const QImage image = covers.capture(*o->format);
    if (!image.save(o->output, suffix.toUpper().toLatin1().constData())) {
        return failure(u"export: cannot write "_s + o->output);
    }
    return 0;
}

int unzipCommand(const AppFolders& folders, const QStringList& args)
{
    const QString usage = u"unzip: expected 'unzip ARCHIVE [--yes|--no] [--password TEXT]'."_s;
    QString archive;
    std::optional<ConsolePrompts::Policy> policy;
    std::optional<QString> password;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--yes" || arg == u"--no") {
            if (policy) {
                return usageError(usage);
            }
            policy = arg == u"--yes" ? ConsolePrompts::Policy::AnswerYes : ConsolePrompts::Policy::AnswerNo;
        } else if (arg.startsWith(u"--password="_s)) {
            password = arg.mid(11);
        } else if (arg == u"--password" && i + 1 < args.size()) {
            password = args[++i];
        } else if (arg.startsWith(u"--"_s) || !archive.isEmpty()) {
            return usageError(usage);
        } else {
            archive = arg;
        }
    }
    if (archive.isEmpty()) {
        return usageError(usage);
    }

    // Without --yes or --no, a question that cannot be put on a terminal is refused, which
    // keeps that file and every later existing one: each is named below.
    ConsolePrompts prompts(policy.value_or(ConsolePrompts::Policy::Refuse), password);
    const ResultatDecompression result = ZipExtractor(folders, prompts).DecompresserZip(archive);
    QTextStream out(stdout);
    for (const QString& name : result.written) {
        out << name << '\n';
    }
    out.flush();
    QTextStream err(stderr);
    for (const QString& name : result.kept) {
        err << u"Not replaced: "_s << name << Qt::endl;
    }
    if (result.code != 0) {
        err << result.reason << Qt::endl;
        return 1;
    }
    return 0;
}

// The catalogue commands speak the language of the settings, as the window does.
struct CatalogueRun
{
    CatalogueRun(const AppFolders& folders, const SettingsStore& store, ConsolePrompts::Policy policy,
                 std::optional<QString> password = std::nullopt)
        : texts(catalogueDomain(store), catalogueSite(store)), prompts(policy, std::move(password)),
          zip(folders, prompts), context{folders, store, texts, prompts, zip, feedback}
    {
        if (!texts.choisirLangue(store.read(keys::Language))) {
            texts.choisirLangue(u"FR"_s);
        }
    }

    i18n::Traduction texts;
    ConsolePrompts prompts;
    ZipExtractor zip;
    TransferFeedback feedback;
    CatalogueContext context;
    CatalogueLists lists;
};

void printEntries(const CatalogueModel& list)
{
    QString text;
    text.reserve(static_cast<qsizetype>(list.size()) * 48);
    for (const CatalogueEntry& e : list.entries()) {
        text += QString::number(e.icon) + u'\t' + e.key + u'\t' + e.text + u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

int printWritten(const TransferOutcome& outcome)
{
    QTextStream out(stdout);
    for (const QString& file : outcome.written) {
        out << file << '\n';
    }
    return outcome.ok() ? 0 : 1;
}

int catalogueCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    const QString usage =
        u"catalogue: expected 'catalogue list [--downloaded]', 'catalogue search TEXT [--downloaded]', "
        "'catalogue update' or 'catalogue download NAME'."_s;
    const QString sub = args.value(1);
    QStringList rest = args.mid(2);
    const bool downloaded = rest.removeAll(u"--downloaded"_s) > 0;
    CatalogueRun run(folders, store, ConsolePrompts::Policy::Refuse);
    if (sub == u"list" && rest.isEmpty()) {
        run.lists.ChargerMovieCovers(folders);
        printEntries(run.lists.list(downloaded ? CatalogueLists::Downloaded : CatalogueLists::Complete));
        return 0;
    }
    if (sub == u"search" && rest.size() == 1) {
        run.lists.ChargerMovieCovers(folders);
        run.lists.rechercher(rest.first(), downloaded);
        printEntries(run.lists.list(CatalogueLists::Results));
        return 0;
    }
    if (downloaded) {
        return usageError(usage);
    }
    if (sub == u"update" && rest.isEmpty()) {
        return printWritten(TelechargerMovieTxt(run.context, run.lists));
    }
    if (sub == u"download" && rest.size() == 1) {
        // As from the complete list, with the entry of that name selected.
        run.lists.ChargerMovieCovers(folders);
        const CatalogueModel& complete = run.lists.list(CatalogueLists::Complete);
        for (int row = 0; row < complete.size(); ++row) {
            if (complete.at(row).text == rest.first()) {
                run.lists.select(CatalogueLists::Complete, row);
                break;
            }
        }
        run.lists.prepareMenu(CatalogueLists::Complete);
        return printWritten(TelechargerMovie(run.context, run.lists, rest.first()));
    }
    return usageError(usage);
}

int importCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    const bool zip = args.first() == u"import-zip";
    const QString usage = zip ? u"import-zip: expected 'import-zip FILE [--yes|--no] [--password TEXT]'."_s
                              : u"import-film: expected 'import-film FILE [--yes|--no]'."_s;
    QString file;
    std::optional<ConsolePrompts::Policy> policy;
    std::optional<QString> password;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--yes" || arg == u"--no") {
            if (policy) {
                return usageError(usage);
            }
            policy = arg == u"--yes" ? ConsolePrompts::Policy::AnswerYes : ConsolePrompts::Policy::AnswerNo;
        } else if (zip && arg.startsWith(u"--password="_s)) {
            password = arg.mid(11);
        } else if (zip && arg == u"--password" && i + 1 < args.size()) {
            password = args[++i];
        } else if (arg.startsWith(u"--"_s) || !file.isEmpty()) {
            return usageError(usage);
        } else {
            file = arg;
        }
    }
    if (file.isEmpty()) {
        return usageError(usage);
    }
    if (!QFileInfo(file).isFile()) {
        return failure(args.first() + u": no such file: "_s + file);
    }
    if (!zip && !file.endsWith(u".film"_s, Qt::CaseInsensitive)) {
        return failure(u"import-film: "_s + file + u" is not a .film file."_s);
    }
    CatalogueRun run(folders, store, policy.value_or(ConsolePrompts::Policy::Refuse), password);
    const TransferOutcome outcome =
        zip ? importerZip(run.context, run.lists, file) : importerFilm(run.context, run.lists, file);
    if (outcome.kind == TransferOutcome::Failed) {
        QTextStream(stderr) << args.first() << u": "_s << outcome.reason << Qt::endl;
    } else if (outcome.kind == TransferOutcome::Cancelled) {
        QTextStream(stderr) << args.first() << u": nothing imported."_s << Qt::endl;
    }
    return printWritten(outcome);
}

}  // namespace

QString usageText()
{
    return u"Usage:\n"
           "  pochetto [--data-dir DIR] [--settings FILE]            start the window\n"
           "  pochetto [--data-dir DIR] [--settings FILE] film list  the film files, one name per line\n"
           "  pochetto [--data-dir DIR] [--settings FILE] film show NAME\n"
           "                                                         the film record as JSON\n"
           "  pochetto [--data-dir DIR] [--settings FILE] export NAME --format dvd|vhs|vcd --output "
           "FILE.png|FILE.bmp|FILE.pdf\n"
           "           [--back-image] [--keep-frames]                the cover as the window shows it, or\n"
           "                                                         printed at its real size on A4 (.pdf)\n"
           "  pochetto [--data-dir DIR] [--settings FILE] print NAME --format dvd|vhs|vcd [--printer NAME]\n"
           "           [--back-image] [--keep-frames]                the cover on a printer at its real "
           "size\n"
           "  pochetto [--data-dir DIR] unzip ARCHIVE [--yes|--no] [--password TEXT]\n"
           "                                                         extract an archive into movies/;\n"
           "                                                         --yes or --no answers whether to\n"
           "                                                         replace existing files\n"
           "  pochetto [--data-dir DIR] [--settings FILE] catalogue list [--downloaded]\n"
           "                                                         the catalogue (or the downloaded "
           "films):\n"
           "                                                         icon, key and name, tab-separated\n"
           "  pochetto [--data-dir DIR] [--settings FILE] catalogue search TEXT [--downloaded]\n"
           "                                                         the entries whose name holds TEXT\n"
           "  pochetto [--data-dir DIR] [--settings FILE] catalogue update\n"
           "                                                         a new movies.txt from the catalogue "
           "service\n"
           "  pochetto [--data-dir DIR] [--settings FILE] catalogue download NAME\n"
           "                                                         the film of catalogue name NAME\n"
           "  pochetto [--data-dir DIR] [--settings FILE] import-zip FILE [--yes|--no] [--password TEXT]\n"
           "                                                         a film archive from disk\n"
           "  pochetto [--data-dir DIR] [--settings FILE] import-film FILE [--yes|--no]\n"
           "                                                         a film file from disk\n"
           "  pochetto [--data-dir DIR] [--settings FILE] capture URL [--title TEXT] [--yes|--no]\n"
           "                                                         open a partner film page, print what\n"
           "                                                         it holds as JSON and create its film\n"
           "                                                         file; --yes or --no answers whether\n"
           "                                                         to replace an existing one\n"_s;
}

std::optional<GlobalOptions> parseGlobalOptions(const QStringList& arguments, QString* error)
{
    GlobalOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString* target = nullptr;
        QString option;
        for (const auto& [name, field] : {std::pair{u"--data-dir"_s, &options.dataDir},
                                          std::pair{u"--settings"_s, &options.settingsFile}}) {
            if (arg == name || arg.startsWith(name + u'=')) {
                target = field;
                option = name;
            }
        }
        if (!target) {
            if (options.command.isEmpty() && arg.startsWith(u"--"_s) && arg != u"--help") {
                *error = u"Unknown option: "_s + arg;
                return std::nullopt;
            }
            options.command << arg;
            continue;
        }
        if (arg.size() > option.size()) {
            *target = arg.mid(option.size() + 1);
        } else if (i + 1 < arguments.size()) {
            *target = arguments[++i];
        } else {
            *error = option + u" needs a value."_s;
            return std::nullopt;
        }
        if (target->isEmpty()) {
            *error = option + u" needs a value."_s;
            return std::nullopt;
        }
    }
    return options;
}

int runCommand(const GlobalOptions& options, const QString& executableFolder)
{
    const AppFolders folders = AppFolders::choose(options.dataDir, executableFolder);
    installBundledResources(folders);
    const QString& command = options.command.first();
    if (command == u"film") {
        return filmCommand(folders, options.command);
    }
    if (command == u"export") {
        return exportCommand(folders, SettingsStore::forRun(options.settingsFile), options.command);
    }
    if (command == u"print") {
        return printCommand(folders, SettingsStore::forRun(options.settingsFile), options.command);
    }
    if (command == u"unzip") {
        return unzipCommand(folders, options.command);
    }
    if (command == u"catalogue") {
        return catalogueCommand(folders, SettingsStore::forRun(options.settingsFile), options.command);
    }
    if (command == u"import-zip" || command == u"import-film") {
        return importCommand(folders, SettingsStore::forRun(options.settingsFile), options.command);
    }
    if (command == u"capture") {
        return captureCommand(folders, SettingsStore::forRun(options.settingsFile), options.command);
    }
    if (command == u"help" || command == u"--help" || command == u"-h") {
        QTextStream(stdout) << usageText();
        return 0;
    }
    return usageError(u"Unknown command: "_s + command);
}

}  // namespace pochetto
