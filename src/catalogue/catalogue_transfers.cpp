#include "catalogue/catalogue_transfers.h"

#include "catalogue/catalogue_lists.h"
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/input_file.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/text_util.h"
#include "core/web_fetch.h"
#include "core/writer_lock.h"
#include "cover/film_editing.h"
#include "i18n/traduction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QUrl>

#include <filesystem>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The logo runs at this pace once a transfer has ended.
constexpr int kAnimationAfterTransfer = 60;

FetchResult fetchForCatalogue(const CatalogueContext& ctx, const QString& address)
{
    WebFetch fetch(ctx.store, ctx.texts, ctx.proxy);
    fetch.useStoredProxyCredentials();
    return fetch.fetch(address);
}

// Copies `from` over `to` (or over the file whose name matches it without case) through the one
// writer: `to` is replaced whole or left as it was. False, with the reason, when `from` cannot be
// read (no regular file, or past `maxBytes`) or `to` written.
bool copyOver(const QString& from, const QString& to, qint64 maxBytes, QString* error)
{
    const QString existing = findFileIgnoringCase(to);
    return copyOutputFile(from, existing.isEmpty() ? to : existing, maxBytes, error);
}

// The text that tells a file could not be written, with the system's reason.
QString notWritten(const CatalogueContext& ctx, const QString& path, const QString& why)
{
    return ctx.texts.extra(i18n::Extra::FileNotWritten).arg(QDir::toNativeSeparators(path), why);
}

// Why an extraction failed, in the interface language.
QString whyNotExtracted(const CatalogueContext& ctx, const ResultatDecompression& result)
{
    using Fault = ResultatDecompression::Fault;
    using i18n::Extra;
    const i18n::Traduction& texts = ctx.texts;
    const auto refused = [&](const QString& why) {
        return texts.extra(Extra::MemberRefused).arg(result.member, why);
    };
    switch (result.fault) {
    case Fault::NotRegularFile:
        return texts.extra(Extra::NotRegularFile);
    case Fault::NotZip:
        return texts.extra(Extra::NotZipArchive);
    case Fault::Damaged:
        return texts.extra(Extra::DamagedArchive);
    case Fault::UnsafeMember:
        return refused(texts.extra(Extra::UnsafeMember));
    case Fault::TooLarge:
        return refused(texts.extra(Extra::LargerThanMiB).arg(result.limit >> 20));
    case Fault::Locked:
        return refused(texts.extra(Extra::LockedMember));
    case Fault::WriteFailed:
        return notWritten(ctx,
                          QDir::isAbsolutePath(result.unwritten)
                              ? result.unwritten
                              : QDir::cleanPath(ctx.folders.moviesFolder() + result.unwritten),
                          result.unwrittenWhy);
    case Fault::MemberMissing:
        // Only the update asks for one member: the catalogue.
        return texts.extra(Extra::NoCatalogueInArchive);
    case Fault::TooManyMembers:
        return texts.extra(Extra::ArchiveTooManyMembers).arg(result.limit);
    case Fault::Unreadable:
    case Fault::None:
        break;
    }
    return result.reason;
}

// A message, followed on a line of its own by why, when there is a why.
QString withWhy(const QString& message, const QString& why)
{
    return why.isEmpty() ? message : message + u'\n' + why;
}

// What the user can do about a failed transfer: look at the connection (or the proxy), wait for
// the service, make room on the disk; nothing to add where why already says what to do.
enum class Remedy { None, Connection, Service, Disk };

QString withRemedy(const CatalogueContext& ctx, const QString& message, Remedy remedy)
{
    using i18n::Extra;
    switch (remedy) {
    case Remedy::Connection:
        return message + u'\n' +
               ctx.texts.extra(Extra::TryConnection)
                   .arg(ctx.texts.caption(40).trimmed(), ctx.texts.caption(9).trimmed());
    case Remedy::Service:
        return message + u'\n' + ctx.texts.extra(Extra::TryServiceLater);
    case Remedy::Disk:
        return message + u'\n' + ctx.texts.extra(Extra::TryDisk);
    case Remedy::None:
        break;
    }
    return message;
}

Remedy remedyFor(const FetchResult& fetched)
{
    if (!fetched.error) {
        return Remedy::Service;  // an answer, but too short for an archive
    }
    const int number = fetched.error->number;
    if (number == QNetworkReply::ProxyAuthenticationRequiredError) {
        return Remedy::None;  // the text says where the proxy's login is set
    }
    // Qt's numbers below 200: the connection or the proxy failed; above: the server's answer did.
    if (number > 0 && number < QNetworkReply::ContentAccessDenied) {
        return Remedy::Connection;
    }
    return Remedy::Service;
}

Remedy remedyFor(const ResultatDecompression& result)
{
    return result.fault == ResultatDecompression::Fault::WriteFailed ? Remedy::Disk : Remedy::Service;
}

// Puts the backup of the catalogue back in its place, in one step that needs no room on the disk.
bool putBackupBack(const AppFolders& folders)
{
    const QString backup = folders.catalogueScratch();
    const QString list = folders.catalogueList();
    if (QFileInfo::exists(list)) {
        QFile::setPermissions(backup, QFile::permissions(list));
    }
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(backup).toStdString(), QFile::encodeName(list).toStdString(),
                            failed);
    return !failed;
}

void removeIgnoringCase(const QString& path)
{
    const QString found = findFileIgnoringCase(path);
    if (!found.isEmpty()) {
        QFile::remove(found);
    }
}

// Why a fetch gave no archive: the fetch's own words, or an answer too short to be one.
QString fetchReason(const CatalogueContext& ctx, const FetchResult& fetched)
{
    if (fetched.error) {
        return fetched.error->description;
    }
    return ctx.texts.extra(i18n::Extra::AnswerTooShort).arg(fetched.bytes.size());
}

// The failure box of a fetch too small to be an archive: after a time-out, the advice to try
// again later; otherwise `failed`, and why.
void tellFetchFailed(const CatalogueContext& ctx, const FetchResult& fetched, const QString& failed)
{
    if (fetched.error && fetched.error->number == WebFetch::TimedOut) {
        ctx.prompts.tell(fetched.error->description + u'\n' + ctx.texts.message(7),
                         Prompts::Icon::Information);
    } else {
        ctx.prompts.tell(withRemedy(ctx, withWhy(failed, fetchReason(ctx, fetched)), remedyFor(fetched)),
                         Prompts::Icon::Information);
    }
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The archive's picture goes to covers/ and a copy of the archive to ZIP/; the service's notice
// and the picture leave movies/. A picture that cannot be put in covers/ stays where it is. False
// when a file could not be written; the user has then been told which, and why.
bool rangerArchive(const CatalogueContext& ctx, const QString& archive, const QString& name,
                   QStringList* written)
{
    if (!isSafeFileName(name)) {
        return true;
    }
    QStringList unwritten;
    QString why;
    const QString picture = findFileIgnoringCase(ctx.folders.moviesFolder() + name + u".JPG"_s);
    const QString cover = ctx.folders.coversFolder() + name + u".JPG"_s;
    bool pictureFiled = false;
    if (!picture.isEmpty()) {
        pictureFiled = copyOver(picture, cover, ZipExtractor::MaxMemberBytes, &why);
        if (pictureFiled) {
            *written << u"covers/"_s + name + u".JPG"_s;
        } else {
            unwritten << notWritten(ctx, cover, why);
        }
    }
    const QString copy = ctx.folders.zipFolder() + name + u".zip"_s;
    QDir().mkpath(ctx.folders.zipFolder());
    if (copyOver(archive, copy, ZipExtractor::MaxArchiveBytes, &why)) {
        *written << u"ZIP/"_s + name + u".zip"_s;
    } else {
        unwritten << notWritten(ctx, copy, why);
    }
    if (pictureFiled) {
        QFile::remove(picture);
    }
    removeIgnoringCase(ctx.folders.moviesFolder() + u"(c).txt"_s);
    if (!unwritten.isEmpty()) {
        ctx.prompts.tell(withRemedy(ctx, unwritten.join(u'\n'), Remedy::Disk), Prompts::Icon::Warning);
    }
    return unwritten.isEmpty();
}

QStringList extracted(const ResultatDecompression& result, const QStringList& removedNames)
{
    QStringList files;
    for (const QString& name : result.written) {
        if (!removedNames.contains(name, Qt::CaseInsensitive)) {
            files << u"movies/"_s + name;
        }
    }
    return files;
}

QString overwriteQuestion(const i18n::Traduction& texts, const QString& name)
{
    return texts.extra(i18n::Extra::FileExistsReplace).arg(name);
}

// Ends a transfer the way every path out of it must.
struct TransferScope
{
    TransferFeedback& feedback;
    explicit TransferScope(TransferFeedback& f) : feedback(f) { feedback.begin(); }
    ~TransferScope()
    {
        feedback.hideStatus();
        feedback.end();
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;
};

}  // namespace

QString nomTelechargement(const QString& displayed)
{
    return decodeDownloadCodes(trimSpaces(moveArticleTag(displayed)));
}

std::optional<QString> cheminArchive(const QString& filmName)
{
    if (!isSafeFileName(filmName)) {
        return std::nullopt;
    }
    QString escaped = filmName;
    escaped.replace(u' ', u"%20"_s);
    escaped = trimSpaces(escaped);
    // The service reads the rest of the name as it stands ("%25" stays a coded "%"); only what
    // would change the address's shape is coded: a bare "%", "#" and "?".
    QString safe;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped[i];
        const bool code = i + 2 < escaped.size() && isHexDigit(escaped[i + 1]) && isHexDigit(escaped[i + 2]);
        if (c == u'%' && !code) {
            safe += u"%25"_s;
        } else if (c == u'#') {
            safe += u"%23"_s;
        } else if (c == u'?') {
            safe += u"%3F"_s;
        } else {
            safe += c;
        }
    }
    // The server decodes the name before it looks for the file: decoded, it must still be one name.
    const QString seen = QUrl::fromPercentEncoding(safe.toUtf8());
    if (!isSafeFileName(seen) || seen.contains(u'/') || seen.contains(u'\\')) {
        return std::nullopt;
    }
    return u"/getzip.html/"_s + safe + u".zip"_s;
}

QString decoderNomArchive(const QString& fileName)
{
    return decodeArchiveCodes(fileName);
}

QString encoderNomFilm(const QString& fileName)
{
    // Each character is coded at its first place in the name as chosen, so a "%" that a code
    // brings in is not coded again.
    const qsizetype degree = fileName.indexOf(u'°');
    const qsizetype percent = fileName.indexOf(u'%');
    const qsizetype ampersand = fileName.indexOf(u'&');
    const qsizetype plus = fileName.indexOf(u'+');
    QString out;
    out.reserve(fileName.size() + 9);
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        if (i == degree) {
            out += u"%b0"_s;
        } else if (i == percent) {
            out += u"%25"_s;
        } else if (i == ampersand) {
            out += u"%26"_s;
        } else if (i == plus) {
            out += u"%2b"_s;
        } else {
            out += fileName[i];
        }
    }
    return out;
}

void chargerListes(const CatalogueContext& ctx, CatalogueLists& lists)
{
    ctx.feedback.windowCaption(ctx.texts.message(2));
    ctx.feedback.begin();
    if (QFileInfo::exists(ctx.folders.catalogueList())) {
        ctx.feedback.progress(0);
    }
    const QString unread = lists.ChargerMovieCovers(
        ctx.folders, [&](int percent) { ctx.feedback.progress(percent); }, &ctx.texts);
    ctx.feedback.progress(-1);
    ctx.feedback.end();
    // The title says what the window is doing only while it does it.
    ctx.feedback.windowCaption(u" Pochetto"_s);
    if (!unread.isEmpty()) {
        ctx.prompts.tell(ctx.texts.extra(i18n::Extra::CatalogueNotRead)
                             .arg(QDir::toNativeSeparators(ctx.folders.catalogueList()), unread),
                         Prompts::Icon::Warning);
    }
}

TransferOutcome TelechargerMovieTxt(const CatalogueContext& ctx, CatalogueLists& lists)
{
    const ProgramFolderLock lock(ctx.folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, ctx.folders, ctx.prompts, ctx.texts)) {
        return {TransferOutcome::Failed, {}, {}};
    }
    TransferScope scope(ctx.feedback);
    ctx.feedback.status(ctx.texts.message(15));
    const QString list = ctx.folders.catalogueList();
    const QString backup = ctx.folders.catalogueScratch();
    const QString archive = ctx.folders.catalogueArchive();
    // The backup comes first and goes last: while it is there the update has not finished, and
    // a start that finds it puts it back (restoreInterruptedUpdate). It is written whole or not
    // at all, so what is put back is never half a catalogue; without one (no catalogue yet, or
    // one the program refuses to read) the update still runs, as movies.txt is only ever
    // replaced whole.
    QString why;
    {
        QByteArray old;
        if (!readRegularFile(list, kMaxCatalogueBytes, &old, &why) || !writeOutputFile(backup, old, &why)) {
            QFile::remove(backup);
        }
    }
    const auto finish = [&](TransferOutcome outcome) {
        QFile::remove(backup);
        QFile::remove(archive);
        return outcome;
    };
    const auto failed = [&](const QString& reason, Remedy remedy) {
        ctx.prompts.tell(withRemedy(ctx, withWhy(ctx.texts.message(16), reason), remedy),
                         Prompts::Icon::Information);
        return finish({TransferOutcome::Failed, {}, reason});
    };

    ctx.feedback.pauseAnimation();
    const FetchResult fetched = fetchForCatalogue(ctx, catalogueSite(ctx.store) + u"/DATA/movies.zip"_s);
    ctx.feedback.resumeAnimation(0);
    if (fetched.bytes.size() < kSmallestArchive) {
        tellFetchFailed(ctx, fetched, ctx.texts.message(16));
        return finish({TransferOutcome::Failed, {}, fetchReason(ctx, fetched)});
    }
    if (!writeOutputFile(archive, fetched.bytes, &why)) {
        return failed(notWritten(ctx, archive, why), Remedy::Disk);
    }

    ctx.feedback.status(ctx.texts.message(17));
    // Only the catalogue is taken from the archive, straight into its place: nothing else of it
    // reaches movies/, and a catalogue that cannot be had whole leaves the old one as it was.
    const ResultatDecompression result =
        ctx.zip.extraireMembre(archive, u"movies.txt"_s, list, kMaxCatalogueBytes);
    if (result.code != 0) {
        const TransferOutcome outcome = failed(whyNotExtracted(ctx, result), remedyFor(result));
        ctx.feedback.resumeAnimation(kAnimationAfterTransfer);
        return outcome;
    }
    QFile::remove(backup);
    ctx.feedback.status(ctx.texts.message(18));
    chargerListes(ctx, lists);
    ctx.feedback.status(ctx.texts.message(19));
    ctx.feedback.resumeAnimation(kAnimationAfterTransfer);
    return finish({TransferOutcome::Done, {u"movies.txt"_s}, {}});
}

bool restoreInterruptedUpdate(const AppFolders& folders)
{
    const QFileInfo backup(folders.catalogueScratch());
    if (!backup.isFile() || backup.isSymLink()) {
        return false;
    }
    // The files of an update that another copy is running now are no leftovers: only while no
    // copy writes are they put back.
    const ProgramFolderLock lock(folders, 0);
    if (!lock.held()) {
        return false;
    }
    const bool restored = putBackupBack(folders);
    QFile::remove(folders.catalogueArchive());
    return restored;
}

TransferOutcome TelechargerMovie(const CatalogueContext& ctx, CatalogueLists& lists, const QString& displayed)
{
    const ProgramFolderLock lock(ctx.folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, ctx.folders, ctx.prompts, ctx.texts)) {
        return {TransferOutcome::Failed, {}, {}};
    }
    for (const QString& folder :
         {ctx.folders.moviesFolder(), ctx.folders.coversFolder(), ctx.folders.zipFolder()}) {
        QDir().mkpath(folder);
    }
    TransferScope scope(ctx.feedback);
    QString name = trimSpaces(moveArticleTag(displayed));
    if (!ctx.folders.findFilmFile(name).isEmpty()) {
        return {TransferOutcome::AlreadyThere, {}, {}};
    }
    ctx.feedback.pauseAnimation();
    ctx.feedback.status(ctx.texts.message(6), true);
    name = nomTelechargement(displayed);
    const std::optional<QString> path = cheminArchive(name);
    if (!path) {
        // A name that would lead out of its folder, here or on the service, is never fetched.
        ctx.prompts.tell(withWhy(ctx.texts.message(8) + name + ctx.texts.message(9),
                                 ctx.texts.extra(i18n::Extra::UnsafeFilmTitle).arg(name)),
                         Prompts::Icon::Information);
        ctx.feedback.resumeAnimation(kAnimationAfterTransfer);
        return {TransferOutcome::Failed, {}, u"the name cannot be a file name"_s};
    }
    ctx.feedback.status(ctx.texts.message(15), true);
    const FetchResult fetched = fetchForCatalogue(ctx, catalogueSite(ctx.store) + *path);

    const QString archive = ctx.folders.path(name + u".zip"_s);
    const QString failed = ctx.texts.message(8) + name + ctx.texts.message(9);
    if (fetched.bytes.size() < kSmallestArchive) {
        tellFetchFailed(ctx, fetched, failed);
        ctx.feedback.resumeAnimation(kAnimationAfterTransfer);
        return {TransferOutcome::Failed, {}, fetchReason(ctx, fetched)};
    }
    QString why;
    if (!writeOutputFile(archive, fetched.bytes, &why)) {
        const QString reason = notWritten(ctx, archive, why);
        ctx.prompts.tell(withRemedy(ctx, withWhy(failed, reason), Remedy::Disk), Prompts::Icon::Information);
        ctx.feedback.resumeAnimation(kAnimationAfterTransfer);
        return {TransferOutcome::Failed, {}, reason};
    }
    ctx.feedback.status(ctx.texts.message(10), true);
    ctx.feedback.resumeAnimation(kAnimationAfterTransfer);
    ctx.feedback.status(ctx.texts.message(11) + name + ctx.texts.message(12), true);
    ctx.feedback.status(ctx.texts.message(17), true);
    // A refused archive leaves nothing of itself: no film file would then stop the next try.
    const ResultatDecompression result = ctx.zip.DecompresserZip(archive, ZipExtractor::OnFailure::UndoAll);

    if (result.code != 0) {
        const QString reason = whyNotExtracted(ctx, result);
        ctx.prompts.tell(withRemedy(ctx, withWhy(failed, reason), remedyFor(result)),
                         Prompts::Icon::Critical);
        QFile::remove(archive);
        ctx.feedback.status(ctx.texts.message(13) + name + ctx.texts.message(14), true);
        return {TransferOutcome::Failed, {}, reason};
    }
    TransferOutcome outcome{TransferOutcome::Done, extracted(result, {name + u".JPG"_s, u"(c).txt"_s}), {}};
    if (!rangerArchive(ctx, archive, name, &outcome.written)) {
        // The film is there, and marked so; what could not be filed has been told.
        outcome.kind = TransferOutcome::Failed;
    }
    const int from =
        lists.choixTag() == CatalogueLists::Complete ? CatalogueLists::Complete : CatalogueLists::Results;
    if (const CatalogueEntry* entry = lists.selectedEntry(from)) {
        lists.marquerTelecharge(*entry);
    }
    ctx.feedback.status(ctx.texts.extra(i18n::Extra::Unpacked), true);
    QFile::remove(archive);
    return outcome;
}

TransferOutcome importerZip(const CatalogueContext& ctx, CatalogueLists& lists, QString file)
{
    if (file.isEmpty()) {
        const std::optional<QString> chosen =
            ctx.prompts.openFile(ctx.texts.message(20), u"*.zip (*.zip *.ZIP *.Zip)"_s, QString());
        if (!chosen || chosen->isEmpty()) {
            return {TransferOutcome::Cancelled, {}, {}};
        }
        file = *chosen;
    }
    // Held from the check for an existing file to the last copy, not while a file is chosen.
    const ProgramFolderLock lock(ctx.folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, ctx.folders, ctx.prompts, ctx.texts)) {
        return {TransferOutcome::Failed, {}, {}};
    }
    const QString base = QFileInfo(file).fileName();
    const QString decoded = decoderNomArchive(base);
    QDir().mkpath(ctx.folders.coversFolder());
    QDir().mkpath(ctx.folders.moviesFolder());
    if (isSafeFileName(base) && !findFileIgnoringCase(ctx.folders.zipFolder() + base).isEmpty() &&
        ctx.prompts.ask(overwriteQuestion(ctx.texts, decoded), Prompts::Buttons::YesNo,
                        Prompts::Icon::Question) != Prompts::Answer::Yes) {
        return {TransferOutcome::Cancelled, {}, {}};
    }
    // Whole or not at all, as a download: a refused archive leaves none of its files behind.
    const ResultatDecompression result = ctx.zip.DecompresserZip(file, ZipExtractor::OnFailure::UndoAll);
    if (result.code != 0) {
        // Told, or the user would be left wondering where the film went.
        const QString failed = ctx.texts.message(13) + decoded + ctx.texts.message(14);
        const bool full = result.fault == ResultatDecompression::Fault::WriteFailed;
        ctx.prompts.tell(withRemedy(ctx, withWhy(failed, whyNotExtracted(ctx, result)),
                                    full ? Remedy::Disk : Remedy::None),
                         Prompts::Icon::Warning);
        return {TransferOutcome::Failed, {}, {}};
    }
    const QString name = decoded.left(decoded.size() - 4);
    TransferOutcome outcome{TransferOutcome::Done, extracted(result, {name + u".JPG"_s, u"(c).txt"_s}), {}};
    if (!rangerArchive(ctx, file, name, &outcome.written)) {
        outcome.kind = TransferOutcome::Failed;
    }
    const QString text = base.left(base.size() - 4);
    lists.marquerTelecharge({text + u'A', text, kIconDownloaded});
    return outcome;
}

TransferOutcome importerFilm(const CatalogueContext& ctx, CatalogueLists& lists, QString file)
{
    if (file.isEmpty()) {
        const std::optional<QString> chosen =
            ctx.prompts.openFile(ctx.texts.caption(51), u"*.Film (*.film *.FILM *.Film)"_s, QString());
        if (!chosen || chosen->isEmpty()) {
            return {TransferOutcome::Cancelled, {}, {}};
        }
        file = *chosen;
    }
    // Held from the check for an existing file to the last copy, not while a file is chosen.
    const ProgramFolderLock lock(ctx.folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, ctx.folders, ctx.prompts, ctx.texts)) {
        return {TransferOutcome::Failed, {}, {}};
    }
    const QString base = encoderNomFilm(QFileInfo(file).fileName());
    QDir().mkpath(ctx.folders.coversFolder());
    QDir().mkpath(ctx.folders.moviesFolder());
    if (!isSafeFileName(base)) {
        return {TransferOutcome::Failed, {}, u"not a file name: "_s + base};
    }
    // Read before anything is asked: a pipe or a device is refused at once rather than waited on,
    // and a film file that the film reader would refuse never enters the library.
    QByteArray bytes;
    QString why;
    if (!readRegularFile(file, kMaxFilmFileBytes, &bytes, &why, &ctx.texts)) {
        ctx.prompts.tell(ctx.texts.extra(i18n::Extra::FilmNotRead).arg(QDir::toNativeSeparators(file), why),
                         Prompts::Icon::Warning);
        return {TransferOutcome::Failed, {}, {}};
    }
    const QString existing = findFileIgnoringCase(ctx.folders.moviesFolder() + base);
    if (!existing.isEmpty() && ctx.prompts.ask(overwriteQuestion(ctx.texts, base), Prompts::Buttons::YesNo,
                                               Prompts::Icon::Question) != Prompts::Answer::Yes) {
        return {TransferOutcome::Cancelled, {}, {}};
    }
    const QString target = existing.isEmpty() ? ctx.folders.moviesFolder() + base : existing;
    if (!writeOutputFile(target, bytes, &why)) {
        ctx.prompts.tell(notWritten(ctx, target, why), Prompts::Icon::Warning);
        return {TransferOutcome::Failed, {}, {}};
    }
    const QString text = base.left(base.size() - 5);
    const CatalogueEntry entry{text + u'A', text, kIconDownloaded};
    CatalogueModel& downloaded = lists.list(CatalogueLists::Downloaded);
    lists.marquerTelecharge(entry, false);
    if (!existing.isEmpty()) {
        downloaded.setIcon(entry.key, kIconDownloaded);
    } else if (downloaded.size() > 0) {
        // An empty downloaded list takes no entry: it is filled when the lists load.
        downloaded.append(entry);
    }
    return {TransferOutcome::Done, {u"movies/"_s + QFileInfo(target).fileName()}, {}};
}

bool supprimerFiche(const CatalogueContext& ctx, CatalogueLists& lists)
{
    const CatalogueEntry* entry = lists.selectedEntry(lists.choixTag());
    if (!entry) {
        return false;
    }
    const CatalogueEntry chosen = *entry;
    if (!supprimerFilm(ctx.folders, ctx.prompts, ctx.texts, chosen.text)) {
        return false;
    }
    lists.retirer(chosen.key);
    return true;
}

}  // namespace pochetto
