#include "partners/film_page_watch.h"

#include "partners/browser.h"

namespace pochetto {

FilmPageWatch::FilmPageWatch(Browser& browser, const SettingsStore& store, QObject* parent)
    : QObject(parent), m_browser(&browser), m_store(store)
{
    connect(&browser, &Browser::navigationStarting, this, [this] {
        ++m_pageCount;
        emit withdrawn();
    });
    connect(&browser, &Browser::documentLoaded, this, &FilmPageWatch::onDocumentLoaded);
}

void FilmPageWatch::onDocumentLoaded(const QString& address)
{
    if (const std::optional<FilmPage> partner = recogniseFilmPage(address, m_store)) {
        emit offered(*partner);
        return;
    }
    emit withdrawn();
    const QString top = m_browser->currentAddress();
    if (address != top) {
        return;  // a frame: only the page itself describes its film
    }
    // The answer comes later, and counts only while the page it was asked for is still shown.
    QPointer<FilmPageWatch> self(this);
    const quint64 asked = m_pageCount;
    m_browser->askMarkup([self, asked, top](const QString& markup) {
        // An engine going away answers what it still owes with nothing: there is no page to read.
        if (markup.isEmpty() || !self || self->m_pageCount != asked || !self->m_browser ||
            self->m_browser->currentAddress() != top) {
            return;
        }
        if (const std::optional<FilmPage> film = recogniseFilmData(markup, top)) {
            emit self->offered(*film);
        } else {
            emit self->noFilm();
        }
    });
}

}  // namespace pochetto
