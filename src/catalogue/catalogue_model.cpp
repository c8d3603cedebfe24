/*
 * Holds one catalogue list as a Qt list model: a vector of entries, plus a KeyRows table that maps
 * each key to its row. Every change is wrapped in the model's reset, insert, remove or dataChanged
 * signals, so views and CatalogueLists follow it. The table must always match the vector's
 * positions. That is why reset without a table, and removeKey, rebuild it with reindex. The icon
 * pictures live in an array owned elsewhere and are only pointed to.
 */
#include "catalogue/catalogue_model.h"

namespace pochetto {

CatalogueModel::CatalogueModel(QObject* parent) : QAbstractListModel(parent) {}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would be a child level, and this flat list has none.
    return parent.isValid() ? 0 : size();
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    // Rows out of range give an empty value.
    if (!index.isValid() || index.row() >= size()) {
        return {};
    }
    const CatalogueEntry& e = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return e.text;
    case Qt::DecorationRole:
        // Icon 0, an icon past the array, or no array at all gives no picture.
        if (m_icons && e.icon >= 0 && e.icon < static_cast<int>(m_icons->size())) {
            return (*m_icons)[static_cast<std::size_t>(e.icon)];
        }
        return {};
    case KeyRole:
        return e.key;
    case IconRole:
        return e.icon;
    default:
        return {};
    }
}

void CatalogueModel::setIcons(const std::array<QIcon, 3>* icons)
{
    m_icons = icons;
    // Announces only the decoration of the rows, and nothing when the list is empty, since
    // index(size() - 1) would then be index(-1).
    if (!m_entries.empty()) {
        emit dataChanged(index(0), index(size() - 1), {Qt::DecorationRole});
    }
}

void CatalogueModel::reset(std::vector<CatalogueEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    reindex();
    endResetModel();
}

void CatalogueModel::reset(std::vector<CatalogueEntry> entries, KeyRows rows)
{
    beginResetModel();
    m_entries = std::move(entries);
    // The given table is taken as it is. It must map each key to its entry's position, as
    // catalogueEntries builds it.
    m_rows = std::move(rows);
    endResetModel();
}

void CatalogueModel::reindex()
{
    // Entries move down over the ones whose key came earlier; the table reads the kept ones only.
    m_rows.clear();
    m_rows.reserve(m_entries.size());
    // Keys A, B, A, C keep A, B, C at rows 0, 1, 2. The second A is dropped, and C moves from 3 to
    // 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int row = static_cast<int>(kept);
        if (m_rows.insert(m_entries[i].key, row, keyAt()) == row) {
            if (kept != i) {
                m_entries[kept] = std::move(m_entries[i]);
            }
            ++kept;
        }
    }
    m_entries.resize(kept);
}

bool CatalogueModel::append(const CatalogueEntry& entry)
{
    if (rowOf(entry.key) >= 0) {
        return false;
    }
    beginInsertRows(QModelIndex(), size(), size());
    m_entries.push_back(entry);
    // The entry is pushed before insert, because the table reads keys back by row through
    // m_entries.
    m_rows.insert(entry.key, size() - 1, keyAt());
    endInsertRows();
    return true;
}

bool CatalogueModel::setIcon(const QString& key, int icon)
{
    const int row = rowOf(key);
    if (row < 0) {
        return false;
    }
    m_entries[static_cast<std::size_t>(row)].icon = icon;
    // Only the two roles that depend on the icon are announced.
    emit dataChanged(index(row), index(row), {Qt::DecorationRole, IconRole});
    return true;
}

bool CatalogueModel::removeKey(const QString& key)
{
    const int row = rowOf(key);
    if (row < 0) {
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row);
    // The rebuild runs between begin and end, so views see a single removal.
    m_entries.erase(m_entries.begin() + row);
    // Every later row moved up: the table is built again, as costly as renumbering it.
    reindex();
    endRemoveRows();
    return true;
}

}  // namespace pochetto
