// The web engine behind BrowserEngine: Qt WebEngine, built as the module pochetto_browser.
#include "partners/browser_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Frames tell their own finished loads through a console message that starts with a token the
// pages cannot see: the script runs in a world of its own.
QString frameScript(const QString& token)
{
    return uR"((function () {
    if (window.top === window) return;
    var tell = function () { console.log('%1' + location.href); };
    if (document.readyState === 'complete') tell(); else window.addEventListener('load', tell);
})();)"_s.arg(token);
}

// The engine's own error numbers that the user can do something about.
LoadFailure failureOf(const QWebEngineLoadingInfo& info)
{
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return LoadFailure::Insecure;
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return LoadFailure::NoSuchSite;
    default:
        break;
    }
    switch (info.errorCode()) {
    case -102:  // connection refused
        return LoadFailure::Refused;
    case -105:  // name not resolved
    case -137:  // name resolution failed
        return LoadFailure::NoSuchSite;
    case -7:    // timed out
    case -118:  // connection timed out
        return LoadFailure::TimedOut;
    case -106:  // internet disconnected
        return LoadFailure::Offline;
    default:
        return LoadFailure::Other;
    }
}

// A load given up for the next one: no failure to show.
constexpr int kLoadAborted = -3;

class EnginePage : public QWebEnginePage
{
public:
    EnginePage(QWebEngineProfile* profile, QObject* parent, const QString& token, const BrowserEvents& events)
        : QWebEnginePage(profile, parent), m_token(token), m_events(events)
    {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (m_events.navigationStarting) {
            m_events.navigationStarting();
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override
    {
        if (message.startsWith(m_token) && m_events.documentLoaded) {
            m_events.documentLoaded(message.mid(m_token.size()));
        }
    }

private:
    QString m_token;
    const BrowserEvents& m_events;
};

class WebEngineBrowser : public BrowserEngine
{
public:
    WebEngineBrowser(QWidget* parent, BrowserEvents events) : m_events(std::move(events))
    {
        const QString token = u"pochetto-frame-%1:"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
        m_errorToken = u"pochetto-error-%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
        // Nothing of the user's browsing is kept on disk.
        m_profile = std::make_unique<QWebEngineProfile>();
        QWebEngineScript script;
        script.setName(u"frame-loads"_s);
        script.setSourceCode(frameScript(token));
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setRunsOnSubFrames(true);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        m_profile->scripts()->insert(script);
        if (parent) {
            m_view = new QWebEngineView(parent);
        }
        m_page = new EnginePage(m_profile.get(), m_view, token, m_events);
        if (m_view) {
            m_view->setPage(m_page);
        } else {
            m_ownedPage.reset(m_page);
        }
        // Our own page stands in for the engine's, which speaks English whatever the window does.
        m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        QObject::connect(m_page, &QWebEnginePage::loadingChanged, m_page,
                         [this](const QWebEngineLoadingInfo& info) {
                             if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus ||
                                 !m_events.loadFailed || info.errorCode() == kLoadAborted ||
                                 info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                                 return;
                             }
                             m_events.loadFailed(info.url().toString(), failureOf(info));
                         });
        QObject::connect(m_page, &QWebEnginePage::loadStarted, m_page, [this] { reportHistory(); });
        QObject::connect(m_page, &QWebEnginePage::urlChanged, m_page, [this] { reportHistory(); });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool ok) {
            reportHistory();
            // Our page for an address that could not be had is no page of the site.
            const bool page = ok && !showingErrorPage();
            if (page && m_events.documentLoaded) {
                m_events.documentLoaded(m_page->url().toString());
            }
            if (m_events.pageLoaded) {
                m_events.pageLoaded(page);
            }
        });
        QObject::connect(m_page, &QWebEnginePage::linkHovered, m_page, [this](const QString& link) {
            if (m_events.statusTextChanged) {
                m_events.statusTextChanged(link);
            }
        });
    }

    ~WebEngineBrowser() override
    {
        // The page goes before its profile; the view may have gone with its parent already.
        m_ownedPage.reset();
        delete m_view.data();
    }

    QWidget* view() const override { return m_view; }

    void navigate(const QString& address) override
    {
        const QFileInfo local(address);
        const QUrl url = local.isAbsolute() && local.exists()
                             ? QUrl::fromLocalFile(address)
                             : QUrl::fromUserInput(address, QDir::currentPath());
        m_page->load(url);
    }

    void goBack() override { m_page->triggerAction(QWebEnginePage::Back); }
    void goForward() override { m_page->triggerAction(QWebEnginePage::Forward); }
    QString currentAddress() const override { return m_page->url().toString(); }

    void documentText(std::function<void(const QString&)> done) override
    {
        m_page->toPlainText([done = std::move(done)](const QString& text) { done(text); });
    }

    void documentMarkup(std::function<void(const QString&)> done) override
    {
        m_page->toHtml([done = std::move(done)](const QString& html) { done(html); });
    }

    void showErrorPage(const QString& html, const QString& address) override
    {
        // Marked, so that the page is known again when the history comes back to it.
        m_page->setHtml(html + u"<!-- "_s + m_errorToken + u" -->"_s, QUrl(address));
    }

private:
    bool showingErrorPage() const
    {
        return m_page->history()->currentItem().url().toString(QUrl::FullyEncoded).contains(m_errorToken);
    }

    void reportHistory()
    {
        const bool back = m_page->history()->canGoBack();
        const bool forward = m_page->history()->canGoForward();
        if (m_events.historyChanged) {
            if (back != m_canGoBack) {
                m_events.historyChanged(true, back);
            }
            if (forward != m_canGoForward) {
                m_events.historyChanged(false, forward);
            }
        }
        m_canGoBack = back;
        m_canGoForward = forward;
    }

    BrowserEvents m_events;
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWebEngineView> m_view;
    EnginePage* m_page = nullptr;
    std::unique_ptr<EnginePage> m_ownedPage;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    QString m_errorToken;
};

}  // namespace

}  // namespace pochetto

extern "C" Q_DECL_EXPORT pochetto::BrowserEngine* pochettoCreateBrowserEngine(QWidget* parent,
                                                                              pochetto::BrowserEvents events)
{
    return new pochetto::WebEngineBrowser(parent, std::move(events));
}
