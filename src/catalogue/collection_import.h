// The import of a film collection kept by another program: each entry becomes a film file, its
// picture the film's front photo in covers/. The window and the command line run this same flow;
// they differ in their Prompts, in how they show the progress and in how much of the summary
// they show.
#pragma once

#include "catalogue/catalogue_transfers.h"
#include "catalogue/collection_reader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace pochetto {

// Past this many entries the import shows its progress.
inline constexpr qsizetype kCollectionProgressFrom = 200;

struct CollectionImportOptions
{
    // Everything is read, checked and counted, but nothing is written.
    bool dryRun = false;
    // Told after each entry once the collection holds more than kCollectionProgressFrom.
    std::function<void(qsizetype done, qsizetype total)> progress = {};
};

struct CollectionImport
{
    enum class Skip { NoTitle, UnsafeTitle, SameTitle, Kept, NotWritten, Unreadable };
    struct Skipped
    {
        QString title;
        Skip why;
        QString detail;  // the system's reason for NotWritten
    };
    // A film imported without its picture, and why.
    struct PictureLeft
    {
        QString title;
        QString why;
    };

    TransferOutcome::Kind kind = TransferOutcome::Failed;
    QString file;          // the collection
    QString refusal;       // why the collection was not read, in the interface language
    QStringList imported;  // film names, in the collection's order
    QStringList written;   // files written, relative to the program folder
    std::vector<Skipped> skipped;
    std::vector<PictureLeft> picturesLeft;
    QStringList unusedColumns;  // of a list: what the import does not take, named to the user
    bool dryRun = false;

    // Every entry imported, or kept at the user's word.
    bool complete() const;
};

// Reads the collection `file` ("" asks for one), asks once about the films already in the
// library (Yes replaces them, No keeps them, Cancel imports nothing), writes the others and
// marks them downloaded in the catalogue lists.
CollectionImport importerCollection(const CatalogueContext& ctx, CatalogueLists& lists, QString file,
                                    const CollectionImportOptions& options = {});

// What the import did, in the interface language: the count imported, then each entry skipped
// and each picture left out, with why; past `maxLines` of those, how many more there are.
QString collectionSummary(const i18n::Traduction& texts, const CollectionImport& result, int maxLines = -1);

// Why a collection could not be read, in the interface language.
QString collectionRefusal(const i18n::Traduction& texts, const Collection& collection);

// A picture of more pixels than this is refused: no cover needs it, and decoding it costs memory
// in proportion.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

// The picture bytes as a JPEG file: a JPEG as it is, any other picture converted. False, with
// why in the interface language, for bytes that are no picture this program reads or one past
// kMaxPicturePixels.
bool pictureAsJpeg(const QByteArray& bytes, QByteArray* jpeg, QString* why, const i18n::Traduction& texts);

}  // namespace pochetto
