// Film files: the name rule for displayed titles, the loader and the three writers
// (the field editor's save, the silent save after a photo change, and the partner capture).
#pragma once

#include "core/film_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace pochetto {

class AppFolders;
class Prompts;
namespace i18n {
class Traduction;
}

// "TITRE (LE)" -> "LE TITRE", then "%2b" -> "+" and "%25" -> "%".
QString titreVersNomFichier(const QString& displayedName);
// The article-tag move alone, without the "%" decoding (the film deletion uses this).
QString moveArticleTag(const QString& displayedName);
// The same, appended to `out`: no string of its own for callers that build a longer one.
void appendMovedArticleTag(QString& out, QStringView displayedName);

// The catalogue's codes of a name decoded, each at its first place, as the download decodes them
// ("%b0", "%26", "%2b") and as the import of an archive from disk does ("%25" too). A downloaded
// film's picture is filed under the name so decoded, while its film file keeps the codes.
QString decodeDownloadCodes(const QString& name);
QString decodeArchiveCodes(const QString& name);

// CR LF pairs inside a value become single LFs; the result holds no CR.
QString convertirRetours(const QString& text);

// The lines of a film file: a line ends at a CR (with an LF right after it); any other LF
// belongs to the field.
QStringList splitFilmLines(const QString& text);
// Fifteen values as a film file: Windows-1252, CR LF after every line.
QByteArray encodeFilmLines(const QStringList& values);

struct LoadedFilm
{
    FilmRecord record;
    QString name;     // the file name used, after titreVersNomFichier
    QString path;     // the film file read, "" when there was none
    QString problem;  // why the film file found could not be read; "" when it was
};

// No film file comes near this; a larger one is refused rather than read into memory, and none
// is written.
inline constexpr qint64 kMaxFilmFileBytes = qint64(1) << 20;
// A value taken from outside (a captured page, a collection) is cut past this many characters, so
// that fifteen of them still make a film file the reader takes.
inline constexpr qsizetype kMaxFilmValueChars = 32 * 1024;
// `text` cut to kMaxFilmValueChars, never between the two halves of a character.
QString capFilmValue(QString text);

// Writes a film file all or nothing: on failure the previous file stays whole.
bool writeFilmRecord(const QString& path, const FilmRecord& record, QString* error);

LoadedFilm loadFilm(const AppFolders& folders, const QString& givenName);
FilmRecord parseFilmFile(const QString& text, const QString& givenName);
// The picture types a film file keeps a photo path of (".BMP", ".GIF", ".JPG", ".JPEG"): a line
// with any other ending is no photo path.
const QStringList& filmPictureSuffixes();

// Film file names (without extension) in movies/, any case of ".film", in name order. A folder
// that cannot be read gives none, with the reason in `error`.
QStringList listFilmNames(const AppFolders& folders, QString* error = nullptr);

enum class SaveOutcome { Saved, NotSaved, Failed };

// The field editor's save. `applyEditAndRebuild` applies the editor's pending text to the covers
// and returns the record rebuilt from them; it runs only once the user has said Yes.
SaveOutcome saveFromEditor(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                           const QString& currentTitle,
                           const std::function<FilmRecord()>& applyEditAndRebuild);

// Writes the covers' record as its film file, after the checks of every save (a title, a safe
// name, characters the file can hold, the program folder free for writing); no question first.
SaveOutcome saveFilmRecord(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                           const FilmRecord& record);

// The silent save after a new photo was put into a frame.
SaveOutcome saveAfterPhotoChange(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                                 const FilmRecord& record);

// What the partner capture dialog holds when the user creates the film file.
struct CapturedFilm
{
    QString title;
    QString directors;
    QString year;
    QString country;
    QString genre;
    QString runningTime;
    QString actors;
    QString story;
    QString distributors;
    // Why the fetched picture could not be written, "" when it was or none came: the user is told
    // when the film file is created, as the cover photo is then missing.
    QString photoNotSaved = {};
};

// Writes the captured film and moves the fetched photo.bmp to covers/TITLE.jpg. A photo that
// cannot be put there leaves the previous one whole, and the user is told.
SaveOutcome saveCapture(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                        const CapturedFilm& film);

}  // namespace pochetto
