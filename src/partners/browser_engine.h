// The seam between the Browser wrapper and the web engine, which lives in a module of its own
// (pochetto_browser) so that the engine's libraries load only when a page first needs them.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pochetto {

// Why a page could not be shown, as far as the user can do something about it.
enum class LoadFailure { Refused, NoSuchSite, TimedOut, Offline, Insecure, Other };

struct BrowserEvents
{
    std::function<void()> navigationStarting;
    // The page or one of its frames has finished loading: that document's own address.
    std::function<void(const QString& address)> documentLoaded;
    // The top-level page has finished loading, or failed to.
    std::function<void(bool ok)> pageLoaded;
    std::function<void(bool back, bool available)> historyChanged;
    std::function<void(const QString& text)> statusTextChanged;
    // The top-level page could not be had at all (a page the server sent, even an error, is
    // shown as sent): its address, and why.
    std::function<void(const QString& address, LoadFailure why)> loadFailed;
};

class BrowserEngine
{
public:
    virtual ~BrowserEngine() = default;

    // The view, a child of the parent given at creation; null for a browser without one.
    virtual QWidget* view() const = 0;
    virtual void navigate(const QString& address) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual QString currentAddress() const = 0;
    // Answered later, on the caller's thread.
    virtual void documentText(std::function<void(const QString&)> done) = 0;
    virtual void documentMarkup(std::function<void(const QString&)> done) = 0;
    // Shows `html` in place of the page that could not be had at `address`, which stays the
    // current address. Coming back to it through the history reports no page loaded.
    virtual void showErrorPage(const QString& html, const QString& address) = 0;
};

// The module's one entry point.
using CreateBrowserEngine = BrowserEngine* (*)(QWidget* parent, BrowserEvents events);
inline constexpr char kCreateBrowserEngine[] = "pochettoCreateBrowserEngine";

}  // namespace pochetto
