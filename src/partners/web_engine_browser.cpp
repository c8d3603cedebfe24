// The web engine behind BrowserEngine: Qt WebEngine, built as the module pochetto_browser.
#include "partners/browser_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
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
        QObject::connect(m_page, &QWebEnginePage::loadStarted, m_page, [this] { reportHistory(); });
        QObject::connect(m_page, &QWebEnginePage::urlChanged, m_page, [this] { reportHistory(); });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool ok) {
            reportHistory();
            if (ok && m_events.documentLoaded) {
                m_events.documentLoaded(m_page->url().toString());
            }
            if (m_events.pageLoaded) {
                m_events.pageLoaded(ok);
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

private:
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
};

}  // namespace

}  // namespace pochetto

extern "C" Q_DECL_EXPORT pochetto::BrowserEngine* pochettoCreateBrowserEngine(QWidget* parent,
                                                                              pochetto::BrowserEvents events)
{
    return new pochetto::WebEngineBrowser(parent, std::move(events));
}
