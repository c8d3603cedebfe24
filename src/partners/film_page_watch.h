// Watches what a browser shows for film pages that can be captured: a partner's by its address
// (the page or one of its frames), any other page by the film its markup describes. The partner
// window and the web links page show their capture button by it.
#pragma once

#include "partners/partner_capture.h"

#include <QObject>
#include <QPointer>

namespace pochetto {

class Browser;
class SettingsStore;

class FilmPageWatch : public QObject
{
    Q_OBJECT
public:
    FilmPageWatch(Browser& browser, const SettingsStore& store, QObject* parent);

signals:
    // The document just loaded is a film page: its capture can be offered.
    void offered(const FilmPage& page);
    // A navigation began, or a document loaded that is no partner's film page; the page itself
    // may still prove to be a film page by its markup.
    void withdrawn();
    // The page's markup describes no film either.
    void noFilm();

private:
    void onDocumentLoaded(const QString& address);

    QPointer<Browser> m_browser;
    const SettingsStore& m_store;
    // Counts the pages begun: a page's markup that comes after the next one began is not read.
    quint64 m_pageCount = 0;
};

}  // namespace pochetto
