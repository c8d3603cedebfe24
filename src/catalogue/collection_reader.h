// Film collections kept by other programs: Tellico (.tc, a ZIP archive or its XML alone), GCstar
// (.gcs), Griffith's XML export and CSV lists with a header row. The reader turns one into plain
// entries and finds their pictures; it writes nothing. Collections come from anywhere, so nothing
// in them is trusted: no DTD or outside entity is ever fetched or expanded, and sizes are capped.
#pragma once

#include "core/film_file.h"
#include "core/film_record.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace pochetto {

namespace i18n {
class Traduction;
}

// Collections past these are refused whole rather than read in part.
inline constexpr qint64 kMaxCollectionBytes = qint64(64) << 20;
inline constexpr int kMaxCollectionEntries = 50000;
// A value longer than this is cut: the film reader refuses film files past 1 MiB.
inline constexpr qsizetype kMaxCollectionValue = kMaxFilmValueChars;

// One entry: the film's text fields (no photo path yet) and its picture as the collection names
// it: an image id of a Tellico file, or a path relative to the collection; "" for none.
struct CollectionEntry
{
    FilmRecord film;
    QString picture;
};

struct Collection
{
    enum class Format { Tellico, GCstar, Griffith, Csv };
    enum class Problem {
        None,
        Unreadable,      // `detail` has the system's reason
        NotACollection,  // no format this program reads, or a CSV without a title column
        OtherKind,       // books, music...: `detail` names the kind as the file does
        Damaged,         // malformed XML or archive: `line` where the XML broke, 0 for an archive
        TooLarge,        // past `limit` bytes
        TooManyEntries   // past kMaxCollectionEntries
    };

    Format format = Format::Csv;
    Problem problem = Problem::None;
    QString detail;
    qint64 line = 0;
    qint64 limit = 0;
    std::vector<CollectionEntry> entries;
    std::vector<qint64> unreadable;  // where each entry that gave nothing starts (line)
    QStringList unusedColumns;       // a list's columns the import has no place for, as headed

    bool ok() const { return problem == Problem::None; }
};

// Where a collection's pictures come from: pictures embedded in a Tellico file, the members of a
// Tellico archive, and files beside the collection.
class CollectionPictures
{
public:
    CollectionPictures();
    ~CollectionPictures();
    CollectionPictures(CollectionPictures&&) noexcept;
    CollectionPictures& operator=(CollectionPictures&&) noexcept;

    enum class Fault { None, Missing, OnTheWeb, TooLarge, Unreadable, Outside };
    struct Found
    {
        QByteArray bytes;
        Fault fault = Fault::None;
        QString why;  // the system's reason for Unreadable; the file for Outside
    };
    // The bytes of the picture `reference` of an entry, at most `maxBytes`. A file outside the
    // collection's folder and below (an absolute path, "../", a file: address, a link leading
    // out) is read only when `outsideAllowed`: a collection from anywhere names any file.
    Found find(const QString& reference, qint64 maxBytes, bool outsideAllowed = false) const;
    // The file `reference` names when it is one outside the collection's folder; "" otherwise.
    QString outsideFile(const QString& reference) const;

private:
    friend class CollectionLoader;
    struct Archive;
    // The file `reference` names on disk: "" when it is embedded, in the archive, on the web or
    // missing.
    QString fileOf(const QString& reference) const;
    bool isInsideFolder(const QString& path) const;
    QString m_folder;                       // the collection's folder, with a trailing "/"; "" = none
    QHash<QString, QByteArray> m_embedded;  // Tellico image id -> bytes
    std::unique_ptr<Archive> m_archive;
};

struct LoadedCollection
{
    Collection collection;
    CollectionPictures pictures;
};

// Reads the collection file `path`: a regular file of at most kMaxCollectionBytes, or a ZIP
// archive holding tellico.xml. The format is told from the content, not from the file's name.
// Reasons of the program's own (not a regular file) are in the language of `texts`, when given.
LoadedCollection loadCollection(const QString& path, const i18n::Traduction* texts = nullptr);
// The same from bytes already read; pictures relative to a file come from `folder` ("" = none).
LoadedCollection loadCollectionBytes(const QByteArray& bytes, const QString& folder);

// The reader proper, on the text of one collection (not an archive).
Collection readCollection(const QByteArray& bytes);

}  // namespace pochetto
