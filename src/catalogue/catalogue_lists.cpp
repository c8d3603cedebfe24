/*
 * Holds the three catalogue list models and the page state that surrounds them. ChargerMovieCovers
 * fills the complete and downloaded lists from the catalogue file and one listing of movies/.
 * rechercher fills the results from an upper-case copy of a list's texts; that copy is cached per
 * list and marked stale by the model's reset, insert and remove signals. The selected row of each
 * list lives here, follows rows as they are removed, and is announced through selectionChanged.
 * prepareMenu must run before a menu opens, so that choixTag and telecTag carry its list and
 * entry. afterMenu and step then keep the downloaded list's selection and the cover arrows in
 * step.
 */
#include "catalogue/catalogue_lists.h"

#include "core/app_folders.h"
#include "core/text_util.h"

#include <algorithm>
#include <future>
#include <system_error>

namespace pochetto {

CatalogueLists::CatalogueLists(QObject* parent) : QObject(parent)
{
    for (auto& model : m_lists) {
        // The models are children of this object, so Qt deletes them with it.
        model = new CatalogueModel(this);
    }
    // Rows move when entries come and go; the remembered selections follow them.
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const int which = static_cast<int>(i);
        // Only the complete and downloaded lists have a search cache, since only they are ever
        // searched.
        if (i < m_searchTexts.size()) {
            // A change only marks the cache stale. It is rebuilt at the next search, not on every
            // change.
            const auto stale = [this, i] { m_searchTexts[i].valid = false; };
            connect(m_lists[i], &QAbstractItemModel::modelReset, this, stale);
            connect(m_lists[i], &QAbstractItemModel::rowsInserted, this, stale);
            connect(m_lists[i], &QAbstractItemModel::rowsRemoved, this, stale);
        }
        // A reset clears the selection, because row numbers no longer name the same entries.
        connect(m_lists[i], &QAbstractItemModel::modelReset, this, [this, which] { select(which, -1); });
        connect(m_lists[i], &QAbstractItemModel::rowsRemoved, this,
                [this, which](const QModelIndex&, int first, int last) {
                    // If the selected row was removed, the selection clears. If it lay after the
                    // removed block, it moves up by the block's size: row 7 with rows 2 to 3
                    // removed becomes row 5. A row before the block keeps its number.
                    const int row = selected(which);
                    if (row >= first && row <= last) {
                        select(which, -1);
                    } else if (row > last) {
                        select(which, row - (last - first + 1));
                    }
                });
    }
}

QString CatalogueLists::ChargerMovieCovers(const AppFolders& folders,
                                           const std::function<void(int)>& progress,
                                           const i18n::Traduction* texts)
{
    // movies/ is listed on a thread of its own while the catalogue file is read: a large folder
    // takes about as long to list as the file to read, and neither needs the other until the
    // downloaded films are marked.
    std::future<FilmFolderIndex> listing;
    try {
        // std::async throws std::system_error when no thread can be started. listing then stays
        // invalid, and the folder is read on this thread below.
        listing = std::async(std::launch::async, &FilmFolderIndex::read, folders.moviesFolder());
    } catch (const std::system_error&) {
        // No thread to be had: listed after the file instead.
    }
    KeyRows rows;
    QString unread;
    std::vector<CatalogueEntry> complete =
        readCatalogue(folders.catalogueList(), rows, progress, &unread, texts);
    // listing.get() waits for the folder thread to finish. An exception thrown inside read would
    // come out here.
    markDownloaded(complete, listing.valid() ? listing.get() : FilmFolderIndex::read(folders.moviesFolder()));
    std::vector<CatalogueEntry> downloaded;
    // The downloaded list is a copy of the marked entries, kept in catalogue order.
    for (const CatalogueEntry& e : complete) {
        if (e.icon == kIconDownloaded) {
            downloaded.push_back(e);
        }
    }
    // The complete list takes the table built while reading, since its rows already match the
    // entries' positions. The downloaded list builds its own table through reindex.
    list(Complete).reset(std::move(complete), std::move(rows));
    list(Downloaded).reset(std::move(downloaded));
    return unread;
}

namespace {

// Upper case as QString::toUpper has it, "ß" to "SS" included, without a string per letter.
void appendUpper(QString& out, QStringView text)
{
    for (const QChar c : text) {
        // a–z rise by 32. 'ß' goes through a one-letter QString so that it becomes 'SS', which
        // makes the text one character longer. Other letters map one to one through
        // QChar::toUpper.
        if (c.unicode() < 0x80) {
            out += c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
        } else if (c == u'ß' || c.isSurrogate()) {
            out += QStringView(&c, 1).toString().toUpper();
        } else {
            out += c.toUpper();
        }
    }
}

}  // namespace

CatalogueLists::Empty CatalogueLists::emptiness(int shown, bool catalogueFileExists) const
{
    // A list with rows is never empty, whatever state the catalogue is in.
    if (list(shown).size() > 0) {
        return Empty::No;
    }
    // With no complete list, every shown list reports the catalogue's state. A file that is
    // present but gave no entry yields NoFilmInCatalogue.
    if (list(Complete).size() == 0) {
        return catalogueFileExists ? Empty::NoFilmInCatalogue : Empty::NoCatalogue;
    }
    // The complete list cannot reach this point, since it has entries. So the shown list is either
    // the results or the downloaded list.
    return shown == Results ? Empty::NothingFound : Empty::NothingDownloaded;
}

bool correspondRecherche(const QString& text, const QString& upperNeedle)
{
    // The text is upper-cased here and the search is case-sensitive, so upperNeedle must already
    // be upper case in the same way.
    QString upper;
    appendUpper(upper, text);
    return upper.contains(upperNeedle);
}

const CatalogueLists::SearchText& CatalogueLists::searchText(int which)
{
    // which must be Complete or Downloaded, since m_searchTexts has only two slots.
    SearchText& cache = m_searchTexts[static_cast<std::size_t>(which)];
    if (!cache.valid) {
        const CatalogueModel& model = list(which);
        cache.text.clear();
        cache.starts.clear();
        cache.starts.reserve(static_cast<std::size_t>(model.size()) + 1);
        for (const CatalogueEntry& e : model.entries()) {
            // Each entry starts at its offset and ends with a NUL. 'AB' and 'C' give 'AB\0C\0'
            // with starts 0, 3 and 5.
            cache.starts.push_back(cache.text.size());
            appendUpper(cache.text, e.text);
            // No search text holds a NUL, so no match runs from one entry into the next.
            cache.text += QChar(0);
        }
        cache.starts.push_back(cache.text.size());
        cache.valid = true;
    }
    return cache;
}

void CatalogueLists::rechercher(const QString& text, bool inDownloaded,
                                const std::function<void(int)>& progress)
{
    const int which = inDownloaded ? Downloaded : Complete;
    const CatalogueModel& searched = list(which);
    QString needle;
    // The needle is trimmed and upper-cased the same way as the texts. NULs are removed because
    // they separate the entries in the search text.
    appendUpper(needle, trimSpaces(text));
    needle.remove(QChar(0));
    std::vector<CatalogueEntry> found;
    const int n = searched.size();
    if (needle.isEmpty()) {
        // An empty needle copies every entry, with no progress step before the final 100.
        found = searched.entries();
    } else {
        const SearchText& all = searchText(which);
        int shown = -1;
        qsizetype from = 0;
        std::size_t k = 0;
        while ((from = all.text.indexOf(needle, from)) >= 0) {
            // The entry holding the match, then on past its end.
            k = static_cast<std::size_t>(std::upper_bound(all.starts.begin() + static_cast<std::ptrdiff_t>(k),
                                                          all.starts.end(), from) -
                                         all.starts.begin()) -
                1;
            found.push_back(searched.at(static_cast<int>(k)));
            // The search resumes at the next entry, so an entry holding the needle twice is listed
            // once.
            from = all.starts[k + 1];
            if (progress) {
                // The percentage is the share of entries passed: a match in entry 50 of 200
                // reports 25. n is never 0 here, because a match was found.
                const int percent = static_cast<int>(qint64(k + 1) * 100 / n);
                if (percent != shown) {
                    shown = percent;
                    progress(percent);
                }
            }
        }
    }
    if (progress) {
        progress(100);
    }
    // The results are copies, and reset keeps one entry per key.
    list(Results).reset(std::move(found));
}

const CatalogueEntry* CatalogueLists::selectedEntry(int which) const
{
    const int row = selected(which);
    // Returns null for -1 and for any row outside the list.
    return row >= 0 && row < list(which).size() ? &list(which).at(row) : nullptr;
}

void CatalogueLists::select(int which, int row)
{
    // Any row outside -1 to size-1 becomes -1. The signal fires only when the row really changes,
    // so selecting the same row twice emits once.
    if (row < -1 || row >= list(which).size()) {
        row = -1;
    }
    int& current = m_selected[static_cast<std::size_t>(which)];
    if (current != row) {
        current = row;
        emit selectionChanged(which, row);
    }
}

void CatalogueLists::prepareMenu(int which)
{
    m_choixTag = which;
    const CatalogueEntry* e = selectedEntry(which);
    // The text is empty when nothing is selected.
    m_telecTag = e ? e->text : QString();
}

std::optional<Arrows> CatalogueLists::afterMenu(int which)
{
    if (which == Downloaded) {
        // Opened on the downloaded list itself: its selection is the film shown.
        return selected(Downloaded) >= 0 ? std::optional(arrowsAt(selected(Downloaded))) : std::nullopt;
    }
    const CatalogueEntry* e = selectedEntry(which);
    if (!e || e->icon != kIconDownloaded) {
        return std::nullopt;
    }
    // The film is found by key, because its row in the downloaded list differs from its row in the
    // complete or results list.
    const int row = list(Downloaded).rowOf(e->key);
    if (row < 0) {
        return std::nullopt;
    }
    select(Downloaded, row);
    return arrowsAt(row);
}

Arrows CatalogueLists::arrowsAt(int row) const
{
    const int n = list(Downloaded).size();
    // i is the one-based position. With 5 films, row 0 gives next only and row 4 gives previous
    // only; a single film gives neither. Row -1 gives i = 0: no previous, and next whenever n > 1.
    const int i = row + 1;
    return {i > 1 && n > 1, i < n && n > 1};
}

std::optional<QString> CatalogueLists::step(bool next)
{
    const int row = selected(Downloaded) + (next ? 1 : -1);
    // No step is taken without a current selection, or past either end of the list.
    if (selected(Downloaded) < 0 || row < 0 || row >= list(Downloaded).size()) {
        return std::nullopt;
    }
    select(Downloaded, row);
    // The menu tag now points at the downloaded list, so the film-menu actions that follow act on
    // this selection.
    m_choixTag = Downloaded;
    return list(Downloaded).at(row).text;
}

void CatalogueLists::marquerTelecharge(const CatalogueEntry& entry, bool addToDownloaded)
{
    list(Complete).setIcon(entry.key, kIconDownloaded);
    list(Results).setIcon(entry.key, kIconDownloaded);
    // setIcon answers false when the downloaded list lacks the key, and only then is the entry
    // appended, already marked. On the other two lists, an absent key just leaves them unchanged.
    if (addToDownloaded && !list(Downloaded).setIcon(entry.key, kIconDownloaded)) {
        list(Downloaded).append({entry.key, entry.text, kIconDownloaded});
    }
}

void CatalogueLists::retirer(const QString& key)
{
    for (CatalogueModel* model : m_lists) {
        // removeKey does nothing on a list without the key. Each removal triggers the selection
        // and cache updates connected in the constructor.
        model->removeKey(key);
    }
}

}  // namespace pochetto
