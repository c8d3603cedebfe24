#include "catalogue/catalogue_publish.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_transfers.h"
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/console_prompts.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/folder_index.h"
#include "core/input_file.h"
#include "core/output_file.h"
#include "core/text_util.h"
#include "core/writer_lock.h"
#include "i18n/traduction.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <zip.h>

#include <memory>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The articles a catalogue name carries as a tag at its end, as the name rule moves them back.
constexpr std::pair<const char16_t*, const char16_t*> kArticles[] = {
    {u"LES ", u"(LES)"}, {u"LE ", u"(LE)"},   {u"LA ", u"(LA)"}, {u"L'", u"(L')"},  {u"UNE ", u"(UNE)"},
    {u"UN ", u"(UN)"},   {u"THE ", u"(THE)"}, {u"AN ", u"(AN)"}, {u"EL ", u"(EL)"},
};

// The service's notice, which the download deletes. It also keeps every archive above the size
// under which a download counts as failed.
const QByteArray kNotice =
    "This archive was published with Pochetto from a film library, as a catalogue serves its films.\r\n"
    "It holds one film file and, when the film has one, its cover picture. Another Pochetto whose\r\n"
    "catalogue site is the address of this folder lists these films and downloads them as from the\r\n"
    "catalogue service itself.\r\n";

struct ZipSourceDeleter
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// An archive built in memory, its members given as bytes.
class ArchiveWriter
{
public:
    ArchiveWriter()
    {
        zip_error_t error;
        zip_error_init(&error);
        m_buffer.reset(zip_source_buffer_create(nullptr, 0, 0, &error));
        if (m_buffer) {
            // The buffer outlives the archive, which gives it back when closed.
            zip_source_keep(m_buffer.get());
            m_archive = zip_open_from_source(m_buffer.get(), ZIP_TRUNCATE, &error);
        }
        if (!m_archive) {
            m_error = QString::fromUtf8(zip_error_strerror(&error));
        }
        zip_error_fini(&error);
    }
    ~ArchiveWriter()
    {
        if (m_archive) {
            zip_discard(m_archive);
        }
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void add(const QString& name, const QByteArray& data, bool stored = false)
    {
        if (!m_archive) {
            return;
        }
        m_members.push_back(data);  // the archive reads the bytes only when it is closed
        const QByteArray& kept = m_members.back();
        zip_source_t* source = zip_source_buffer(m_archive, kept.constData(), kept.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) {
                zip_source_free(source);
            }
            fail();
            return;
        }
        if (stored) {
            zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }

    // The archive's bytes; nothing when it could not be made (the reason in error()).
    std::optional<QByteArray> finish()
    {
        if (!m_archive) {
            return std::nullopt;
        }
        if (zip_close(m_archive) != 0) {
            fail();
            return std::nullopt;
        }
        m_archive = nullptr;
        zip_source_t* buffer = m_buffer.get();
        zip_stat_t stat;
        if (zip_source_open(buffer) != 0 || zip_source_stat(buffer, &stat) != 0) {
            m_error = QString::fromUtf8(zip_error_strerror(zip_source_error(buffer)));
            return std::nullopt;
        }
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
        if (read != static_cast<zip_int64_t>(stat.size)) {
            m_error = QString::fromUtf8(zip_error_strerror(zip_source_error(buffer)));
            return std::nullopt;
        }
        return bytes;
    }

    const QString& error() const { return m_error; }

private:
    void fail()
    {
        m_error = QString::fromUtf8(zip_strerror(m_archive));
        zip_discard(m_archive);
        m_archive = nullptr;
    }

    std::unique_ptr<zip_source_t, ZipSourceDeleter> m_buffer;
    zip_t* m_archive = nullptr;
    std::vector<QByteArray> m_members;
    QString m_error;
};

// Whether `path` really lies in the program folder, links and ".." resolved.
bool inProgramFolder(const AppFolders& folders, const QString& path)
{
    const QString root = QFileInfo(folders.programFolder()).canonicalFilePath();
    return !root.isEmpty() && QFileInfo(path).canonicalFilePath().startsWith(root + u'/');
}

// The film's front photo: the one its file names, else covers/NAME.jpg. As JPEG bytes, since the
// download files it as NAME.JPG; nothing when the film has none that can be read. Only a picture of
// the program folder is published: a film file can name any file of the computer, and what is
// published goes to anyone.
std::optional<QByteArray> frontPhoto(const AppFolders& folders, const FolderIndex& covers,
                                     const QString& name, const QStringList& lines, QString* why,
                                     bool* outsideOnly)
{
    QString path;
    QString outside;
    const QString named = lines.value(9);
    for (const QString& suffix : filmPictureSuffixes()) {
        if (named.endsWith(suffix, Qt::CaseInsensitive) && QFileInfo(named).isFile()) {
            (inProgramFolder(folders, named) ? path : outside) = named;
        }
    }
    if (path.isEmpty()) {
        path = covers.find(name + u".jpg"_s);
    }
    if (!path.isEmpty() && !inProgramFolder(folders, path)) {
        outside = path;  // a link in covers/ that leads out
        path.clear();
    }
    if (path.isEmpty()) {
        if (!outside.isEmpty()) {
            *why = QDir::toNativeSeparators(outside);
            *outsideOnly = true;
        }
        return std::nullopt;
    }
    QByteArray bytes;
    if (!readRegularFile(path, ZipExtractor::MaxMemberBytes, &bytes, why)) {
        return std::nullopt;
    }
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return bytes;
    }
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        *why = QDir::toNativeSeparators(path);
        return std::nullopt;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return jpeg;
}

// The catalogue a earlier publish left in `archive` (DATA/movies.zip); none when there is none
// that can be read.
std::vector<CatalogueEntry> publishedList(const AppFolders& folders, const QString& archive)
{
    if (!QFileInfo(archive).isFile()) {
        return {};
    }
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return {};
    }
    // Our own archive asks for no password; one that does is answered with none.
    ConsolePrompts nobody(ConsolePrompts::Policy::Refuse, QString());
    ZipExtractor extractor(folders, nobody);
    const QString list = scratch.filePath(u"movies.txt"_s);
    if (extractor.extraireMembre(archive, u"movies.txt"_s, list, kMaxCatalogueBytes).code != 0) {
        return {};
    }
    KeyRows rows;
    return readCatalogue(list, rows);
}

}  // namespace

std::optional<QString> nomCatalogue(const QString& filmName)
{
    if (trimSpaces(filmName) != filmName || !isSafeFileName(filmName)) {
        return std::nullopt;
    }
    const QString coded = encoderNomFilm(filmName);
    QStringList candidates;
    for (const auto& [article, tag] : kArticles) {
        const QString lead = QString::fromUtf16(article);
        if (coded.startsWith(lead) && coded.size() > lead.size()) {
            candidates << trimSpaces(QStringView(coded).mid(lead.size())) + u' ' + QString::fromUtf16(tag);
            break;
        }
    }
    candidates << coded;
    for (const QString& displayed : candidates) {
        // Every reader of the name must come back to this film: the download, the list's key and
        // the name rule of the film loader, each by its own rules.
        if (trimSpaces(moveArticleTag(displayed)) != coded || !unencodableCp1252(displayed).isEmpty()) {
            continue;
        }
        if (!fichierArchivePublie(displayed)) {
            continue;
        }
        return displayed;
    }
    return std::nullopt;
}

std::optional<QString> fichierArchivePublie(const QString& displayed)
{
    const std::optional<QString> path = cheminArchive(nomTelechargement(displayed));
    if (!path) {
        return std::nullopt;
    }
    const QStringView prefix(u"/getzip.html/");
    const QString onDisk =
        QUrl::fromPercentEncoding(path->mid(prefix.size(), path->size() - prefix.size() - 4).toUtf8());
    if (!isSafeFileName(onDisk) || onDisk.contains(u'/')) {
        return std::nullopt;
    }
    return onDisk;
}

PublishOutcome publierCatalogue(const AppFolders& folders, const QString& folder, const QStringList& films,
                                const i18n::Traduction& texts)
{
    using i18n::Extra;
    PublishOutcome outcome;
    // One listing of each folder for the whole library: a lookup then costs the same in a library of
    // ten films and in one of ten thousand.
    const FolderIndex movies(folders.moviesFolder());
    const FolderIndex covers(folders.coversFolder());
    QStringList names;
    if (films.isEmpty()) {
        QString error;
        names = listFilmNames(folders, &error);
        if (!error.isEmpty()) {
            outcome.error = error;
            return outcome;
        }
    } else {
        QSet<QString> named;
        for (const QString& film : films) {
            const QString found = isSafeFileName(film) ? movies.find(film + u".film"_s) : QString();
            if (found.isEmpty()) {
                outcome.error = texts.extra(Extra::PublishNoSuchFilm).arg(film);
                return outcome;
            }
            const QString name = QFileInfo(found).completeBaseName();
            if (!named.contains(name)) {
                named.insert(name);
                names << name;
            }
        }
    }

    const QString dataFolder = QDir(folder).filePath(u"DATA"_s);
    const QString archiveFolder = QDir(folder).filePath(u"getzip.html"_s);
    for (const QString& path : {dataFolder, archiveFolder}) {
        if (!QDir().mkpath(path)) {
            outcome.error = texts.extra(Extra::FileNotWritten)
                                .arg(QDir::toNativeSeparators(path), whyFolderNotWritable(path));
            return outcome;
        }
    }
    // One publish at a time into a folder; the one that holds it clears what a killed one left.
    const AppFolders published(QDir(folder).absolutePath());
    const ProgramFolderLock lock(published, 0);
    if (const QString problem = lockProblem(lock, published, texts); !problem.isEmpty()) {
        outcome.error = problem;
        return outcome;
    }
    if (lock.held()) {
        removeLeftoverParts(dataFolder + u'/');
        removeLeftoverParts(archiveFolder + u'/');
    }
    const QString listArchive = QDir(dataFolder).filePath(u"movies.zip"_s);
    const std::vector<CatalogueEntry> before = publishedList(folders, listArchive);
    QHash<QString, QString> shownBefore;  // case-folded key -> name in the list
    for (const CatalogueEntry& entry : before) {
        shownBefore.insert(entry.key.toCaseFolded(), entry.text);
    }

    // Films named are added to the list as it was; the whole library replaces it, but a film that
    // could not be published this time keeps the place it had, with the archive it had.
    QStringList catalogue;
    QSet<QString> listed;  // case-folded keys of `catalogue`
    const auto list = [&](const QString& key, const QString& shown) {
        if (!listed.contains(key)) {
            listed.insert(key);
            catalogue << shown;
        }
    };
    if (!films.isEmpty()) {
        for (const CatalogueEntry& entry : before) {
            list(entry.key.toCaseFolded(), entry.text);
        }
    }
    QSet<QString> keys;  // case-folded keys of the films published in this run
    for (const QString& name : names) {
        const std::optional<QString> displayed = nomCatalogue(name);
        if (!displayed) {
            outcome.problems
                << texts.extra(Extra::PublishSkipped).arg(name, texts.extra(Extra::PublishNameUnfit));
            continue;
        }
        const QString key = cleCatalogue(*displayed).toCaseFolded();
        const QString file = *fichierArchivePublie(*displayed) + u".zip"_s;
        const QString target = QDir(archiveFolder).filePath(file);
        const auto skip = [&](const QString& why) {
            outcome.problems << texts.extra(Extra::PublishSkipped).arg(name, why);
            if (const auto it = shownBefore.constFind(key); it != shownBefore.cend() && isEntry(target)) {
                list(key, it.value());
            }
        };
        if (keys.contains(key)) {
            outcome.problems
                << texts.extra(Extra::PublishSkipped).arg(name, texts.extra(Extra::PublishSameKey));
            continue;
        }
        QByteArray bytes;
        QString why;
        if (!readRegularFile(movies.find(name + u".film"_s), kMaxFilmFileBytes, &bytes, &why, &texts)) {
            skip(why);
            continue;
        }
        // The information lines only: photo paths are of this computer, the picture travels beside.
        const QStringList lines = splitFilmLines(fromCp1252(bytes));
        const QStringList information = lines.mid(0, 9);
        ArchiveWriter archive;
        // The download finds the film by the list's key and files the picture under its own name.
        archive.add(nomDeCle(cleCatalogue(*displayed)) + u".film"_s, encodeFilmLines(information));
        QString photoWhy;
        bool outside = false;
        if (const std::optional<QByteArray> photo =
                frontPhoto(folders, covers, name, lines, &photoWhy, &outside)) {
            archive.add(nomTelechargement(*displayed) + u".JPG"_s, *photo);
        } else if (!photoWhy.isEmpty()) {
            outcome.problems << texts.extra(Extra::PublishPhotoUnread)
                                    .arg(name,
                                         outside ? texts.extra(Extra::PhotoOutsideProgramFolder).arg(photoWhy)
                                                 : photoWhy);
        }
        archive.add(u"(c).txt"_s, kNotice, true);
        const std::optional<QByteArray> zipped = archive.finish();
        if (!zipped || !writeOutputFile(target, *zipped, &why)) {
            skip(zipped ? texts.extra(Extra::FileNotWritten).arg(QDir::toNativeSeparators(target), why)
                        : archive.error());
            continue;
        }
        keys.insert(key);
        list(key, *displayed);
        ++outcome.films;
        outcome.written << u"getzip.html/"_s + file;
    }

    // Nothing published: the list that is served stays as it was.
    if (outcome.films == 0 && isEntry(listArchive)) {
        return outcome;
    }
    QStringList lines{u"Pochetto %1"_s.arg(catalogue.size())};
    lines += catalogue;
    ArchiveWriter archive;
    archive.add(u"movies.txt"_s, encodeFilmLines(lines));
    archive.add(u"(c).txt"_s, kNotice, true);
    const std::optional<QByteArray> zipped = archive.finish();
    QString why;
    if (!zipped) {
        outcome.error = archive.error();
    } else if (!writeOutputFile(listArchive, *zipped, &why)) {
        outcome.error = texts.extra(Extra::FileNotWritten).arg(QDir::toNativeSeparators(listArchive), why);
    } else {
        outcome.written.prepend(u"DATA/movies.zip"_s);
    }
    return outcome;
}

}  // namespace pochetto
