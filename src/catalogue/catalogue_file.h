// The catalogue file movies.txt: the service's film names, one a line, and the key that ties an
// entry to its film file in movies/.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace pochetto {

// Icons of the catalogue lists.
inline constexpr int kIconCatalogueOnly = 1;
inline constexpr int kIconDownloaded = 2;

struct CatalogueEntry
{
    QString key;
    QString text;  // the name as the catalogue shows it
    int icon = kIconCatalogueOnly;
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

private:
    QSet<QString> m_names;     // case-folded, without ".film"
    mutable QString m_lookup;  // spares an allocation per question
};

// Reads the catalogue file: Windows-1252, lines ended by CR LF only, blank lines skipped, the
// first other line a header. Each entry is trimmed and marked downloaded from `films`. A line
// whose key an earlier line already gave is skipped: one key, one entry. `progress` hears the
// percentage whenever it changes. A missing file gives no entry.
std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films,
                                          const std::function<void(int)>& progress = {});
// The same, with the row of each key.
std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films,
                                          QHash<QString, int>& rows,
                                          const std::function<void(int)>& progress);

}  // namespace pochetto
