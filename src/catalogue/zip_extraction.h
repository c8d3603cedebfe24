// Extracts film archives into movies/, keeping their sub-folders, for the catalogue update, the
// film download and the archive import. Archives come from the network, so nothing in them is
// trusted: names that would lead out of movies/ and links are refused, inflated sizes are capped,
// and each file is written whole through a temporary file or not at all.
#pragma once

#include "core/app_folders.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

namespace pochetto {

class Prompts;

// What one extraction did.
struct ResultatDecompression
{
    // What the first failure was about, so that the user can be told in the interface language.
    enum class Fault {
        None,
        NotRegularFile,  // the archive is a folder, a FIFO, a device or a socket
        NotZip,
        Damaged,       // a CRC error, inconsistent headers, or an archive cut short
        Unreadable,    // the archive cannot be opened or read: `reason` has the system's words
        UnsafeMember,  // a name leading out of movies/, a link, a special file
        TooLarge,      // past `limit`
        Locked,        // encrypted beyond reading, or no password or a wrong one
        WriteFailed,
        MemberMissing,  // the one member asked for is not in the archive
        TooManyMembers  // more than ZipExtractor::MaxMembers: `limit` says how many
    };

    int code = 0;    // 0 = every member written, or kept at the user's word
    QString reason;  // the first failure, in plain words; "" when `code` is 0
    Fault fault = Fault::None;
    QString member;       // the member at fault, as stored; "" for the archive itself
    qint64 limit = 0;     // for TooLarge: the limit passed, in bytes
    QStringList written;  // files written, relative to movies/, in archive order (see setWrittenReport)
    QStringList kept;     // existing files the user chose not to replace
    // The first file or folder that could not be written (relative to movies/, or the whole path
    // of extraireMembre's target) and the system's reason, so that a full disk can be told in the
    // user's language; "" when none.
    QString unwritten;
    QString unwrittenWhy;
};

// Lives as long as the run: it remembers that the user left the password empty.
class ZipExtractor
{
public:
    // Result codes, after those of the classic unzip library.
    static constexpr int Damaged = 2;        // CRC error, truncated or inconsistent data
    static constexpr int Unsafe = 3;         // a name leading out of movies/, a link, a linked folder
    static constexpr int NotAnArchive = 9;   // missing, unreadable, or not a ZIP archive
    static constexpr int NoSuchMember = 11;  // the one member asked for is not there
    static constexpr int WriteFailed = 50;
    static constexpr int Unsupported = 81;  // a compression or encryption method we cannot read
    static constexpr int NoPassword = 82;   // encrypted, and no password or a wrong one
    static constexpr int TooLarge = 83;     // past one of the limits below

    // Counted on the bytes actually inflated: the sizes an archive declares may lie.
    static constexpr qint64 MaxMemberBytes = qint64(64) << 20;
    static constexpr qint64 MaxArchiveBytes = qint64(256) << 20;
    // A film archive holds three files; one of more than this many is refused before anything is
    // written, rather than filling movies/.
    static constexpr qint64 MaxMembers = 10000;

    // Answers of RappelRemplacement.
    static constexpr int ReplaceYes = 102;   // replace this file
    static constexpr int ReplaceNo = 100;    // keep this file
    static constexpr int ReplaceNone = 104;  // keep this file and every later one of this archive

    ZipExtractor(AppFolders folders, Prompts& prompts);

    // Told of each file as soon as it is written, relative to movies/, in place of the result's
    // list: an archive of a hundred thousand members then costs no more memory than one of ten.
    void setWrittenReport(std::function<void(const QString& name)> report)
    {
        m_onWritten = std::move(report);
    }

    // What a failure leaves: the members written before it (the others go on), or nothing.
    enum class OnFailure { KeepTheRest, UndoAll };

    // Extracts every member of `archivePath` into movies/, creating it when missing. An existing
    // file is replaced only after RappelRemplacement; an encrypted member asks RappelMotDePasse
    // once per archive. A film file past the film reader's limit is refused like any member past
    // a limit. With KeepTheRest a failing member is skipped and the others go on, except past the
    // archive's limit, which stops everything; with UndoAll the first failure stops the
    // extraction and every file and folder it created goes again (a file replaced at the user's
    // word stays replaced), for callers that take the files written from the result.
    ResultatDecompression DecompresserZip(const QString& archivePath,
                                          OnFailure onFailure = OnFailure::KeepTheRest);

    // Extracts only the member `memberName` at the top of the archive (names compared without
    // case) to `target`, which is replaced whole or not at all; nothing else of the archive is
    // written anywhere. A member past `maxBytes` is refused.
    ResultatDecompression extraireMembre(const QString& archivePath, const QString& memberName,
                                         const QString& target, qint64 maxBytes);

    // Asks "Remplacer NAME?" with Yes, No and Cancel.
    int RappelRemplacement(const QString& name);

    // Asks for the password; nothing when the user gives none, now or earlier in the run.
    std::optional<QByteArray> RappelMotDePasse();

private:
    AppFolders m_folders;
    Prompts& m_prompts;
    bool m_passwordLeftEmpty = false;
    std::function<void(const QString&)> m_onWritten;
};

// The folders and file name of a member below the extraction folder, or nothing (and why, in
// words that follow "refused, ") when the stored name is absolute, climbs with "..", names a
// drive, holds a character no file name may hold or is empty. Backslashes count as separators.
std::optional<QStringList> safeMemberPath(const QString& storedName, QString* why = nullptr);

}  // namespace pochetto
