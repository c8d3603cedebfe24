#include "core/film_file.h"

#include "core/app_folders.h"
#include "core/cp1252.h"
#include "core/folder_index.h"
#include "core/input_file.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/text_util.h"
#include "core/writer_lock.h"
#include "i18n/traduction.h"

#include <algorithm>
#include <array>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kArticleTags[] = {u"(LES)", u"(LE)", u"(LA)",  u"(L')",  u"(UNE)", u"(UN)",  u"(THE)",
                                        u"(AN)",  u"(EL)", u"(C7A)", u"(CCM)", u"(CDM)", u"(CIM)", u"(VRM)"};

bool isPictureLine(const QString& line)
{
    for (const QString& ext : filmPictureSuffixes()) {
        if (line.endsWith(ext, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Names come as their author typed them ("Georges Méliès", "F. W. Murnau") and stay so; only a
// line all in capitals, as the catalogue service writes names, gets a capital at the start of
// each word and small letters after it.
QString directorsAsShown(const QString& text)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLower(); })) {
        return text;
    }
    QString shown = text;
    bool wordStart = true;
    for (QChar& c : shown) {
        if (c.isLetter()) {
            c = wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return shown;
}

// The film file to write: an existing file of that name in any case is replaced under its
// own name, so that one film never ends up in two files.
QString filmFileTarget(const AppFolders& folders, const QString& name, QStringView extension)
{
    const QString existing = folders.findFilmFile(name);
    return existing.isEmpty() ? folders.moviesFolder() + name + extension.toString() : existing;
}

QStringList fifteenLines(const FilmRecord& record)
{
    QStringList values;
    for (int n = 0; n < FilmRecord::kFieldCount; ++n) {
        values << convertirRetours(record.line(n));
    }
    return values;
}

bool refuseUnsafeName(Prompts& prompts, const i18n::Traduction& texts, const QString& name)
{
    if (isSafeFileName(name)) {
        return false;
    }
    prompts.tell(texts.extra(i18n::Extra::UnsafeFilmTitle).arg(name), Prompts::Icon::Warning);
    return true;
}

// The film file is written only when the reader will take it back: a file past its limit would
// replace a film with one that no longer opens.
bool writeFilmBytes(const QString& path, const QByteArray& bytes, QString* error,
                    const i18n::Traduction* texts)
{
    if (bytes.size() > kMaxFilmFileBytes) {
        // Without the interface's texts, in the program's first language.
        i18n::Traduction fallback;
        if (!texts) {
            fallback.remplirFrancais();
        }
        *error = (texts ? *texts : fallback)
                     .extra(i18n::Extra::LargerThanMiB)
                     .arg(QString::number(kMaxFilmFileBytes >> 20));
        return false;
    }
    return writeOutputFile(path, bytes, error);
}

SaveOutcome writeOrReport(Prompts& prompts, const i18n::Traduction& texts, const QString& path,
                          const QStringList& lines)
{
    QString error;
    // Looked at before the write: afterwards a failed write has left no file to tell from.
    const bool hadFile = QFileInfo::exists(path);
    if (writeFilmBytes(path, encodeFilmLines(lines), &error, &texts)) {
        return SaveOutcome::Saved;
    }
    const i18n::Extra message = hadFile ? i18n::Extra::FilmNotSaved : i18n::Extra::FilmNotSavedFirst;
    prompts.tell(texts.extra(message).arg(QFileInfo(path).fileName(), error), Prompts::Icon::Critical);
    return SaveOutcome::Failed;
}

}  // namespace

namespace {

struct ArticleTag
{
    QStringView article;  // "LE", "L'", ...
    qsizetype nameEnd;    // the name before the tag, without the blank before it
};

// The article tag that moves to the front of a displayed name, if one does.
std::optional<ArticleTag> findArticleTag(QStringView name)
{
    // Every tag is a word in parentheses, so only the parenthesised words of the name are compared
    // with the table: names without one, most of a catalogue, cost one scan. The first tag of the
    // table that occurs wins, at its first place, as a search of each tag in turn would find it.
    struct Word
    {
        qsizetype at;
        QStringView text;
    };
    std::array<Word, 4> words{};
    std::size_t wordCount = 0;
    bool plainSearch = false;
    for (qsizetype open = name.indexOf(u'('); open >= 0; open = name.indexOf(u'(', open + 1)) {
        const qsizetype close = name.indexOf(u')', open + 1);
        if (close < 0) {
            break;
        }
        if (wordCount == words.size()) {
            plainSearch = true;  // an unusual name: searched the plain way
            wordCount = 0;
            break;
        }
        words[wordCount++] = {open, name.mid(open, close - open + 1)};
    }
    if (wordCount == 0 && !plainSearch) {
        return std::nullopt;
    }
    for (QStringView tag : kArticleTags) {
        qsizetype at = -1;
        if (plainSearch) {
            at = name.indexOf(tag);
        }
        for (std::size_t i = 0; i < wordCount && at < 0; ++i) {
            if (words[i].text == tag) {
                at = words[i].at;
            }
        }
        if (at < 0) {
            continue;
        }
        if (at == 0) {
            return std::nullopt;
        }
        return ArticleTag{tag.mid(1, tag.size() - 2), at - 1};
    }
    return std::nullopt;
}

}  // namespace

void appendMovedArticleTag(QString& out, QStringView displayedName)
{
    const std::optional<ArticleTag> tag = findArticleTag(displayedName);
    if (!tag) {
        out += displayedName;
        return;
    }
    out += tag->article;
    if (tag->article != u"L'") {
        out += u' ';
    }
    // The blank before the tag and everything after it are dropped.
    out += displayedName.left(tag->nameEnd);
}

QString moveArticleTag(const QString& displayedName)
{
    if (!findArticleTag(displayedName)) {
        return displayedName;
    }
    QString moved;
    moved.reserve(displayedName.size() + 1);
    appendMovedArticleTag(moved, displayedName);
    return moved;
}

QString titreVersNomFichier(const QString& displayedName)
{
    QString name = moveArticleTag(displayedName);
    name.replace(u"%2b"_s, u"+"_s);
    name.replace(u"%25"_s, u"%"_s);
    return name;
}

namespace {

QString replaceFirst(QString text, QStringView code, QStringView by)
{
    const qsizetype at = text.indexOf(code);
    if (at >= 0) {
        text.replace(at, code.size(), by.toString());
    }
    return text;
}

}  // namespace

QString decodeDownloadCodes(const QString& name)
{
    QString decoded = replaceFirst(name, u"%b0", u"°");
    decoded = replaceFirst(decoded, u"%26", u"&");
    return replaceFirst(decoded, u"%2b", u"+");
}

QString decodeArchiveCodes(const QString& name)
{
    QString decoded = replaceFirst(name, u"%b0", u"°");
    decoded = replaceFirst(decoded, u"%25", u"%");
    decoded = replaceFirst(decoded, u"%26", u"&");
    return replaceFirst(decoded, u"%2b", u"+");
}

QString convertirRetours(const QString& text)
{
    if (!text.contains(u'\r')) {
        return text;
    }
    QString result;
    qsizetype start = 0;
    bool first = true;
    auto pieceFrom = [&](qsizetype from, qsizetype to) {
        // A piece after a CR begins with that CR's LF, which is dropped.
        if (!first && from < to && text[from] == u'\n') {
            ++from;
        }
        return text.mid(from, to - from);
    };
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (text[p] != u'\r') {
            continue;
        }
        if (result.isEmpty()) {
            result = text.mid(start, p - start);
        } else {
            result += u'\n' + pieceFrom(start, p);
        }
        first = false;
        start = p + 1;
    }
    return result + u'\n' + pieceFrom(start, text.size());
}

QStringList splitFilmLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            continue;
        }
        lines << text.mid(start, i - start);
        if (i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines << text.mid(start);
    }
    return lines;
}

QByteArray encodeFilmLines(const QStringList& values)
{
    QByteArray bytes;
    for (const QString& value : values) {
        bytes += toCp1252(value);
        bytes += "\r\n";
    }
    return bytes;
}

QString capFilmValue(QString text)
{
    if (text.size() > kMaxFilmValueChars) {
        text.truncate(kMaxFilmValueChars);
        if (text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    return text;
}

const QStringList& filmPictureSuffixes()
{
    static const QStringList suffixes{u".BMP"_s, u".GIF"_s, u".JPG"_s, u".JPEG"_s};
    return suffixes;
}

FilmRecord parseFilmFile(const QString& text, const QString& givenName)
{
    FilmRecord record;
    const QStringList lines = splitFilmLines(text);
    if (lines.isEmpty()) {
        record.title = givenName;
        return record;
    }
    for (int n = 0; n < std::min<int>(static_cast<int>(lines.size()), FilmRecord::kFieldCount); ++n) {
        const QString& line = lines[n];
        if (n == 1) {
            record.directors = directorsAsShown(trimSpaces(line));
        } else if (n >= 9 && n <= 12) {
            if (isPictureLine(line)) {
                record.line(n) = line;
            }
        } else {
            record.line(n) = line;
        }
    }
    return record;
}

LoadedFilm loadFilm(const AppFolders& folders, const QString& givenName)
{
    LoadedFilm loaded;
    loaded.name = titreVersNomFichier(givenName);
    loaded.path = folders.findFilmFile(loaded.name);
    // The film list shows file names as they are, and a film imported from disk keeps the codes
    // of its name ("A%2bB.film"): the rule would turn such a name into one with no file, so the
    // name as given is tried too.
    if (loaded.path.isEmpty() && loaded.name != givenName) {
        if (const QString asGiven = folders.findFilmFile(givenName); !asGiven.isEmpty()) {
            loaded.name = givenName;
            loaded.path = asGiven;
        }
    }
    QByteArray bytes;
    if (!loaded.path.isEmpty()) {
        readRegularFile(loaded.path, kMaxFilmFileBytes, &bytes, &loaded.problem);
    }
    loaded.record = parseFilmFile(fromCp1252(bytes), givenName);
    // A name that is no file name gets no default picture either: it must not reach a path.
    if (isSafeFileName(loaded.name)) {
        QString cover = folders.defaultCoverPhoto(loaded.name);
        // A downloaded film keeps the catalogue's codes in its file name ("TOM %26 JERRY.film") and
        // its picture is filed under the name decoded ("TOM & JERRY.JPG"): found there when that
        // is where it is.
        // Names without a code, nearly all, cost no look at the disk.
        for (const QString& decoded : {decodeDownloadCodes(loaded.name), decodeArchiveCodes(loaded.name)}) {
            if (decoded == loaded.name || !isSafeFileName(decoded)) {
                continue;
            }
            const QString filed = folders.defaultCoverPhoto(decoded);
            if (!findFileIgnoringCase(filed).isEmpty() && findFileIgnoringCase(cover).isEmpty()) {
                cover = filed;
                break;
            }
        }
        if (loaded.record.frontPhoto.isEmpty()) {
            loaded.record.frontPhoto = cover;
        }
        if (loaded.record.backPhoto.isEmpty()) {
            loaded.record.backPhoto = cover;
        }
    }
    return loaded;
}

bool writeFilmRecord(const QString& path, const FilmRecord& record, QString* error)
{
    return writeFilmBytes(path, encodeFilmLines(fifteenLines(record)), error, nullptr);
}

QStringList listFilmNames(const AppFolders& folders, QString* error)
{
    std::optional<QStringList> files = listFolderFiles(folders.moviesFolder(), Entries::Files, error);
    if (!files) {
        return {};
    }
    std::sort(files->begin(), files->end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QStringList names;
    for (const QString& file : *files) {
        // Any name whose last four letters read "FILM", with one character before them dropped.
        if (file.size() > 5 && file.right(4).toUpper() == u"FILM") {
            names << file.left(file.size() - 5);
        }
    }
    return names;
}

SaveOutcome saveFilmRecord(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                           const FilmRecord& record)
{
    const QString name = trimSpaces(record.title);
    if (name.isEmpty()) {
        prompts.tell(texts.message(21), Prompts::Icon::Information);
        return SaveOutcome::NotSaved;
    }
    if (refuseUnsafeName(prompts, texts, name)) {
        return SaveOutcome::NotSaved;
    }
    const QStringList lines = fifteenLines(record);
    QString unencodable;
    for (const QString& value : lines) {
        for (QChar c : unencodableCp1252(value)) {
            if (!unencodable.contains(c)) {
                unencodable += c;
            }
        }
    }
    if (!unencodable.isEmpty()) {
        QString shown;
        for (QChar c : unencodable) {
            shown += (shown.isEmpty() ? u""_s : u" "_s) + c;
        }
        if (prompts.ask(texts.extra(i18n::Extra::UnencodableChars).arg(shown), Prompts::Buttons::YesNo,
                        Prompts::Icon::Warning) != Prompts::Answer::Yes) {
            return SaveOutcome::NotSaved;
        }
    }
    QDir().mkpath(folders.moviesFolder());
    const ProgramFolderLock lock(folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, folders, prompts, texts)) {
        return SaveOutcome::NotSaved;
    }
    return writeOrReport(prompts, texts, filmFileTarget(folders, name, u".Film"), lines);
}

SaveOutcome saveFromEditor(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                           const QString& currentTitle,
                           const std::function<FilmRecord()>& applyEditAndRebuild)
{
    if (trimSpaces(currentTitle).isEmpty()) {
        prompts.tell(texts.message(21), Prompts::Icon::Information);
        return SaveOutcome::NotSaved;
    }
    if (refuseUnsafeName(prompts, texts, trimSpaces(currentTitle))) {
        return SaveOutcome::NotSaved;
    }
    const auto answer = prompts.ask(texts.message(22) + currentTitle + u".FILM ?"_s, Prompts::Buttons::YesNo,
                                    Prompts::Icon::Question);
    QDir().mkpath(folders.moviesFolder());
    if (answer != Prompts::Answer::Yes) {
        return SaveOutcome::NotSaved;
    }
    return saveFilmRecord(folders, prompts, texts, applyEditAndRebuild());
}

SaveOutcome saveAfterPhotoChange(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                                 const FilmRecord& record)
{
    const QString name = trimSpaces(record.title);
    if (name.isEmpty()) {
        return SaveOutcome::NotSaved;
    }
    if (refuseUnsafeName(prompts, texts, name)) {
        return SaveOutcome::NotSaved;
    }
    const ProgramFolderLock lock(folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, folders, prompts, texts)) {
        return SaveOutcome::NotSaved;
    }
    const QString target = filmFileTarget(folders, name, u".Film");
    if (QFileInfo::exists(target)) {
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    }
    QDir().mkpath(folders.moviesFolder());
    return writeOrReport(prompts, texts, target, fifteenLines(record));
}

SaveOutcome saveCapture(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                        const CapturedFilm& film)
{
    const QString name = trimSpaces(film.title);
    if (name.isEmpty()) {
        prompts.tell(texts.extra(i18n::Extra::TitleFirst), Prompts::Icon::Information);
        return SaveOutcome::NotSaved;
    }
    if (refuseUnsafeName(prompts, texts, name)) {
        return SaveOutcome::NotSaved;
    }
    // From the question on an existing file to the photo put in place, so that two captures of
    // one film never interleave.
    const ProgramFolderLock lock(folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, folders, prompts, texts)) {
        return SaveOutcome::NotSaved;
    }
    QDir().mkpath(folders.moviesFolder());
    QDir().mkpath(folders.coversFolder());
    const QString fileName = name + u".FILM"_s;
    const QString target = filmFileTarget(folders, name, u".FILM");
    if (QFileInfo::exists(target) &&
        prompts.ask(texts.extra(i18n::Extra::FileExistsReplace).arg(fileName), Prompts::Buttons::YesNo,
                    Prompts::Icon::Question) != Prompts::Answer::Yes) {
        return SaveOutcome::NotSaved;
    }
    QStringList lines;
    for (const QString* value : {&film.title, &film.directors, &film.year, &film.country, &film.genre,
                                 &film.runningTime, &film.actors, &film.story, &film.distributors}) {
        lines << convertirRetours(trimSpaces(*value));
    }
    lines << folders.coversFolder() + name + u".JPG"_s;
    const SaveOutcome outcome = writeOrReport(prompts, texts, target, lines);
    if (outcome != SaveOutcome::Saved) {
        return outcome;
    }
    // The picture keeps its bitmap content under the .jpg name, as the covers expect it. The
    // fetched file is going away anyway, so a plain file is moved into place (replacing an older
    // cover in one step) rather than copied; a copy remains the way across file systems.
    const QString cover = folders.coversFolder() + name + u".jpg"_s;
    QString notSaved = film.photoNotSaved;
    std::error_code moveFailed;
    if (QFileInfo(folders.partnerPhoto()).isFile() && !QFileInfo(folders.partnerPhoto()).isSymLink()) {
        std::filesystem::rename(QFile::encodeName(folders.partnerPhoto()).toStdString(),
                                QFile::encodeName(cover).toStdString(), moveFailed);
    } else {
        moveFailed = std::make_error_code(std::errc::invalid_argument);
    }
    QByteArray photo;
    QString ignored;
    if (moveFailed && readRegularFile(folders.partnerPhoto(), -1, &photo, &ignored)) {
        writeOutputFile(cover, photo, &notSaved);
    }
    if (!notSaved.isEmpty()) {
        prompts.tell(texts.extra(i18n::Extra::FileNotWritten).arg(QDir::toNativeSeparators(cover), notSaved),
                     Prompts::Icon::Warning);
    }
    prompts.tell(texts.extra(i18n::Extra::FilmFileCreated).arg(fileName), Prompts::Icon::Information);
    QFile::remove(folders.partnerPhoto());
    return SaveOutcome::Saved;
}

}  // namespace pochetto
