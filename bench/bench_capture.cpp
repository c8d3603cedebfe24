// Capturing a partner film page served on loopback: the page load alone (the engine's own time)
// against what the capture adds to it: read + picture fetch + film file. Goal: under 20 % of the load.
#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_fetch.h"
#include "i18n/traduction.h"
#include "partners/browser.h"
#include "partners/partner_capture.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Answers Yes to every question, stays silent on every message and returns nothing for every file,
// text or colour request, so that saveCapture can run its whole path with no one at the screen.
class YesPrompts : public Prompts
{
public:
    void tell(const QString&, Icon) override {}
    Answer ask(const QString&, Buttons, Icon) override { return Answer::Yes; }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&, bool) override
    {
        return {};
    }
    std::optional<QColor> chooseColour(const QColor&) override { return {}; }
};

// A loopback server stands in for the partner site: it serves the film page built from the fixture
// and one JPEG for its cover, on a port the system picks, from a thread of its own.
struct Site
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // The page and the picture are fields, not locals, because the handlers capture this and serve
    // them for as long as the server runs.
    std::string page;
    std::string picture;

    Site()
    {
        QFile fixture(QStringLiteral(POCHETTO_FIXTURES "/partners/dvdscore_film.htm"));
        fixture.open(QIODevice::ReadOnly);
        // Binding comes before the page is built because the port it returns must be written into
        // the page in place of @SITE@, so that the page's links lead back to this server.
        port = server.bind_to_any_port("127.0.0.1");
        const QString site = u"http://127.0.0.1:%1"_s.arg(port);
        page = QString::fromUtf8(fixture.readAll())
                   .replace(u"@SITE@"_s, site)
                   .replace(u"@KIND@"_s, u"dvd"_s)
                   .replace(u"@ZOOM@"_s, u"<a href=\"#\">ZOOM</a>"_s)
                   .toStdString();
        QImage image(300, 420, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        picture = bytes.toStdString();
        server.Get("/DVDscore/fiche.asp", [this](const httplib::Request&, httplib::Response& res) {
            // The no-store header asks the engine's cache not to keep the response.
            res.set_header("Cache-Control", "no-store");
            res.set_content(page, "text/html; charset=utf-8");
        });
        server.Get("/jacquette/dvd/grande/alien-1979.jpg",
                   [this](const httplib::Request&, httplib::Response& res) {
                       res.set_header("Cache-Control", "no-store");
                       res.set_content(picture, "image/jpeg");
                   });
        // listen_after_bind blocks until stop, hence the thread; the destructor must stop the
        // server before joining, or the join would wait forever.
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~Site()
    {
        server.stop();
        thread.join();
    }
    // A new id gives a new address at every round, so each load is a fresh navigation rather than
    // the page already shown.
    QString url(int id) const
    {
        return u"http://127.0.0.1:%1/DVDscore/fiche.asp?cate=DVD&ID=%2"_s.arg(port).arg(id);
    }
};

// Members are built in the order declared, so the site and its port exist before the constructor
// body writes that port into the store; they are destroyed in reverse, the browser before the
// site.
struct Fixture
{
    QTemporaryDir dir;
    AppFolders folders{dir.path()};
    SettingsStore store{dir.filePath(u"settings.ini"_s), SecretBox(dir.filePath(u"key"_s))};
    i18n::Traduction texts;
    Site site;
    std::unique_ptr<Browser> browser = Browser::create(nullptr);
    int next = 0;

    Fixture()
    {
        texts.choisirLangue(u"FR"_s);
        // Points the DvdScore site setting at the loopback server, the same address the page's
        // links carry.
        store.write(keys::SiteDvdScore, u"http://127.0.0.1:%1"_s.arg(site.port));
        // The first page starts the engine's processes: not part of any figure.
        load();
    }

    // Returns whether the page arrived within 30 s.
    bool load()
    {
        browser->navigate(site.url(++next));
        return browser->waitForPage(30000);
    }

    void capture()
    {
        const WebFetch fetch(store, texts);
        Browser* b = browser.get();
        // The text and the markup go to capturePage as callables, so the browser is read only when
        // the capture asks for them.
        const CapturedPage page{b->currentAddress(), [b] { return b->documentText(); },
                                [b] { return b->documentMarkup(); }};
        const CaptureResult result =
            capturePage(folders, store, fetch, texts, u"Dvdscore"_s, QString(), page);
        YesPrompts prompts;
        CapturedFilm film{result.panel.title,   result.panel.directors, result.panel.year,
                          result.panel.country, result.panel.genre,     result.panel.runningTime,
                          result.panel.actors,  result.panel.story,     result.panel.distributor};
        saveCapture(folders, prompts, texts, film);
        // A missing picture does not stop the round; it is only reported, and that round's figure
        // then lacks the picture's fetch.
        if (result.photo.isNull()) {
            std::fprintf(stderr, "bench_capture: the picture did not come\n");
        }
    }
};

// Built on first use rather than at start-up, since it needs the QGuiApplication that main
// creates; main resets it before that application goes.
std::unique_ptr<Fixture> shared;

Fixture& fixture()
{
    if (!shared) {
        shared = std::make_unique<Fixture>();
    }
    return *shared;
}

std::vector<double> loads;
std::vector<double> captures;

// Takes a copy, so sorting leaves the caller's samples in their order; on an even count it picks
// the upper middle, e.g. 40 samples give index 20; an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each round loads a fresh page, then captures it: the two times of one round are taken under
// the same conditions, so a busy machine shifts both alike.
void BM_PageLoadThenCapture(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!f.load()) {
            state.SkipWithError("the page did not load");
            return;
        }
        // The timer runs on from before the load, so the capture's time is the total less the
        // load.
        const double load = timer.nsecsElapsed() / 1e9;
        f.capture();
        const double total = timer.nsecsElapsed() / 1e9;
        // The samples pile up in globals over the whole run, to be read again by main once the
        // benchmarks end.
        loads.push_back(load);
        captures.push_back(total - load);
        state.SetIterationTime(total);
    }
    state.counters["load_ms"] = median(loads) * 1e3;
    state.counters["capture_ms"] = median(captures) * 1e3;
}
BENCHMARK(BM_PageLoadThenCapture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // This attribute must be set before the QGuiApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The page goes before the engine, which goes with the application.
    shared.reset();
    const double load = median(loads);
    const double capture = median(captures);
    // The median load is 0 only when no round ran, so this also keeps the division away from zero.
    if (load > 0) {
        std::printf("median page load %.1f ms, median capture (read + picture + film file) %.1f ms: "
                    "the capture adds %.1f %% to the load (goal: under 20 %%)\n",
                    load * 1e3, capture * 1e3, capture / load * 100);
    }
    return 0;
}
