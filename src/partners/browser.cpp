/*
 * Wraps a web engine that is loaded at run time from a separate module. loadEngine finds the
 * module's entry point, and create turns the engine's callbacks into Qt signals before building
 * the engine. Navigation and history calls pass straight through to the engine. m_loading is set
 * by navigate and cleared by the pageLoaded callback, and waitForPage reads it. documentText and
 * documentMarkup block in a local event loop until the engine answers or the time runs out.
 */
#include "partners/browser.h"

#include "core/app_folders.h"
#include "partners/browser_engine.h"
#include "partners/browser_error_page.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// A document's text or markup comes back within this time, or not at all.
constexpr int kAnswerTimeoutMs = 20000;

// The entry point is cached in a static, so later calls skip the search; after a failed search it
// stays null and the search runs again on the next call.
CreateBrowserEngine loadEngine(QString* error)
{
    static CreateBrowserEngine create = nullptr;
    if (create) {
        return create;
    }
    // An installed program loads only its installed module, never one from a build folder.
    const QString executableFolder = QCoreApplication::applicationDirPath();
    QStringList folders;
    // Search order: for an installed layout, its module folder alone; otherwise the executable's
    // folder, then any folder set at build time.
    if (const std::optional<InstalledLayout> installed = installedLayout(executableFolder)) {
        folders << installed->moduleFolder;
    } else {
        folders << executableFolder;
#ifdef POCHETTO_BROWSER_MODULE_DIR
        folders << QString::fromUtf8(POCHETTO_BROWSER_MODULE_DIR);
#endif
    }
    QString reasons;
    for (const QString& folder : folders) {
        QLibrary module(folder + u"/pochetto_browser"_s);
        create = reinterpret_cast<CreateBrowserEngine>(module.resolve(kCreateBrowserEngine));
        if (create) {
            return create;
        }
        // Each folder's failure is added on its own line to build the error text.
        reasons += module.errorString() + u'\n';
    }
    if (error) {
        *error = u"The web browser cannot be loaded: "_s + reasons.trimmed();
    }
    return nullptr;
}

}  // namespace

void Browser::prepareEnvironment()
{
    // The engine reports its start-up settings on every start; a user's own logging rules still win.
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"_s);
#ifndef Q_OS_WIN
    // The engine's sandbox refuses to run as root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
    // Without a display there is no GPU to draw with.
    if (QGuiApplication::platformName() == u"offscreen") {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu")) {
            // Adds the flag to any flags already set instead of replacing them.
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
        }
    }
}

std::unique_ptr<Browser> Browser::create(QWidget* parent, QString* error)
{
    prepareEnvironment();
    const CreateBrowserEngine createEngine = loadEngine(error);
    if (!createEngine) {
        return nullptr;
    }
    std::unique_ptr<Browser> browser(new Browser);
    // The callbacks hold the raw pointer b, which stays valid as long as the Browser, and the
    // Browser owns the engine they are handed to.
    Browser* b = browser.get();
    BrowserEvents events;
    events.navigationStarting = [b] { emit b->navigationStarting(); };
    events.documentLoaded = [b](const QString& address) { emit b->documentLoaded(address); };
    // The state is updated before the signal goes out, so a slot, or waitForPage woken by it, sees
    // the finished load.
    events.pageLoaded = [b](bool ok) {
        b->m_loading = false;
        b->m_lastLoadOk = ok;
        emit b->pageLoaded(ok);
    };
    events.historyChanged = [b](bool back, bool available) {
        if (back) {
            emit b->backAvailable(available);
        } else {
            emit b->forwardAvailable(available);
        }
    };
    events.statusTextChanged = [b](const QString& text) { emit b->statusTextChanged(text); };
    events.loadFailed = [b](const QString& address, LoadFailure why) {
        // When no error texts are set, the failure is left to the engine's own handling.
        if (b->m_errorTexts) {
            b->m_engine->showErrorPage(browserErrorPage(*b->m_errorTexts, address, why), address);
        }
    };
    browser->m_engine.reset(createEngine(parent, std::move(events)));
    return browser;
}

Browser::~Browser() = default;

QWidget* Browser::view() const
{
    return m_engine->view();
}

void Browser::navigate(const QString& address)
{
    m_loading = true;
    m_engine->navigate(address);
}

void Browser::goBack()
{
    m_engine->goBack();
}

void Browser::goForward()
{
    m_engine->goForward();
}

QString Browser::currentAddress() const
{
    return m_engine->currentAddress();
}

QString Browser::waitForAnswer(void (BrowserEngine::*ask)(std::function<void(const QString&)>))
{
    QEventLoop loop;
    // The timer quits the loop after 20 seconds whether or not an answer came.
    QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
    // The answer may come after we gave up waiting: it then goes nowhere.
    auto answer = std::make_shared<std::optional<QString>>();
    QPointer<QEventLoop> waiting(&loop);
    (m_engine.get()->*ask)([answer, waiting](const QString& text) {
        *answer = text;
        if (waiting) {
            waiting->quit();
        }
    });
    // An engine that answers inside the call has already filled the result; without this check,
    // exec would wait for the full timeout.
    if (!*answer) {
        loop.exec();
    }
    // A timeout gives an empty string.
    return answer->value_or(QString());
}

QString Browser::documentText()
{
    // The engine ends lines with LF alone; the page readers count CR LF.
    QString text = waitForAnswer(&BrowserEngine::documentText);
    // Order matters: CR LF and lone CR are first folded to LF, so the last step never doubles a
    // CR; "a\r\nb\rc" becomes "a\r\nb\r\nc".
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

QString Browser::documentMarkup()
{
    return waitForAnswer(&BrowserEngine::documentMarkup);
}

void Browser::askMarkup(std::function<void(const QString&)> done)
{
    m_engine->documentMarkup(std::move(done));
}

bool Browser::waitForPage(int timeoutMs)
{
    // Waits only while a load is still running; the loop ends on pageLoaded or on the timeout.
    if (m_loading) {
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        connect(this, &Browser::pageLoaded, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // After a timeout m_loading is still true, so the result is false.
    return !m_loading && m_lastLoadOk;
}

}  // namespace pochetto
