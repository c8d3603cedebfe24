// The catalogue file movies.txt: the service's film names, one a line, and the key that ties an
// entry to its film file in movies/.
#pragma once

#include "catalogue/key_rows.h"

#include <QString>

#include <functional>
#include <vector>

namespace pochetto {

namespace i18n {
class Traduction;
}

// Icons of the catalogue lists.
inline constexpr int kIconCatalogueOnly = 1;
inline constexpr int kIconDownloaded = 2;

struct CatalogueEntry
{
    QString key;
    QString text;  // the name as the catalogue shows it
    int icon = kIconCatalogueOnly;
};

// The key of each row of an entry list, as KeyRows asks for it.
struct EntryKeys
{
    const std::vector<CatalogueEntry>& entries;
    QStringView operator()(int row) const { return entries[static_cast<std::size_t>(row)].key; }
};

// The article tag moved to the front, "%2b" as "+", ":" as a blank, then "A" so that no key is a
// bare number: "TITRE (LE)" has the key "LE TITREA".
QString cleCatalogue(const QString& displayedName);
// The film file name a key stands for: the key less its final "A".
QString nomDeCle(const QString& key);

// The film files of movies/ from one listing of the folder, names compared without case, so
// that a catalogue of any size costs one directory read rather than one file test per line.
class FilmFolderIndex
{
public:
    FilmFolderIndex() = default;
    static FilmFolderIndex read(const QString& moviesFolder);

    // Whether movies/NAME.film exists in any case; a name that is no safe file name never does.
    bool contains(QStringView filmName) const;

    // The same question in steps, for callers with many names at hand, each step fetching from
    // memory ahead what the next one reads: `prepare` folds the name into `probe` and fetches its
    // place in the table, `lookAhead` fetches the name found there, `contains` answers.
    struct Probe
    {
        QString folded;
        std::uint32_t hash = 0;
    };
    void prepare(QStringView filmName, Probe& probe) const;
    void lookAhead(const Probe& probe) const;
    bool contains(const Probe& probe) const;

private:
    QStringView nameAt(int row) const
    {
        const auto i = static_cast<std::size_t>(row);
        return QStringView(m_names).mid(m_starts[i], m_starts[i + 1] - m_starts[i]);
    }

    QString m_names;                  // case-folded, without ".film", one after another
    std::vector<qsizetype> m_starts;  // where each name begins, then the end of the last
    KeyRows m_index;                  // over the names
    mutable Probe m_probe;            // spares an allocation per question
};

// The service's catalogue is a few megabytes; a catalogue file past this is refused, not read.
inline constexpr qint64 kMaxCatalogueBytes = qint64(64) << 20;

// Reads the catalogue file: Windows-1252, lines ended by CR LF only, blank lines skipped, the
// first other line a header. Each entry is trimmed and not yet marked downloaded. A line whose key
// an earlier line already gave is skipped: one key, one entry. `rows` gets the row of each key.
// `progress` hears the percentage whenever it changes. A missing file gives no entry; a file that
// is no regular file, is past kMaxCatalogueBytes or cannot be read gives none either, and says why
// in `error` (in the language of `texts` where the reason is the program's own).
std::vector<CatalogueEntry> readCatalogue(const QString& path, KeyRows& rows,
                                          const std::function<void(int)>& progress = {},
                                          QString* error = nullptr, const i18n::Traduction* texts = nullptr);
// Marks downloaded the entries whose film file `films` holds, and only those.
void markDownloaded(std::vector<CatalogueEntry>& entries, const FilmFolderIndex& films);

}  // namespace pochetto
