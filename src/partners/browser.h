// Browser: the embedded web browser that the partner window and the web-links page show, and
// that the capture command runs without a display. The engine loads the first time one is made.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace pochetto {

class BrowserEngine;
namespace i18n {
class Traduction;
}

class Browser : public QObject
{
    Q_OBJECT
public:
    // With a parent, the browser shows its pages in a view that is a child of it; without one,
    // it has no view. Nothing when the engine cannot be loaded (the reason goes to `error`).
    static std::unique_ptr<Browser> create(QWidget* parent, QString* error = nullptr);
    ~Browser() override;

    QWidget* view() const;

    // A local file (an absolute path) or a web address.
    void navigate(const QString& address);
    void goBack();
    void goForward();
    // The address of the top-level page now shown.
    QString currentAddress() const;
    // The document's text as the engine renders it for copying, every line break CR LF.
    QString documentText();
    // The document's markup.
    QString documentMarkup();
    // The same, handed to `done` when it comes, without waiting for it.
    void askMarkup(std::function<void(const QString&)> done);

    // With texts, an address that cannot be had shows a page of ours in their language (why, and
    // a link to try again) in place of the engine's own page.
    void setErrorPageTexts(const i18n::Traduction* texts) { m_errorTexts = texts; }

    // Waits until the top-level page has finished loading; false when it failed or took longer
    // than `timeoutMs`.
    bool waitForPage(int timeoutMs);

    // The environment the engine needs here (running as root, without a display); set before it loads.
    static void prepareEnvironment();

signals:
    void navigationStarting();
    // The page or one of its frames, with that document's own address.
    void documentLoaded(const QString& address);
    void pageLoaded(bool ok);
    void backAvailable(bool available);
    void forwardAvailable(bool available);
    void statusTextChanged(const QString& text);

private:
    Browser() = default;
    QString waitForAnswer(void (BrowserEngine::*ask)(std::function<void(const QString&)>));

    std::unique_ptr<BrowserEngine> m_engine;
    bool m_loading = false;
    bool m_lastLoadOk = false;
    const i18n::Traduction* m_errorTexts = nullptr;
};

}  // namespace pochetto
