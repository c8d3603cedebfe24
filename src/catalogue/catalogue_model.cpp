#include "catalogue/catalogue_model.h"

namespace pochetto {

CatalogueModel::CatalogueModel(QObject* parent) : QAbstractListModel(parent) {}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : size();
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= size()) {
        return {};
    }
    const CatalogueEntry& e = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return e.text;
    case Qt::DecorationRole:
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

void CatalogueModel::reset(std::vector<CatalogueEntry> entries, QHash<QString, int> rows)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_rows = std::move(rows);
    endResetModel();
}

void CatalogueModel::reindex()
{
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(m_entries.size()));
    std::vector<CatalogueEntry> kept;
    kept.reserve(m_entries.size());
    for (CatalogueEntry& e : m_entries) {
        if (!m_rows.contains(e.key)) {
            m_rows.insert(e.key, static_cast<int>(kept.size()));
            kept.push_back(std::move(e));
        }
    }
    m_entries = std::move(kept);
}

bool CatalogueModel::append(const CatalogueEntry& entry)
{
    if (m_rows.contains(entry.key)) {
        return false;
    }
    beginInsertRows(QModelIndex(), size(), size());
    m_rows.insert(entry.key, size());
    m_entries.push_back(entry);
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
    m_entries.erase(m_entries.begin() + row);
    m_rows.remove(key);
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        if (it.value() > row) {
            --it.value();
        }
    }
    endRemoveRows();
    return true;
}

}  // namespace pochetto
