/*
 * Runs one capture without a window. It parses the capture arguments and loads the page in a
 * Browser. It recognises the page as a partner film page by its final address, or else by the film
 * data in its markup, and hands it to capturePage. The captured fields go to standard output as
 * one JSON object, and the film is then saved through saveCapture, with its questions answered by
 * --yes or --no or else refused. The exit status is 2 for bad arguments, 1 for any failure, and 0
 * when the film was saved or an existing film file of that name was kept.
 */
#include "app/capture_command.h"

#include "core/app_folders.h"
#include "core/console_prompts.h"
#include "core/film_file.h"
#include "core/interface_language.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/text_util.h"
#include "core/web_fetch.h"
#include "i18n/traduction.h"
#include "partners/browser.h"
#include "partners/partner_capture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// A page that has not loaded by then counts as not loading.
constexpr int kPageTimeoutMs = 60000;

const QString kUsage = u"capture: expected 'capture URL [--title TEXT] [--yes|--no]'."_s;

// Returns the value as a quoted JSON string by encoding it as a one-element array and cutting off
// the brackets: a"b becomes ["a\"b"], then "a\"b".
QString jsonText(const QString& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString captureJson(const QString& site, const CaptureResult& result)
{
    const PartnerPanel& p = result.panel;
    const std::pair<const char*, const QString*> fields[] = {
        {"site", &site},
        {"title", &p.title},
        {"originalTitle", &p.originalTitle},
        {"actors", &p.actors},
        {"directors", &p.directors},
        {"country", &p.country},
        {"runningTime", &p.runningTime},
        {"year", &p.year},
        {"genre", &p.genre},
        {"distributor", &p.distributor},
        {"story", &p.story},
        {"image", &result.imageAddress},
        {"imageNotTaken", &result.photoNotTaken},
    };
    QStringList members;
    // Every field is written, empty ones as "", in the order of the table.
    for (const auto& [key, value] : fields) {
        members << jsonText(QString::fromLatin1(key)) + u": "_s + jsonText(*value);
    }
    return u"{"_s + members.join(u", "_s) + u"}"_s;
}

int fail(const QString& message)
{
    QTextStream(stderr) << escapedMessage(message) << Qt::endl;
    return 1;
}

int usage()
{
    QTextStream(stderr) << kUsage << Qt::endl;
    return 2;
}

}  // namespace

int captureCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args)
{
    QString address;
    std::optional<QString> title;
    std::optional<ConsolePrompts::Policy> policy;
    // Options may come in any order around the address. A second address, a second --yes/--no, an
    // unknown option, or a --title with no value after it is a usage error. A later --title
    // replaces an earlier one.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--yes" || arg == u"--no") {
            if (policy) {
                return usage();
            }
            policy = arg == u"--yes" ? ConsolePrompts::Policy::AnswerYes : ConsolePrompts::Policy::AnswerNo;
        } else if (arg == u"--title" && i + 1 < args.size()) {
            title = args[++i];
        } else if (arg.startsWith(u"--title="_s)) {
            // Eight characters are cut: "--title=Alien" gives "Alien", and "--title=" gives an
            // empty title, which still overrides the captured one.
            title = arg.mid(8);
        } else if (arg.startsWith(u"--"_s) || !address.isEmpty()) {
            return usage();
        } else {
            address = arg;
        }
    }
    if (address.isEmpty()) {
        return usage();
    }

    QString error;
    const std::unique_ptr<Browser> browser = Browser::create(nullptr, &error);
    if (!browser) {
        return fail(u"capture: "_s + error);
    }
    browser->navigate(address);
    if (!browser->waitForPage(kPageTimeoutMs)) {
        return fail(u"capture: the page "_s + address + u" did not load."_s);
    }
    // Judged as the window judges it: by the address of the page that finished loading.
    const QString loaded = browser->currentAddress();
    // Recognition by address comes first; the markup is searched only when the address is not
    // recognised.
    std::optional<FilmPage> page = recogniseFilmPage(loaded, store);
    if (!page) {
        page = recogniseFilmData(browser->documentMarkup(), loaded);
    }
    if (!page) {
        return fail(u"capture: "_s + loaded +
                    u" is not a film page of DVDScore or CineAction, nor a page that describes a film "
                    u"(schema.org Movie or OpenGraph video.movie)."_s);
    }

    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    chooseStoredLanguage(texts, store);
    const WebFetch fetch(store, texts);
    Browser* b = browser.get();
    // The lambdas hold a raw pointer to the browser; both the browser and `captured` belong to
    // this function's scope.
    const CapturedPage captured{loaded, [b] { return b->documentText(); },
                                [b] { return b->documentMarkup(); }};
    CaptureResult result =
        capturePage(folders, store, fetch, texts, page->site, page->filmNumber.value_or(QString()), captured);
    if (!result.refusal.isEmpty()) {
        return fail(u"capture: "_s + result.refusal);
    }
    QTextStream(stdout) << captureJson(page->site, result) << Qt::endl;
    if (!result.photoNotTaken.isEmpty()) {
        QTextStream(stderr) << u"capture: "_s
                            << escapedMessage(texts.extra(i18n::Extra::PhotoNotTaken)
                                                  .arg(result.imageAddress, result.photoNotTaken))
                            << Qt::endl;
    }

    CapturedFilm film{result.panel.title,   result.panel.directors, result.panel.year,
                      result.panel.country, result.panel.genre,     result.panel.runningTime,
                      result.panel.actors,  result.panel.story,     result.panel.distributor,
                      result.photoNotSaved};
    if (title) {
        film.title = *title;
    }
    // Without --yes or --no, every question is refused.
    ConsolePrompts prompts(policy.value_or(ConsolePrompts::Policy::Refuse));
    const SaveOutcome outcome = saveCapture(folders, prompts, texts, film);
    // As when the window closes, the fetched photo does not outlive the capture.
    QFile::remove(folders.partnerPhoto());
    if (outcome == SaveOutcome::Saved) {
        return 0;
    }
    const QString name = trimSpaces(film.title);
    // A save that did not happen still ends in 0 when a film file of the trimmed title exists and
    // was left as it was.
    if (outcome == SaveOutcome::NotSaved && !name.isEmpty() && !folders.findFilmFile(name).isEmpty()) {
        QTextStream(stderr) << u"capture: the existing film file "_s << escapedMessage(name)
                            << u" was kept."_s << Qt::endl;
        return 0;
    }
    return 1;
}

}  // namespace pochetto
