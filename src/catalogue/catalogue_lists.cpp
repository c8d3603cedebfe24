#include "catalogue/catalogue_lists.h"

#include "core/app_folders.h"
#include "core/text_util.h"

namespace pochetto {

CatalogueLists::CatalogueLists(QObject* parent) : QObject(parent)
{
    for (auto& model : m_lists) {
        model = new CatalogueModel(this);
    }
    // Rows move when entries come and go; the remembered selections follow them.
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const int which = static_cast<int>(i);
        connect(m_lists[i], &QAbstractItemModel::modelReset, this, [this, which] { select(which, -1); });
        connect(m_lists[i], &QAbstractItemModel::rowsRemoved, this,
                [this, which](const QModelIndex&, int first, int last) {
                    const int row = selected(which);
                    if (row >= first && row <= last) {
                        select(which, -1);
                    } else if (row > last) {
                        select(which, row - (last - first + 1));
                    }
                });
    }
}

void CatalogueLists::ChargerMovieCovers(const AppFolders& folders, const std::function<void(int)>& progress)
{
    QHash<QString, int> rows;
    std::vector<CatalogueEntry> complete =
        readCatalogue(folders.catalogueList(), FilmFolderIndex::read(folders.moviesFolder()), rows, progress);
    std::vector<CatalogueEntry> downloaded;
    for (const CatalogueEntry& e : complete) {
        if (e.icon == kIconDownloaded) {
            downloaded.push_back(e);
        }
    }
    list(Complete).reset(std::move(complete), std::move(rows));
    list(Downloaded).reset(std::move(downloaded));
}

bool correspondRecherche(const QString& text, const QString& upperNeedle)
{
    if (text.contains(upperNeedle, Qt::CaseInsensitive)) {
        return true;
    }
    // Case folding matches letter for letter; upper case turns "ß" into "SS", which a
    // letter-for-letter comparison cannot see.
    return text.contains(u'ß') && text.toUpper().contains(upperNeedle);
}

void CatalogueLists::rechercher(const QString& text, bool inDownloaded,
                                const std::function<void(int)>& progress)
{
    const CatalogueModel& searched = list(inDownloaded ? Downloaded : Complete);
    const QString needle = trimSpaces(text).toUpper();
    std::vector<CatalogueEntry> found;
    const int n = searched.size();
    int shown = -1;
    for (int k = 0; k < n; ++k) {
        const CatalogueEntry& e = searched.at(k);
        if (needle.isEmpty() || correspondRecherche(e.text, needle)) {
            found.push_back(e);
        }
        if (progress) {
            const int percent = static_cast<int>(qint64(k + 1) * 100 / n);
            if (percent != shown) {
                shown = percent;
                progress(percent);
            }
        }
    }
    list(Results).reset(std::move(found));
}

const CatalogueEntry* CatalogueLists::selectedEntry(int which) const
{
    const int row = selected(which);
    return row >= 0 && row < list(which).size() ? &list(which).at(row) : nullptr;
}

void CatalogueLists::select(int which, int row)
{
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
    const int i = row + 1;
    return {i > 1 && n > 1, i < n && n > 1};
}

std::optional<QString> CatalogueLists::step(bool next)
{
    const int row = selected(Downloaded) + (next ? 1 : -1);
    if (selected(Downloaded) < 0 || row < 0 || row >= list(Downloaded).size()) {
        return std::nullopt;
    }
    select(Downloaded, row);
    m_choixTag = Downloaded;
    return list(Downloaded).at(row).text;
}

void CatalogueLists::marquerTelecharge(const CatalogueEntry& entry, bool addToDownloaded)
{
    list(Complete).setIcon(entry.key, kIconDownloaded);
    list(Results).setIcon(entry.key, kIconDownloaded);
    if (addToDownloaded && !list(Downloaded).setIcon(entry.key, kIconDownloaded)) {
        list(Downloaded).append({entry.key, entry.text, kIconDownloaded});
    }
}

void CatalogueLists::retirer(const QString& key)
{
    for (CatalogueModel* model : m_lists) {
        model->removeKey(key);
    }
}

}  // namespace pochetto
