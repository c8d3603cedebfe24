// The catalogue's three lists: the complete catalogue, the films already downloaded and the
// results of the last search, with what the page remembers between clicks (the selected entry
// of each list, the list a pop-up menu was opened on) and the state of the cover arrows.
#pragma once

#include "catalogue/catalogue_model.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

namespace pochetto {

class AppFolders;
namespace i18n {
class Traduction;
}

// Which of the cover arrows show: previous and next film of the downloaded list.
struct Arrows
{
    bool previous = false;
    bool next = false;
    bool operator==(const Arrows&) const = default;
};

class CatalogueLists : public QObject
{
    Q_OBJECT
public:
    enum List { Complete = 0, Downloaded = 1, Results = 2 };

    explicit CatalogueLists(QObject* parent = nullptr);

    CatalogueModel& list(int which) { return *m_lists[static_cast<std::size_t>(which)]; }
    const CatalogueModel& list(int which) const { return *m_lists[static_cast<std::size_t>(which)]; }

    // ChargerMovieCovers: the complete and downloaded lists afresh from movies.txt, with one
    // listing of movies/. The search results stay as they are. A catalogue file that cannot be
    // read leaves both lists empty, and the reason is returned ("" when it was read or is missing),
    // in the language of `texts` where the reason is the program's own.
    QString ChargerMovieCovers(const AppFolders& folders, const std::function<void(int)>& progress = {},
                               const i18n::Traduction* texts = nullptr);

    // Fills the results with the entries of the complete (or downloaded) list whose text holds
    // `text`, trimmed, without regard to case; an empty text matches every entry.
    void rechercher(const QString& text, bool inDownloaded, const std::function<void(int)>& progress = {});

    // The selected row of a list, -1 for none.
    int selected(int which) const { return m_selected[static_cast<std::size_t>(which)]; }
    const CatalogueEntry* selectedEntry(int which) const;
    void select(int which, int row);

    // What the pop-up menus carry: the list they were opened on, and the selected entry's text.
    int choixTag() const { return m_choixTag; }
    const QString& telecTag() const { return m_telecTag; }
    // Before a menu opens on `which`: remembers the list and its selected entry's text.
    void prepareMenu(int which);

    // After a menu of list `which` closed: when its selected entry is downloaded, the same film is
    // selected in the downloaded list and the arrows follow its place there. Nothing when the
    // arrows stay as they were.
    std::optional<Arrows> afterMenu(int which);
    // The arrows for row `row` of the downloaded list.
    Arrows arrowsAt(int row) const;
    // Selects the previous or next film of the downloaded list and returns its text; nothing
    // when there is none that way.
    std::optional<QString> step(bool next);

    // A film now in movies/: marked downloaded wherever the catalogue shows it, and added to the
    // downloaded list when `addToDownloaded`.
    void marquerTelecharge(const CatalogueEntry& entry, bool addToDownloaded = true);
    // A film gone: its entry leaves the three lists.
    void retirer(const QString& key);

    // Why list `shown` has nothing to show, so the page can say what to do: no catalogue file
    // yet, a catalogue without films, no film downloaded yet, or a search that found nothing.
    // The downloaded list and the results of a catalogue without films say what the complete
    // list says: nothing can be downloaded or found before there is a catalogue.
    enum class Empty { No, NoCatalogue, NoFilmInCatalogue, NothingDownloaded, NothingFound };
    Empty emptiness(int shown, bool catalogueFileExists) const;

signals:
    void selectionChanged(int which, int row);

private:
    // The texts of a list in upper case, end to end, so that a search is one pass over one string.
    struct SearchText
    {
        bool valid = false;
        QString text;
        std::vector<qsizetype> starts;  // where each entry begins; one more for the end
    };
    const SearchText& searchText(int which);

    std::array<CatalogueModel*, 3> m_lists{};
    std::array<SearchText, 2> m_searchTexts;
    std::array<int, 3> m_selected{-1, -1, -1};
    int m_choixTag = 0;
    QString m_telecTag;
};

// Whether a catalogue name holds the search text, compared in upper case.
bool correspondRecherche(const QString& text, const QString& upperNeedle);

}  // namespace pochetto
