/*
 * Reads a collection file chosen by the user or given, and writes one film file into movies/ and
 * one JPEG cover into covers/ for each entry it can use, marking each such film downloaded in the
 * lists. importerCollection first sorts the entries into a plan, leaving out empty, unsafe and
 * repeated titles, then asks once about films already there and once about pictures outside the
 * collection's folder, and only then writes. Pictures pass through pictureAsJpeg and a cache keyed
 * by their reference. A trial run takes the same path and asks the same questions but writes
 * nothing. collectionRefusal and collectionSummary turn the outcome into text for the user.
 */
#include "catalogue/collection_import.h"

#include "catalogue/catalogue_lists.h"
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/folder_index.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/text_util.h"
#include "core/writer_lock.h"
#include "cover/cover_pictures.h"
#include "i18n/traduction.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>

namespace pochetto {

using namespace Qt::StringLiterals;
using i18n::Extra;

namespace {

// A converted picture keeps at most this side: more than a printed cover ever uses.
constexpr int kConvertedMaxSide = 6000;
// How many of the films already there the question names.
constexpr int kNamedInQuestion = 5;

// One entry that passed the title checks, with the name its files will carry.
struct Planned
{
    // Points into the loaded collection's entries, so the plan is only valid while that collection
    // lives.
    const CollectionEntry* entry;
    QString name;
    // Found in the movies/ index under NAME.film; when set, this is the path that is rewritten.
    QString existing;  // the film file already there, "" when none
};

QString skipReason(const i18n::Traduction& texts, const CollectionImport::Skipped& skipped)
{
    switch (skipped.why) {
    case CollectionImport::Skip::NoTitle:
        return texts.extra(Extra::SkipNoTitle);
    case CollectionImport::Skip::UnsafeTitle:
        return texts.extra(Extra::SkipUnsafeTitle);
    case CollectionImport::Skip::SameTitle:
        return texts.extra(Extra::SkipSameTitle);
    case CollectionImport::Skip::Kept:
        return texts.extra(Extra::SkipKept);
    case CollectionImport::Skip::Unreadable:
        return texts.extra(Extra::SkipUnreadable);
    case CollectionImport::Skip::NotWritten:
        break;
    }
    // NotWritten is the only reason that carries a detail, the write error.
    return texts.extra(Extra::SkipNotWritten).arg(skipped.detail);
}

QString pictureReason(const i18n::Traduction& texts, const CollectionPictures::Found& found)
{
    using Fault = CollectionPictures::Fault;
    switch (found.fault) {
    case Fault::Missing:
        return texts.extra(Extra::PictureMissing);
    case Fault::OnTheWeb:
        return texts.extra(Extra::PictureOnWeb);
    case Fault::TooLarge:
        // The shift turns bytes into MiB, so a limit of 8388608 bytes is shown as 8.
        return texts.extra(Extra::LargerThanMiB).arg(ZipExtractor::MaxMemberBytes >> 20);
    case Fault::Outside:
        return texts.extra(Extra::PictureOutside).arg(QDir::toNativeSeparators(found.why));
    case Fault::Unreadable:
    case Fault::None:
        break;
    }
    // For Unreadable, `why` already holds the reader's own message and is shown as it is.
    return found.why;
}

// A cover file name for `name` that no picture in covers/ has yet: NAME.JPG, else NAME (2).JPG...
QString freshCoverName(const FolderIndex& covers, const QString& name)
{
    QString candidate = name + u".JPG"_s;
    // "Alien.JPG" taken gives "Alien (2).JPG", then "Alien (3).JPG", until the index has no such
    // name.
    for (int n = 2; !covers.find(candidate).isEmpty(); ++n) {
        candidate = u"%1 (%2).JPG"_s.arg(name).arg(n);
    }
    return candidate;
}

// The picture an existing film shows as its own: the front photo its file names, else the default.
QString ownPicture(const AppFolders& folders, const QString& filmFile)
{
    const QString name = QFileInfo(filmFile).completeBaseName();
    const LoadedFilm film = loadFilm(folders, name);
    // A film loaded from another file of the same base name lends no picture: only a match on the
    // exact path counts.
    return film.path == filmFile ? film.record.frontPhoto : QString();
}

// Replacing a file the user had is flushed to the disk first, as every save is; the new files of a
// thousand-film import can do without, as the files an archive brings do.
bool writeFile(const QString& path, const QByteArray& bytes, bool replacing, QString* error)
{
    OutputFile file(path);
    // Only a replaced file pays for the flush; new files are committed without it.
    file.setSyncToDisk(replacing);
    if (file.open()) {
        file.device()->write(bytes);
        if (file.commit()) {
            return true;
        }
    }
    *error = file.error();
    // The error is reported both when the file cannot open and when the commit fails.
    return false;
}

QByteArray filmFileBytes(const FilmRecord& record)
{
    QStringList lines;
    for (int n = 0; n < FilmRecord::kFieldCount; ++n) {
        // Every field is written, empty ones included, so each line stays in its place in the
        // file.
        lines << convertirRetours(record.line(n));
    }
    return encodeFilmLines(lines);
}

}  // namespace

bool CollectionImport::complete() const
{
    if (kind != TransferOutcome::Done) {
        return false;
    }
    // Skips other than Kept, such as one NoTitle entry, make the import incomplete even though it
    // ran to the end.
    return std::all_of(skipped.begin(), skipped.end(), [](const Skipped& s) { return s.why == Skip::Kept; });
}

// Gives JPEG bytes for any picture Qt can read; on failure `why` holds the message and the result
// is false.
bool pictureAsJpeg(const QByteArray& bytes, QByteArray* jpeg, QString* why, const i18n::Traduction& texts)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    // The same ceiling as the covers' own pictures: a picture that claims a huge size is refused
    // before it is decoded.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(&in);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    // format() and size() come from the header alone, so nothing has been decoded yet.
    if (format.isEmpty() || !size.isValid() || size.isEmpty()) {
        *why = texts.extra(Extra::NotAPicture);
        return false;
    }
    // Past the cap a picture is refused as what it is, before anything is decoded, a JPEG kept as
    // it is included: the covers could not show it either.
    if (qint64(size.width()) * size.height() > kMaxPicturePixels) {
        *why = texts.extra(Extra::PictureTooManyPixels)
                   .arg(size.width())
                   .arg(size.height())
                   .arg(kMaxPicturePixels / 1000000);
        return false;
    }
    // JPEG bytes are kept unchanged, without re-encoding, so the auto-transform below never
    // touches them.
    if (format == "jpeg" || format == "jpg") {
        *jpeg = bytes;
        return true;
    }
    // Applies the orientation stored in the picture, so the decoded image comes out the right way
    // up.
    reader.setAutoTransform(true);
    if (std::max(size.width(), size.height()) > kConvertedMaxSide) {
        // The decoder scales while reading, so 12000 × 8000 is read at 6000 × 4000 without the
        // full image ever being held in memory.
        reader.setScaledSize(size.scaled(kConvertedMaxSide, kConvertedMaxSide, Qt::KeepAspectRatio));
    }
    QImage image;
    if (!reader.read(&image)) {
        *why = texts.extra(Extra::NotAPicture);
        return false;
    }
    // A transparent background would turn black in a JPEG.
    if (image.hasAlphaChannel()) {
        // Premultiplied colour already holds colour × alpha, so adding 255 − alpha lays the pixel
        // over white.
        const QImage flat = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage white(flat.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        for (int y = 0; y < flat.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(white.scanLine(y));
            for (int x = 0; x < flat.width(); ++x) {
                const QRgb p = src[x];
                const int a = qAlpha(p);
                // Example: a fully transparent pixel is 0,0,0 premultiplied and becomes
                // 255,255,255; half-opaque red (128,0,0, alpha 128) becomes 255,127,127.
                dst[x] = qRgb(qRed(p) + (255 - a), qGreen(p) + (255 - a), qBlue(p) + (255 - a));
            }
        }
        image = white;
    }
    // The buffer writes straight into *jpeg, replacing whatever it held.
    QBuffer out(jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(90);
    if (!writer.write(image)) {
        *why = writer.errorString();
        return false;
    }
    return true;
}

// The text telling why a collection was not taken; empty when it has no problem.
QString collectionRefusal(const i18n::Traduction& texts, const Collection& collection)
{
    using Problem = Collection::Problem;
    switch (collection.problem) {
    case Problem::Unreadable:
        return collection.detail;
    case Problem::NotACollection:
        return texts.extra(Extra::CollectionUnknown);
    case Problem::OtherKind:
        return texts.extra(Extra::CollectionOtherKind).arg(collection.detail);
    case Problem::Damaged:
        return collection.line > 0 ? texts.extra(Extra::CollectionDamaged).arg(collection.line)
                                   : texts.extra(Extra::DamagedArchive);
    case Problem::TooLarge:
        return texts.extra(Extra::LargerThanMiB).arg(collection.limit >> 20);
    case Problem::TooManyEntries:
        return texts.extra(Extra::CollectionTooManyEntries).arg(collection.limit);
    case Problem::None:
        break;
    }
    return {};
}

// maxLines limits only the detail lines; a negative value shows them all.
QString collectionSummary(const i18n::Traduction& texts, const CollectionImport& result, int maxLines)
{
    const QString shown = QDir::toNativeSeparators(result.file);
    QStringList lines;
    lines << texts.extra(result.dryRun ? Extra::CollectionWouldImport : Extra::CollectionImported)
                 .arg(result.imported.size())
                 .arg(shown);
    QStringList details;
    if (!result.skipped.empty()) {
        details << texts.extra(Extra::CollectionSkipped).arg(result.skipped.size());
        for (const CollectionImport::Skipped& s : result.skipped) {
            details << u"  "_s + s.title + u": "_s + skipReason(texts, s);
        }
    }
    // Films imported without their picture under a heading of their own: they are no entries
    // left out.
    if (!result.picturesLeft.empty()) {
        details << texts.extra(Extra::ImportedWithoutPicture).arg(result.picturesLeft.size());
    }
    for (const CollectionImport::PictureLeft& p : result.picturesLeft) {
        details << texts.extra(Extra::PictureLeft).arg(p.title, p.why);
    }
    if (!result.unusedColumns.isEmpty()) {
        // The unused-columns line joins the head lines, so no limit ever cuts it.
        lines << texts.extra(Extra::ColumnsNotUsed).arg(result.unusedColumns.join(u", "_s));
    }
    // With 30 detail lines and maxLines 20, the first 20 stay and "  … (+10)" follows them.
    if (maxLines >= 0 && details.size() > maxLines) {
        const qsizetype more = details.size() - maxLines;
        details = details.mid(0, maxLines);
        details << u"  … (+%1)"_s.arg(more);
    }
    return (lines + details).join(u'\n');
}

CollectionImport importerCollection(const CatalogueContext& ctx, CatalogueLists& lists, QString file,
                                    const CollectionImportOptions& options)
{
    CollectionImport result;
    result.dryRun = options.dryRun;
    if (file.isEmpty()) {
        QString title = ctx.texts.extra(Extra::ImportCollection);
        // Trailing dots are stripped from the text to make it a dialog title.
        while (title.endsWith(u'.')) {
            title.chop(1);
        }
        const std::optional<QString> chosen = ctx.prompts.openFile(
            title, u"Tellico, GCstar, Griffith, CSV (*.tc *.xml *.gcs *.csv *.txt);;* (*)"_s, QString());
        // No choice or an empty path ends as Cancelled before anything is read.
        if (!chosen || chosen->isEmpty()) {
            result.kind = TransferOutcome::Cancelled;
            return result;
        }
        file = *chosen;
    }
    result.file = file;
    // Loading can take a while, so the window takes no input while it runs.
    ctx.feedback.begin();
    LoadedCollection loaded = loadCollection(file, &ctx.texts);
    ctx.feedback.end();
    // A refused collection returns with kind still Failed and refusal set, after the user was
    // warned.
    if (!loaded.collection.ok()) {
        result.refusal = collectionRefusal(ctx.texts, loaded.collection);
        ctx.prompts.tell(
            ctx.texts.extra(Extra::CollectionNotRead).arg(QDir::toNativeSeparators(file), result.refusal),
            Prompts::Icon::Warning);
        return result;
    }
    result.unusedColumns = loaded.collection.unusedColumns;
    const std::vector<CollectionEntry>& entries = loaded.collection.entries;
    // Lines the reader could not parse head the skipped list, each named by its line number.
    for (const qint64 line : loaded.collection.unreadable) {
        result.skipped.push_back(
            {ctx.texts.extra(Extra::EntryAtLine).arg(line), CollectionImport::Skip::Unreadable, {}});
    }

    // Held from the look for films already there to the last file written, not while a file is
    // chosen; a trial run writes nothing and needs no hold.
    std::optional<ProgramFolderLock> lock;
    if (!options.dryRun) {
        lock.emplace(ctx.folders, kWindowLockWaitMs);
        // Without the hold the import stops here, kind still Failed and nothing written.
        if (!holdForWriting(*lock, ctx.folders, ctx.prompts, ctx.texts)) {
            return result;
        }
        QDir().mkpath(ctx.folders.moviesFolder());
        QDir().mkpath(ctx.folders.coversFolder());
    }
    // One listing of each folder for the whole collection, however large.
    FolderIndex movies(ctx.folders.moviesFolder());
    FolderIndex covers(ctx.folders.coversFolder());

    std::vector<Planned> planned;
    planned.reserve(entries.size());
    QSet<QString> seen;
    QStringList existing;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CollectionEntry& e = entries[i];
        const QString name = trimSpaces(e.film.title);
        // An entry with no title is shown by its place, so the third entry shows as "#3".
        const QString shown = name.isEmpty() ? u"#%1"_s.arg(i + 1) : name;
        if (name.isEmpty()) {
            result.skipped.push_back({shown, CollectionImport::Skip::NoTitle, {}});
            continue;
        }
        if (!isSafeFileName(name)) {
            result.skipped.push_back({shown, CollectionImport::Skip::UnsafeTitle, {}});
            continue;
        }
        // File names are looked up without case: two titles that differ only in case are one film.
        const QString key = name.toCaseFolded();
        // With "Alien" already planned, "ALIEN" is skipped as SameTitle.
        if (seen.contains(key)) {
            result.skipped.push_back({shown, CollectionImport::Skip::SameTitle, {}});
            continue;
        }
        seen.insert(key);
        Planned p{&e, name, movies.find(name + u".film"_s)};
        if (!p.existing.isEmpty()) {
            existing << name;
        }
        planned.push_back(std::move(p));
    }

    bool replace = false;
    if (!existing.isEmpty()) {
        QStringList named = existing.mid(0, kNamedInQuestion);
        if (existing.size() > kNamedInQuestion) {
            named << u"…"_s;
        }
        const Prompts::Answer answer = ctx.prompts.ask(
            ctx.texts.extra(Extra::CollectionExisting).arg(existing.size()).arg(named.join(u", "_s)),
            Prompts::Buttons::YesNoCancel, Prompts::Icon::Question);
        // In a trial run Cancel does not stop the run: it goes on as No, keeping the films already
        // there.
        if (answer == Prompts::Answer::Cancel && !options.dryRun) {
            result.kind = TransferOutcome::Cancelled;
            return result;
        }
        replace = answer == Prompts::Answer::Yes;
    }

    // How many of the entries to write name each picture, so that one named again and again is
    // decoded once and kept only until its last use; and the files named outside the collection's
    // folder, copied only at the user's word.
    QHash<QString, int> uses;
    QStringList outside;
    QSet<QString> outsideSeen;
    for (const Planned& p : planned) {
        const QString& reference = p.entry->picture;
        // Counts uses only for entries that will be written; a reference seen before is counted
        // but not checked again for the question.
        if ((!p.existing.isEmpty() && !replace) || reference.isEmpty() || ++uses[reference] > 1) {
            continue;
        }
        // Non-empty only for a picture file outside the collection's folder; the set keeps each
        // file named once.
        const QString file = loaded.pictures.outsideFile(reference);
        if (!file.isEmpty() && !outsideSeen.contains(file)) {
            outsideSeen.insert(file);
            outside << QDir::toNativeSeparators(file);
        }
    }
    bool outsideAllowed = false;
    if (!outside.isEmpty()) {
        QStringList named = outside.mid(0, kNamedInQuestion);
        if (outside.size() > kNamedInQuestion) {
            named << u"…"_s;
        }
        // Any answer but Yes, the same in a trial run, leaves outside pictures out.
        outsideAllowed =
            ctx.prompts.ask(ctx.texts.extra(Extra::CollectionOutsidePictures)
                                .arg(outside.size())
                                .arg(named.join(u", "_s)),
                            Prompts::Buttons::YesNo, Prompts::Icon::Question) == Prompts::Answer::Yes;
    }
    // The cached outcome of one picture reference: its JPEG, or the reason it was left out.
    struct Picture
    {
        QByteArray jpeg;
        QString why;  // why it is left out; "" when it is not
    };
    QHash<QString, Picture> pictures;  // those still to be used again

    const auto total = static_cast<qsizetype>(planned.size());
    // Small collections show no progress; the test is on all entries, not only the planned ones.
    const bool showProgress = static_cast<qsizetype>(entries.size()) > kCollectionProgressFrom;
    TransferFeedback& feedback = ctx.feedback;
    feedback.begin();
    if (showProgress) {
        feedback.progress(0);
    }
    int shownPercent = 0;
    CatalogueModel& downloaded = lists.list(CatalogueLists::Downloaded);
    for (qsizetype k = 0; k < total; ++k) {
        const Planned& p = planned[static_cast<std::size_t>(k)];
        const CollectionEntry& e = *p.entry;
        if (!p.existing.isEmpty() && !replace) {
            result.skipped.push_back({p.name, CollectionImport::Skip::Kept, {}});
        } else {
            FilmRecord record = e.film;
            record.title = p.name;
            QByteArray jpeg;
            if (!e.picture.isEmpty()) {
                Picture picture;
                if (const auto kept = pictures.constFind(e.picture); kept != pictures.cend()) {
                    picture = kept.value();
                } else {
                    const CollectionPictures::Found found =
                        loaded.pictures.find(e.picture, ZipExtractor::MaxMemberBytes, outsideAllowed);
                    if (found.fault != CollectionPictures::Fault::None) {
                        picture.why = pictureReason(ctx.texts, found);
                    } else if (!pictureAsJpeg(found.bytes, &picture.jpeg, &picture.why, ctx.texts)) {
                        // A failed conversion may have left partial bytes, so the JPEG is emptied
                        // and only the reason stays.
                        picture.jpeg.clear();
                    }
                }
                // A reference used by three entries stays cached after the first and second uses
                // and is removed after the third.
                if (--uses[e.picture] > 0) {
                    pictures.insert(e.picture, picture);
                } else {
                    pictures.remove(e.picture);
                }
                if (!picture.why.isEmpty()) {
                    result.picturesLeft.push_back({p.name, picture.why});
                }
                jpeg = picture.jpeg;
            }
            // Only the film's own earlier picture in covers/ is replaced: a picture of its name that
            // another film may show keeps its place, and this one gets a name of its own.
            QString cover;
            bool replacingOwn = false;
            // An existing film whose own picture lies in covers/ gets that same file overwritten.
            if (!p.existing.isEmpty()) {
                const QFileInfo own(ownPicture(ctx.folders, p.existing));
                // Pictures kept in other folders are never written over; the film gets a new cover
                // name instead.
                if (own.absolutePath() == QDir(ctx.folders.coversFolder()).absolutePath()) {
                    cover = covers.find(own.fileName());
                    replacingOwn = !cover.isEmpty();
                }
            }
            if (!replacingOwn) {
                const bool taken = !covers.find(p.name + u".JPG"_s).isEmpty();
                cover = ctx.folders.coversFolder() +
                        (taken ? freshCoverName(covers, p.name) : p.name + u".JPG"_s);
            }
            // Without a JPEG the record keeps whatever front photo the collection entry gave.
            if (!jpeg.isEmpty()) {
                record.frontPhoto = cover;
            }
            // A new film is written as NAME.Film; an existing one keeps its own path and spelling.
            const QString target =
                p.existing.isEmpty() ? ctx.folders.moviesFolder() + p.name + u".Film"_s : p.existing;
            QString why;
            bool written = true;
            // In a trial run `written` stays true, so each planned film counts as imported.
            if (!options.dryRun) {
                written = writeFile(target, filmFileBytes(record), !p.existing.isEmpty(), &why);
                if (written) {
                    movies.add(QFileInfo(target).fileName());
                    result.written << u"movies/"_s + QFileInfo(target).fileName();
                }
            }
            if (!written) {
                result.skipped.push_back({p.name, CollectionImport::Skip::NotWritten, why});
            } else {
                result.imported << p.name;
                // The cover is written only after its film file; a failed cover leaves the film in
                // place and is reported as a picture left out.
                if (!jpeg.isEmpty() && !options.dryRun) {
                    if (writeFile(cover, jpeg, replacingOwn, &why)) {
                        covers.add(QFileInfo(cover).fileName());
                        result.written << u"covers/"_s + QFileInfo(cover).fileName();
                    } else {
                        result.picturesLeft.push_back(
                            {p.name, ctx.texts.extra(Extra::FileNotWritten)
                                         .arg(QDir::toNativeSeparators(cover), why)});
                    }
                }
                if (!options.dryRun) {
                    // The list key is the name followed by 'A'.
                    const CatalogueEntry entry{p.name + u'A', p.name, kIconDownloaded};
                    lists.marquerTelecharge(entry, false);
                    // An entry already in the downloaded list only has its icon set; a missing one
                    // is appended.
                    if (!downloaded.setIcon(entry.key, kIconDownloaded) && downloaded.size() > 0) {
                        // An empty downloaded list takes no entry: it is filled when the lists load.
                        downloaded.append(entry);
                    }
                }
            }
        }
        if (showProgress) {
            // With 400 entries, the first gives 0 %, equal to the last shown, so nothing is
            // redrawn; the fourth gives 1 %.
            const int percent = static_cast<int>((k + 1) * 100 / total);
            if (percent != shownPercent) {
                shownPercent = percent;
                feedback.progress(percent);
                feedback.status(ctx.texts.extra(Extra::ImportProgress).arg(k + 1).arg(total));
            }
            if (options.progress) {
                // The caller's callback runs after every entry, not only when the percentage
                // changes.
                options.progress(k + 1, total);
            }
        }
    }
    if (showProgress) {
        // -1 hides the bar.
        feedback.progress(-1);
    }
    feedback.hideStatus();
    feedback.end();
    // Done even when every entry was skipped; complete() tells whether all of them went in.
    result.kind = TransferOutcome::Done;
    return result;
}

}  // namespace pochetto
