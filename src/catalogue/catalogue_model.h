// One catalogue list as a model for a list view: entries in order, each found by its key.
#pragma once

#include "catalogue/catalogue_file.h"

#include <QAbstractListModel>
#include <QIcon>

#include <array>
#include <vector>

namespace pochetto {

class CatalogueModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, IconRole };

    explicit CatalogueModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The pictures of icons 1 and 2, shared by the three lists.
    void setIcons(const std::array<QIcon, 3>* icons);

    // Replaces every entry; a key given twice keeps its first entry.
    void reset(std::vector<CatalogueEntry> entries);
    // The same for entries known to hold each key once, with the row of each key.
    void reset(std::vector<CatalogueEntry> entries, KeyRows rows);
    void clear() { reset({}); }
    // Adds at the end unless the key is there already; false when it was.
    bool append(const CatalogueEntry& entry);
    // False when no entry has that key.
    bool setIcon(const QString& key, int icon);
    bool removeKey(const QString& key);

    int size() const { return static_cast<int>(m_entries.size()); }
    const CatalogueEntry& at(int row) const { return m_entries[static_cast<std::size_t>(row)]; }
    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    // The row of `key`, or -1.
    int rowOf(QStringView key) const { return m_rows.find(key, keyAt()); }

private:
    void reindex();
    EntryKeys keyAt() const { return {m_entries}; }

    std::vector<CatalogueEntry> m_entries;
    KeyRows m_rows;
    const std::array<QIcon, 3>* m_icons = nullptr;
};

}  // namespace pochetto
