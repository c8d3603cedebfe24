#include "catalogue/zip_extraction.h"

#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/folder_index.h"
#include "core/output_file.h"
#include "core/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser
{
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

QString libzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Unix file types ride in the upper half of the external attributes. We only ever write plain
// files and folders, so anything else (links above all) is refused rather than flattened.
bool isPlainFileOrFolder(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return true;
    }
    if (system != ZIP_OPSYS_UNIX && system != ZIP_OPSYS_OS_X) {
        return true;
    }
    const zip_uint32_t type = (attributes >> 16) & 0170000;
    return type == 0 || type == 0100000 || type == 0040000;
}

// A stored name as it may be shown: control characters could drive a terminal.
QString printable(QString name)
{
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control) {
            c = u'?';
        }
    }
    return name;
}

using Fault = ResultatDecompression::Fault;

struct Failure
{
    int code = 0;
    QString reason;
    Fault fault = Fault::None;
    QString member = {};  // as shown; "" for the archive itself
    qint64 limit = 0;
    bool stopsAll = false;   // nothing more of this archive is extracted
    QString unwritten = {};  // for WriteFailed: the file or folder, and the system's reason
    QString unwrittenWhy = {};
};
using Outcome = std::optional<Failure>;  // nothing = done

QString inMiB(qint64 bytes)
{
    return u"%1 MiB"_s.arg(bytes >> 20);
}

// The library's own film reader refuses film files past its limit: none comes in that way.
bool isFilmFileName(const QString& name)
{
    return name.size() > 5 && name.endsWith(u"film"_s, Qt::CaseInsensitive);
}

// An archive that begins like one but whose directory cannot be found was cut short.
bool startsLikeAnArchive(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x03\x04");
}

Archive openArchive(const QString& archivePath, Failure* failure)
{
    const QString shown = QDir::toNativeSeparators(archivePath);
    // libzip would wait for ever on a FIFO, and read a device without end.
    const QFileInfo info(archivePath);
    if (info.exists() && !info.isFile()) {
        *failure = {ZipExtractor::NotAnArchive,
                    u"%1 cannot be read as a ZIP archive: not a regular file"_s.arg(shown),
                    Fault::NotRegularFile};
        return {};
    }
    int openError = ZIP_ER_OK;
    Archive archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) {
        Fault fault = Fault::Unreadable;
        if (openError == ZIP_ER_INCONS) {
            fault = Fault::Damaged;
        } else if (openError == ZIP_ER_NOZIP) {
            fault = startsLikeAnArchive(archivePath) ? Fault::Damaged : Fault::NotZip;
        }
        *failure = {openError == ZIP_ER_INCONS ? ZipExtractor::Damaged : ZipExtractor::NotAnArchive,
                    u"%1 cannot be read as a ZIP archive: %2"_s.arg(shown, libzipError(openError)), fault};
        return archive;
    }
    if (zip_get_num_entries(archive.get(), 0) > ZipExtractor::MaxMembers) {
        *failure = {ZipExtractor::TooLarge,
                    u"%1 holds more than %2 files: refused."_s.arg(shown).arg(ZipExtractor::MaxMembers),
                    Fault::TooManyMembers,
                    {},
                    ZipExtractor::MaxMembers,
                    true};
        return {};
    }
    return archive;
}

Failure unsafeMember(const QString& shown, const QString& why)
{
    return {ZipExtractor::Unsafe, u"%1: refused, %2."_s.arg(shown, why), Fault::UnsafeMember, shown};
}

// Creates the folders of `parts` below `movies` as needed and returns the last one in `folder`,
// and those it created in `created`. Each folder on the way must be a real folder: a link there
// could lead anywhere.
Outcome makeFolders(const QString& movies, const QStringList& parts, const QString& relative, QString* folder,
                    QStringList* created)
{
    *folder = movies;
    for (qsizetype p = 0; p < parts.size(); ++p) {
        // Without the trailing slash, so that a link is seen as a link rather than followed.
        const QFileInfo info(*folder + parts[p]);
        *folder += parts[p] + u'/';
        if (info.isSymLink() || (info.exists() && !info.isDir())) {
            return unsafeMember(relative, u"%1 is not a plain folder"_s.arg(parts.mid(0, p + 1).join(u'/')));
        }
        if (!info.exists()) {
            if (!QDir().mkdir(*folder)) {
                const QString why = whyFolderNotWritable(*folder);
                return Failure{ZipExtractor::WriteFailed,
                               u"%1: the folder cannot be created."_s.arg(relative),
                               Fault::WriteFailed,
                               relative,
                               0,
                               false,
                               parts.mid(0, p + 1).join(u'/'),
                               why.isEmpty() ? u"the folder cannot be created"_s : why};
            }
            *created << *folder;
        }
    }
    return std::nullopt;
}

// A member that failed leaves nothing behind, not even the folders made for it.
void removeFolders(const QStringList& created)
{
    for (auto it = created.crbegin(); it != created.crend(); ++it) {
        QDir().rmdir(*it);
    }
}

// Inflates one member into `target`, through the program's one writer: nothing that already
// exists is written through, and the file takes its place only once complete and checked.
// `archiveBytes` counts what the whole archive inflated so far; the member may make at most
// `memberLimit` bytes.
Outcome writeMember(zip_file_t* member, const zip_stat_t& stat, bool encrypted, const QString& relative,
                    const QString& target, qint64& archiveBytes, qint64 memberLimit, bool syncToDisk)
{
    const auto cannotWrite = [&](const QString& why) {
        return Failure{ZipExtractor::WriteFailed,
                       u"%1: cannot be written: %2"_s.arg(relative, why),
                       Fault::WriteFailed,
                       relative,
                       0,
                       false,
                       relative,
                       why};
    };
    OutputFile part(target);
    part.setSyncToDisk(syncToDisk);
    if (!part.open()) {
        return cannotWrite(part.error());
    }

    std::vector<char> buffer(std::size_t{64} * 1024);
    qint64 memberBytes = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(member, buffer.data(), buffer.size());
        if (n < 0) {
            // A wrong classic password can pass its one-byte check and only show here.
            if (encrypted) {
                return Failure{ZipExtractor::NoPassword,
                               u"%1: wrong password, or damaged data."_s.arg(relative), Fault::Locked,
                               relative};
            }
            const int error = zip_error_code_zip(zip_file_get_error(member));
            return Failure{ZipExtractor::Damaged, u"%1: %2."_s.arg(relative, libzipError(error)),
                           Fault::Damaged, relative};
        }
        if (n == 0) {
            break;
        }
        memberBytes += n;
        archiveBytes += n;
        if (archiveBytes > ZipExtractor::MaxArchiveBytes) {
            return Failure{ZipExtractor::TooLarge,
                           u"%1: the archive makes more than %2 in all; extraction stopped."_s.arg(
                               relative, inMiB(ZipExtractor::MaxArchiveBytes)),
                           Fault::TooLarge,
                           relative,
                           ZipExtractor::MaxArchiveBytes,
                           true};
        }
        if (memberBytes > memberLimit) {
            return Failure{ZipExtractor::TooLarge,
                           u"%1: refused, it makes more than %2."_s.arg(relative, inMiB(memberLimit)),
                           Fault::TooLarge, relative, memberLimit};
        }
        if (part.device()->write(buffer.data(), n) != n) {
            part.commit();  // refused: the writer knows why, and discards the file
            return cannotWrite(part.error());
        }
    }
    if ((stat.valid & ZIP_STAT_SIZE) && qint64(stat.size) != memberBytes) {
        return Failure{ZipExtractor::Damaged, u"%1: its size does not match the archive's."_s.arg(relative),
                       Fault::Damaged, relative};
    }
    if (!part.commit()) {
        return cannotWrite(part.error());
    }
    return std::nullopt;
}

}  // namespace

std::optional<QStringList> safeMemberPath(const QString& storedName, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why) {
            *why = reason;
        }
        return std::nullopt;
    };
    QString name = storedName;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/')) {
        return refuse(u"its name could lead out of the movies folder"_s);
    }
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") {
            continue;
        }
        if (part == u".." || part.contains(u':')) {
            return refuse(u"its name could lead out of the movies folder"_s);
        }
        if (!isSafeFileName(part)) {
            return refuse(u"its name holds a control character, which no file name may hold"_s);
        }
        parts << part;
    }
    if (parts.isEmpty()) {
        return refuse(u"it has no name"_s);
    }
    return parts;
}

ZipExtractor::ZipExtractor(AppFolders folders, Prompts& prompts)
    : m_folders(std::move(folders)), m_prompts(prompts)
{}

int ZipExtractor::RappelRemplacement(const QString& name)
{
    switch (m_prompts.ask(u"Remplacer "_s + name + u"?"_s, Prompts::Buttons::YesNoCancel,
                          Prompts::Icon::Warning)) {
    case Prompts::Answer::Yes:
        return ReplaceYes;
    case Prompts::Answer::No:
        return ReplaceNo;
    case Prompts::Answer::Cancel:
        break;
    }
    return ReplaceNone;
}

std::optional<QByteArray> ZipExtractor::RappelMotDePasse()
{
    if (m_passwordLeftEmpty) {
        return std::nullopt;
    }
    const std::optional<QString> answer =
        m_prompts.inputText(u"Please Enter The Password!"_s, u"Pochetto"_s, QString(), true);
    if (!answer || answer->isEmpty()) {
        m_passwordLeftEmpty = true;
        return std::nullopt;
    }
    return toCp1252(*answer);
}

namespace {

// The first failure of an extraction is the one it reports; the first file it could not write is
// told whatever came before.
void noteFailure(ResultatDecompression& result, const Failure& failure)
{
    if (result.code == 0) {
        result.code = failure.code;
        result.reason = failure.reason;
        result.fault = failure.fault;
        result.member = failure.member;
        result.limit = failure.limit;
    }
    if (result.unwritten.isEmpty() && !failure.unwritten.isEmpty()) {
        result.unwritten = failure.unwritten;
        result.unwrittenWhy = failure.unwrittenWhy;
    }
}

struct ArchivePassword
{
    bool asked = false;
    std::optional<QByteArray> value;
};

struct MemberOpening
{
    Member member;
    bool encrypted = false;
    Outcome failure;
};

// Opens a member for reading; the archive's password is asked for the first time one is needed.
MemberOpening openMember(ZipExtractor& extractor, zip_t* archive, zip_uint64_t index, const zip_stat_t& stat,
                         const QString& relative, ArchivePassword& password)
{
    MemberOpening opening;
    opening.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    const auto refuse = [&](int code, const QString& reason) {
        return MemberOpening{nullptr, true, Failure{code, reason, Fault::Locked, relative}};
    };
    // A method libzip cannot decrypt is refused before any password is asked for; opening it
    // anyway would also leave the archive open in libzip (1.7) after it is closed.
    if (opening.encrypted && !zip_encryption_method_supported(stat.encryption_method, 0)) {
        return refuse(ZipExtractor::Unsupported, u"%1: %2."_s.arg(relative, libzipError(ZIP_ER_ENCRNOTSUPP)));
    }
    if (opening.encrypted && !password.asked) {
        password.asked = true;
        password.value = extractor.RappelMotDePasse();
    }
    if (opening.encrypted && !password.value) {
        return refuse(ZipExtractor::NoPassword, u"%1: encrypted, and no password was given."_s.arg(relative));
    }
    zip_file_t* member = opening.encrypted
                             ? zip_fopen_index_encrypted(archive, index, 0, password.value->constData())
                             : zip_fopen_index(archive, index, 0);
    if (!member) {
        const int error = zip_error_code_zip(zip_get_error(archive));
        zip_error_clear(archive);
        if (error == ZIP_ER_WRONGPASSWD) {
            return refuse(ZipExtractor::NoPassword, u"%1: wrong password."_s.arg(relative));
        }
        const bool unsupported = error == ZIP_ER_COMPNOTSUPP || error == ZIP_ER_ENCRNOTSUPP;
        opening.failure = Failure{unsupported ? ZipExtractor::Unsupported : ZipExtractor::Damaged,
                                  u"%1: %2."_s.arg(relative, libzipError(error)),
                                  unsupported ? Fault::Locked : Fault::Damaged, relative};
        return opening;
    }
    opening.member.reset(member);
    return opening;
}

}  // namespace

ResultatDecompression ZipExtractor::DecompresserZip(const QString& archivePath, OnFailure onFailure)
{
    ResultatDecompression result;
    const auto fail = [&](const Failure& failure) { noteFailure(result, failure); };

    Failure notOpened;
    const Archive archive = openArchive(archivePath, &notOpened);
    if (!archive) {
        fail(notOpened);
        return result;
    }
    const QString movies = m_folders.moviesFolder();
    const bool moviesExisted = QFileInfo(movies).isDir();
    if (!QDir().mkpath(movies)) {
        const QString why = whyFolderNotWritable(movies);
        fail({WriteFailed,
              u"The folder %1 cannot be created."_s.arg(QDir::toNativeSeparators(movies)),
              Fault::WriteFailed,
              {},
              0,
              false,
              u"."_s,
              why.isEmpty() ? u"the folder cannot be created"_s : why});
        return result;
    }
    const auto shownName = [&](const QString& path) { return path.mid(movies.size()); };
    // What this extraction brought, to be taken away again when it is undone.
    QStringList newFiles;
    QStringList newFolders;
    if (!moviesExisted) {
        newFolders << movies;
    }
    const auto reportWritten = [&](const QString& path) {
        if (m_onWritten) {
            m_onWritten(shownName(path));
        } else {
            result.written << shownName(path);
        }
    };
    // Each folder is listed once, when a member first goes into it, and then kept up to date:
    // a listing per member made large archives quadratic.
    std::map<QString, FolderIndex> indexes;
    const auto indexOf = [&](const QString& folder) -> FolderIndex& {
        auto it = indexes.find(folder);
        if (it == indexes.end()) {
            it = indexes.emplace(folder, FolderIndex(folder)).first;
        }
        return it->second;
    };

    qint64 archiveBytes = 0;
    ArchivePassword password;
    bool replaceNone = false;
    // One file member into `folder`: nothing when written or kept at the user's word.
    const auto extractFile = [&](zip_uint64_t index, const zip_stat_t& stat, const QString& relative,
                                 const QString& folder, const QString& name) -> Outcome {
        // An existing file of the same name, whatever its case, is the one replaced.
        FolderIndex& names = indexOf(folder);
        QString target = folder + name;
        const QString existing = names.find(name);
        if (!existing.isEmpty()) {
            target = existing;
            const int answer = replaceNone ? ReplaceNone : RappelRemplacement(relative);
            replaceNone = answer == ReplaceNone;
            if (answer != ReplaceYes) {
                result.kept << shownName(target);
                return std::nullopt;
            }
        }
        const qint64 limit = isFilmFileName(name) ? kMaxFilmFileBytes : MaxMemberBytes;
        if ((stat.valid & ZIP_STAT_SIZE) && qint64(stat.size) > limit) {
            return Failure{TooLarge,
                           u"%1: refused, it would make more than %2."_s.arg(relative, inMiB(limit)),
                           Fault::TooLarge, relative, limit};
        }
        const MemberOpening opened = openMember(*this, archive.get(), index, stat, relative, password);
        if (opened.failure) {
            return *opened.failure;
        }
        // Not flushed to the disk one by one: thousands of small members would each wait for it, and
        // a film archive is easily fetched again.
        if (Outcome failed = writeMember(opened.member.get(), stat, opened.encrypted, relative, target,
                                         archiveBytes, limit, false)) {
            return failed;
        }
        if (existing.isEmpty()) {
            newFiles << target;
        }
        names.add(QFileInfo(target).fileName());
        reportWritten(target);
        return std::nullopt;
    };

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_uint64_t index = 0; qint64(index) < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        Outcome failed;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !stat.name) {
            failed = Failure{Damaged, u"Member %1 of the archive cannot be read."_s.arg(index + 1),
                             Fault::Damaged};
        } else {
            const QString stored = QString::fromUtf8(stat.name);
            QString unsafe;
            const std::optional<QStringList> parts = safeMemberPath(stored, &unsafe);
            if (!parts) {
                failed = unsafeMember(printable(stored), unsafe);
            } else if (!isPlainFileOrFolder(archive.get(), index)) {
                failed = unsafeMember(printable(stored), u"it is a link or a special file"_s);
            } else {
                const bool isFolder = stored.endsWith(u'/') || stored.endsWith(u'\\');
                const QString relative = parts->join(u'/');
                QString folder;
                QStringList created;
                failed = makeFolders(movies, isFolder ? *parts : parts->mid(0, parts->size() - 1), relative,
                                     &folder, &created);
                if (!failed && !isFolder) {
                    failed = extractFile(index, stat, relative, folder, parts->last());
                }
                if (failed) {
                    removeFolders(created);
                } else {
                    newFolders << created;
                }
            }
        }
        if (!failed) {
            continue;
        }
        fail(*failed);
        if (failed->stopsAll || onFailure == OnFailure::UndoAll) {
            break;
        }
    }
    if (result.code != 0 && onFailure == OnFailure::UndoAll) {
        for (const QString& file : newFiles) {
            QFile::remove(file);
            result.written.removeOne(shownName(file));
        }
        removeFolders(newFolders);
    }
    return result;
}

ResultatDecompression ZipExtractor::extraireMembre(const QString& archivePath, const QString& memberName,
                                                   const QString& target, qint64 maxBytes)
{
    ResultatDecompression result;
    Failure failure;
    const Archive archive = openArchive(archivePath, &failure);
    if (!archive) {
        noteFailure(result, failure);
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_uint64_t index = 0; qint64(index) < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !stat.name) {
            continue;
        }
        const QString stored = QString::fromUtf8(stat.name);
        const std::optional<QStringList> parts = safeMemberPath(stored);
        if (!parts || parts->size() != 1 || stored.endsWith(u'/') || stored.endsWith(u'\\') ||
            parts->first().compare(memberName, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QString& relative = parts->first();
        Outcome failed;
        qint64 archiveBytes = 0;
        ArchivePassword password;
        if (!isPlainFileOrFolder(archive.get(), index)) {
            failed = unsafeMember(relative, u"it is a link or a special file"_s);
        } else if ((stat.valid & ZIP_STAT_SIZE) && qint64(stat.size) > maxBytes) {
            failed = Failure{TooLarge,
                             u"%1: refused, it would make more than %2."_s.arg(relative, inMiB(maxBytes)),
                             Fault::TooLarge, relative, maxBytes};
        } else if (const MemberOpening opened =
                       openMember(*this, archive.get(), index, stat, relative, password);
                   opened.failure) {
            failed = *opened.failure;
        } else {
            failed = writeMember(opened.member.get(), stat, opened.encrypted, relative, target, archiveBytes,
                                 maxBytes, true);
            if (failed && failed->code == WriteFailed) {
                failed->unwritten = target;
            }
        }
        if (failed) {
            noteFailure(result, *failed);
        } else {
            result.written << QFileInfo(target).fileName();
        }
        return result;
    }
    noteFailure(result, {NoSuchMember, u"The archive holds no %1."_s.arg(memberName), Fault::MemberMissing,
                         memberName});
    return result;
}

}  // namespace pochetto
