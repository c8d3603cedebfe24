// The names in one folder, looked up without regard to case. A folder is listed once per
// operation and the index is then kept up to date by whoever writes into it, so that a lookup
// costs the same in a folder of three files and in one of twenty thousand.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pochetto {

// The names in `folder` other than folders, in no particular order; empty for a missing folder,
// nothing (and the reason) when it cannot be read. `Entries::Files` leaves out FIFOs, devices
// and sockets too, which a lookup finds (so that opening them can be refused by name).
enum class Entries { Files, AllButFolders };
std::optional<QStringList> listFolderFiles(const QString& folder, Entries entries, QString* error = nullptr);
// The same names as the file system holds them, one at a time: a single lookup in a large folder
// then decodes only the names that may match. False (and the reason) when the folder cannot be read.
bool visitFolder(const QString& folder, Entries entries, const std::function<void(QByteArrayView)>& visit,
                 QString* error = nullptr);

// Something other than a folder is there (links followed): a file, a FIFO, a device.
bool isEntry(const QString& path);

class FolderIndex
{
public:
    // `folder` ends with a separator.
    explicit FolderIndex(QString folder);

    const QString& folder() const { return m_folder; }
    // The entry `name` in the folder whatever its case, a folder excepted: `name` itself when it
    // exists, else the first in name order of those that match; "" when none. What the listing
    // and add() told is all it knows: a lookup does not look at the disk.
    QString find(const QString& name) const;
    // A file just created under `name`.
    void add(const QString& name);

private:
    static size_t keyOf(const QString& name);
    void remember(QHash<QString, QString>& names, const QString& name) const;

    QString m_folder;
    // Only hashes of the names are kept, as they are and case-folded: an archive of a hundred
    // thousand new files then costs a few bytes a file. The names themselves are listed again the
    // first time a lookup needs one (a file that differs from the one asked for only in case).
    QSet<size_t> m_exact;
    QSet<size_t> m_keys;
    mutable std::optional<QHash<QString, QString>> m_names;  // case-folded -> first in name order
};

}  // namespace pochetto
