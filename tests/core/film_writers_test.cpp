/*
 * Tests the three ways a film record reaches the movies folder: the editor's save, the save after
 * a photo change and the partner capture. They also cover film deletion, the program-folder lock
 * file and the output-file writer. Each test runs against a fixture that owns a temporary folder,
 * and AppFolders point every writer into it. Scripted prompts hand back queued Yes/No answers and
 * record each message shown. Texts are set to French so messages can be compared as literal
 * strings. Answers must be queued before the call that asks for them, and files are read back as
 * Latin-1 lines split on CRLF.
 */
#include "core/film_file.h"
#include "core/output_file.h"
#include "core/writer_lock.h"
#include "cover/film_editing.h"
#include "i18n/traduction.h"
#include "support/file_size_limit.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sys/stat.h>

using namespace pochetto;
using namespace Qt::StringLiterals;
using Answer = Prompts::Answer;

namespace {

class FilmWritersTest : public testing::Test
{
protected:
    // Declared before folders, which refers to it, so the folder exists before folders is bound to
    // it.
    test::TempFolder tmp;
    const AppFolders& folders = tmp.folders();
    test::ScriptedPrompts prompts;
    i18n::Traduction texts;

    // French is chosen so every expected message below can be written as a literal French string.
    void SetUp() override { texts.choisirLangue(u"FR"_s); }

    // Every one of the 15 fields gets a distinct value, so a field written to the wrong line shows
    // up. Only the title varies from call to call. Actors and story hold a bare LF to check that a
    // multi-line field stays on one CRLF-ended line.
    static FilmRecord sample(const QString& title)
    {
        FilmRecord r;
        r.title = title;
        r.directors = u"Jean Renoir"_s;
        r.year = u"1937"_s;
        r.country = u"France"_s;
        r.genre = u"Drame"_s;
        r.runningTime = u"114 min"_s;
        r.actors = u"Jean Gabin\nPierre Fresnay"_s;
        r.story = u"Un camp de prisonniers.\nL'évasion."_s;
        r.distributors = u"RAC"_s;
        r.frontPhoto = u"/photos/front.jpg"_s;
        r.backPhoto = u"/photos/back.jpg"_s;
        r.frontPhoto2 = u"/photos/front2.jpg"_s;
        r.backPhoto2 = u"/photos/back2.jpg"_s;
        r.extraTitleTop = u"Top"_s;
        r.extraTitleBottom = u"Bottom"_s;
        return r;
    }

    // Decodes as Latin-1 because the files are single-byte text, with é stored as the byte E9. The
    // trailing CRLF is chopped before splitting, so "a\r\nb\r\n" becomes "a\r\nb" and then
    // ["a","b"], with no empty last element. A bare LF inside a field is left in place.
    QStringList linesOf(const QString& fileName) const
    {
        QString text = QString::fromLatin1(tmp.read(u"movies/"_s + fileName));
        EXPECT_TRUE(text.endsWith(u"\r\n"_s));
        text.chop(2);
        return text.split(u"\r\n"_s);
    }

    // Lists only files, in QDir's default name order, which is why the expected lists below are
    // sorted.
    QStringList movieFiles() const { return QDir(folders.moviesFolder()).entryList(QDir::Files); }

    // Passes the record's own title as the name to ask about. The lambda that hands over the
    // record is called only once the user has agreed.
    SaveOutcome editorSave(const FilmRecord& record)
    {
        return saveFromEditor(folders, prompts, texts, record.title, [record] { return record; });
    }
};

TEST_F(FilmWritersTest, EditorSaveAsksThenWritesFifteenLines)
{
    FilmRecord record = sample(u"  LA GRANDE ILLUSION "_s);
    record.story = u"Un camp.\r\nL'évasion."_s;  // as typed in the editor's box
    bool applied = false;
    prompts.answer(Answer::Yes);
    const auto outcome = saveFromEditor(folders, prompts, texts, record.title, [&] {
        applied = true;
        return record;
    });
    EXPECT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_TRUE(applied);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text,
              u"Voulez vous sauvegarder votre fichier   LA GRANDE ILLUSION .FILM ?"_s);
    EXPECT_EQ(prompts.shown()[0].icon, Prompts::Icon::Question);
    EXPECT_EQ(movieFiles(), QStringList{u"LA GRANDE ILLUSION.Film"_s});
    const QStringList lines = linesOf(u"LA GRANDE ILLUSION.Film"_s);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], u"  LA GRANDE ILLUSION "_s);
    EXPECT_EQ(lines[7], QString::fromLatin1("Un camp.\nL'\xE9vasion."));
    EXPECT_EQ(lines[12], u"/photos/back2.jpg"_s);
    EXPECT_EQ(lines[14], u"Bottom"_s);
}

TEST_F(FilmWritersTest, EditorSaveStopsOnAnEmptyTitleOrNo)
{
    // A blank title gives a message and no question, and the movies folder is never created.
    EXPECT_EQ(editorSave(sample(u"   "_s)), SaveOutcome::NotSaved);
    EXPECT_EQ(prompts.texts(), QStringList{u"Veuillez d'abord saisir un titre de film"_s});
    EXPECT_FALSE(QFileInfo::exists(folders.moviesFolder()));

    // With No, the lambda is never called, so the record is never taken from the editor.
    prompts.answer(Answer::No);
    bool applied = false;
    EXPECT_EQ(saveFromEditor(folders, prompts, texts, u"X"_s,
                             [&] {
                                 applied = true;
                                 return sample(u"X"_s);
                             }),
              SaveOutcome::NotSaved);
    EXPECT_FALSE(applied);
    // The folder is made before the answer counts; nothing is written into it.
    EXPECT_TRUE(QFileInfo(folders.moviesFolder()).isDir());
    EXPECT_TRUE(movieFiles().isEmpty());
}

TEST_F(FilmWritersTest, TheThreeWritersDiffer)
{
    // Editor's save and photo save: ".Film", 15 lines, untrimmed title, values kept.
    prompts.answer(Answer::Yes);
    // The single queued Yes is used by the editor save; the photo save must not ask anything.
    ASSERT_EQ(editorSave(sample(u" EDITEUR "_s)), SaveOutcome::Saved);
    ASSERT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u" PHOTO "_s)), SaveOutcome::Saved);
    EXPECT_EQ(prompts.shown().size(), 1u);  // the photo save asks nothing

    // Partner capture: ".FILM", 10 trimmed lines, the photo under covers/.
    CapturedFilm captured{u" CAPTURE "_s, u" Jean Renoir "_s, u"1937"_s,       u"France"_s,
                          u"Drame"_s,     u"114 min"_s,       u"Jean Gabin"_s, u"  Ligne 1\r\nLigne 2  "_s,
                          u"RAC "_s};
    // Written at the temporary folder's root as the partner photo. saveCapture moves it to covers/
    // under the title.
    tmp.write(u"photo.bmp"_s, "BM-picture");
    ASSERT_EQ(saveCapture(folders, prompts, texts, captured), SaveOutcome::Saved);

    EXPECT_EQ(movieFiles(), (QStringList{u"CAPTURE.FILM"_s, u"EDITEUR.Film"_s, u"PHOTO.Film"_s}));
    for (const char* name : {"EDITEUR.Film", "PHOTO.Film"}) {
        const QStringList lines = linesOf(QString::fromLatin1(name));
        ASSERT_EQ(lines.size(), 15) << name;
        EXPECT_TRUE(lines[0].startsWith(u' ')) << name;
        EXPECT_EQ(lines[6], u"Jean Gabin\nPierre Fresnay"_s);
        EXPECT_EQ(lines[9], u"/photos/front.jpg"_s);
    }
    const QStringList lines = linesOf(u"CAPTURE.FILM"_s);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], u"CAPTURE"_s);
    EXPECT_EQ(lines[1], u"Jean Renoir"_s);
    // The capture trims each field at both ends and turns the inner CRLF into a LF.
    EXPECT_EQ(lines[7], u"Ligne 1\nLigne 2"_s);
    EXPECT_EQ(lines[8], u"RAC"_s);
    // The stored path ends in ".JPG" in upper case, while the file written on disk is ".jpg".
    EXPECT_EQ(lines[9], folders.coversFolder() + u"CAPTURE.JPG"_s);
    EXPECT_EQ(tmp.read(u"covers/CAPTURE.jpg"_s), QByteArray("BM-picture"));
    EXPECT_FALSE(QFileInfo::exists(folders.partnerPhoto()));
    EXPECT_EQ(prompts.texts().last(), u"Le fichier CAPTURE.FILM a été correctement créé !"_s);
}

TEST_F(FilmWritersTest, PhotoSaveIsSilentWithoutTitleAndReplacesAReadOnlyFile)
{
    // A blank title here ends the save without any message at all.
    EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u" "_s)), SaveOutcome::NotSaved);
    EXPECT_TRUE(prompts.shown().empty());

    // The existing file is made read-only, yet it is still replaced, and the new file can be
    // written to.
    const QString old = tmp.write(u"movies/RO.Film"_s, "old\r\n");
    QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadUser);
    ASSERT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u"RO"_s)), SaveOutcome::Saved);
    EXPECT_EQ(linesOf(u"RO.Film"_s).size(), 15);
    EXPECT_TRUE(QFileInfo(old).isWritable());
}

TEST_F(FilmWritersTest, CaptureAsksBeforeReplacingAndNeedsATitle)
{
    CapturedFilm film;
    film.title = u"  "_s;
    EXPECT_EQ(saveCapture(folders, prompts, texts, film), SaveOutcome::NotSaved);
    EXPECT_EQ(prompts.texts(), QStringList{u"Veuillez d'abord renseigner le titre !"_s});

    // Stored in lower case, the file still matches the title DEJA, so the capture asks before
    // replacing it.
    tmp.write(u"movies/deja.film"_s, "old\r\n");
    film.title = u"DEJA"_s;
    prompts.answer(Answer::No);
    EXPECT_EQ(saveCapture(folders, prompts, texts, film), SaveOutcome::NotSaved);
    EXPECT_EQ(prompts.texts().last(), u"Le fichier DEJA.FILM existe déjà \rVoulez vous l'écraser ?"_s);
    EXPECT_EQ(tmp.read(u"movies/deja.film"_s), QByteArray("old\r\n"));

    // Yes replaces the existing file under its own name: one film, one file.
    prompts.answer(Answer::Yes);
    // With Yes the capture writes under the existing name "deja.film" instead of adding
    // "DEJA.FILM" beside it.
    EXPECT_EQ(saveCapture(folders, prompts, texts, film), SaveOutcome::Saved);
    EXPECT_EQ(movieFiles(), QStringList{u"deja.film"_s});
    EXPECT_EQ(linesOf(u"deja.film"_s).size(), 10);
}

TEST_F(FilmWritersTest, UnsafeTitlesAreRefusedByEveryWriter)
{
    // Placed one level above movies/, which is exactly what "../victim" would reach.
    tmp.write(u"victim.Film"_s, "keep");
    for (const QString& title : {u"../victim"_s, u"a/b"_s, u"a\\b"_s, u".."_s, u"."_s, u"bell\a"_s}) {
        // Two Yes answers are queued in case a writer asks before refusing. The prompts are reset
        // at the end of each pass, so the count of three is per title.
        prompts.answer(Answer::Yes).answer(Answer::Yes);
        EXPECT_EQ(editorSave(sample(title)), SaveOutcome::NotSaved);
        EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(title)), SaveOutcome::NotSaved);
        CapturedFilm captured;
        captured.title = title;
        EXPECT_EQ(saveCapture(folders, prompts, texts, captured), SaveOutcome::NotSaved);
        const QString refusal = texts.extra(i18n::Extra::UnsafeFilmTitle).arg(title);
        EXPECT_EQ(prompts.texts().count(refusal), 3) << title.toStdString();
        prompts = test::ScriptedPrompts();
    }
    EXPECT_EQ(tmp.read(u"victim.Film"_s), QByteArray("keep"));
    EXPECT_TRUE(movieFiles().isEmpty());
    // A colon is common in titles and stays allowed.
    prompts.answer(Answer::Yes);
    // The same Yes path still saves a title that contains a colon.
    EXPECT_EQ(editorSave(sample(u"STAR WARS : EPISODE I"_s)), SaveOutcome::Saved);
}

TEST_F(FilmWritersTest, EditorSaveNamesTheCharactersWindows1252CannotHold)
{
    FilmRecord record = sample(u"KANJI"_s);
    record.story = u"漢字 and ✓ and 漢"_s;
    // Yes answers the save question, and No answers the warning about characters the encoding
    // cannot hold.
    prompts.answer(Answer::Yes).answer(Answer::No);
    EXPECT_EQ(editorSave(record), SaveOutcome::NotSaved);
    // Each character that cannot be encoded is named once, in order of first appearance. "漢字 and ✓
    // and 漢" therefore gives "漢 字 ✓".
    EXPECT_EQ(prompts.texts().last(), texts.extra(i18n::Extra::UnencodableChars).arg(u"漢 字 ✓"_s));
    EXPECT_TRUE(movieFiles().isEmpty());

    prompts.answer(Answer::Yes).answer(Answer::Yes);
    EXPECT_EQ(editorSave(record), SaveOutcome::Saved);
    // After the second Yes, each character that cannot be encoded is written as '?'.
    EXPECT_EQ(linesOf(u"KANJI.Film"_s)[7], u"?? and ? and ?"_s);
}

// Half a surrogate pair (text from a broken page or file) once made the writer throw and end the
// program when it put the file in place.
TEST_F(FilmWritersTest, ATitleThatIsNoValidTextIsSavedAsTheSystemNamesIt)
{
    // Only the start and end of the name are checked, because the middle is whatever the system
    // turns the lone surrogate into.
    const QString title = u"BROKEN "_s + QChar(0xD800) + u" TITLE"_s;
    prompts.answer(Answer::Yes).answer(Answer::Yes);
    EXPECT_EQ(editorSave(sample(title)), SaveOutcome::Saved);
    ASSERT_EQ(movieFiles().size(), 1);
    EXPECT_TRUE(movieFiles().first().startsWith(u"BROKEN "_s));
    EXPECT_TRUE(movieFiles().first().endsWith(u" TITLE.Film"_s));
}

TEST_F(FilmWritersTest, AFailedWriteKeepsThePreviousFileAndSaysSo)
{
    // The previous file is built with the writers' own encoder, so a byte-for-byte compare shows
    // it was left untouched.
    const QByteArray old = encodeFilmLines({u"OLD"_s, u"previous"_s});
    tmp.write(u"movies/OLD.Film"_s, old);
    FilmRecord record = sample(u"OLD"_s);
    // The 4000-character story makes any write run past the 64-byte cap.
    record.story = QString(4000, u'x');

    // The file system refuses to grow any file past 64 bytes, half-way through the write.
    SaveOutcome editor = SaveOutcome::Saved;
    SaveOutcome photo = SaveOutcome::Saved;
    {
        // The limit lasts only for this block and is lifted before the checks run. One Yes is
        // queued for the editor save; the photo save does not ask.
        const test::FileSizeLimit tiny(64);
        prompts.answer(Answer::Yes);
        editor = editorSave(record);
        photo = saveAfterPhotoChange(folders, prompts, texts, record);
    }

    EXPECT_EQ(editor, SaveOutcome::Failed);
    EXPECT_EQ(photo, SaveOutcome::Failed);
    EXPECT_EQ(tmp.read(u"movies/OLD.Film"_s), old);
    // No second file is left next to the old one after the failed writes.
    EXPECT_EQ(movieFiles(), QStringList{u"OLD.Film"_s});
    EXPECT_TRUE(
        prompts.texts().last().startsWith(u"La fiche film OLD.Film n'a pas pu être enregistrée : "_s));
    EXPECT_EQ(prompts.shown().back().icon, Prompts::Icon::Critical);
}

TEST_F(FilmWritersTest, DeletingAFilmRemovesItsPictureAndFileWhateverTheirCase)
{
    // The title as listed, "FILM (LE)", names the file "LE FILM". Its picture and film file are
    // matched whatever their case.
    tmp.write(u"covers/le film.jpg"_s, "picture");
    const QString film = tmp.write(u"movies/LE FILM.film"_s, "LE FILM\r\n");
    QFile::setPermissions(film, QFile::ReadOwner);
    tmp.write(u"movies/AUTRE.film"_s, "AUTRE\r\n");

    prompts.answer(Answer::No);
    // No returns false and deletes nothing.
    EXPECT_FALSE(supprimerFilm(folders, prompts, texts, u"FILM (LE)"_s));
    EXPECT_EQ(movieFiles().size(), 2);
    prompts.answer(Answer::Yes);
    // Yes deletes both files, even though the film file is read-only.
    EXPECT_TRUE(supprimerFilm(folders, prompts, texts, u"FILM (LE)"_s));
    EXPECT_EQ(prompts.texts().last(), u"Voulez vous vraiment supprimer la fiche film : FILM (LE) ?"_s);
    EXPECT_EQ(prompts.shown().back().buttons, Prompts::Buttons::YesNoSafe);  // Enter keeps the film
    EXPECT_EQ(movieFiles(), QStringList{u"AUTRE.film"_s});
    EXPECT_FALSE(QFileInfo::exists(tmp.path(u"covers/le film.jpg"_s)));
    // Nothing to delete, or a name that is no file name: still a Yes for the lists.
    prompts.answer(Answer::Yes).answer(Answer::Yes);
    // Both calls return true even though nothing is deleted. The name that points outside the
    // folder leaves AUTRE.film alone.
    EXPECT_TRUE(supprimerFilm(folders, prompts, texts, u"ABSENT"_s));
    EXPECT_TRUE(supprimerFilm(folders, prompts, texts, u"../AUTRE"_s));
    EXPECT_EQ(movieFiles(), QStringList{u"AUTRE.film"_s});
}

}  // namespace

TEST_F(FilmWritersTest, WhileAnotherCopyWritesTheFilmIsNotSavedAndTheUserIsTold)
{
    QDir().mkpath(folders.moviesFolder());
    // The lock file as another copy of the program holds it.
    QLockFile other(folders.path(u".pochetto.lock"));
    ASSERT_TRUE(other.tryLock(0));
    // While the lock is held, the result is NotSaved rather than Failed. The message names the
    // program folder and the lock file.
    EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u"OCCUPE"_s)), SaveOutcome::NotSaved);
    EXPECT_EQ(prompts.texts(),
              QStringList{texts.extra(i18n::Extra::AnotherCopyWriting)
                              .arg(folders.programFolder(), folders.path(u".pochetto.lock"))});
    EXPECT_TRUE(movieFiles().isEmpty());

    // Once the other holder lets go, the same save goes through.
    other.unlock();
    EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u"OCCUPE"_s)), SaveOutcome::Saved);
    EXPECT_EQ(movieFiles(), QStringList{u"OCCUPE.Film"_s});
}

// No writer leaves a film file its own reader refuses: past the reader's limit the film stays as
// it was, and the message speaks of a previous file only when there was one.
TEST_F(FilmWritersTest, AFilmPastTheReadersLimitIsNotWritten)
{
    FilmRecord big = sample(u"LONGUE"_s);
    // The story alone is as large as the limit, so the whole file is over it once the other fields
    // are added.
    big.story = QString(kMaxFilmFileBytes, u'a');
    const QString why = texts.extra(i18n::Extra::LargerThanMiB).arg(1);
    EXPECT_EQ(saveFilmRecord(folders, prompts, texts, big), SaveOutcome::Failed);
    EXPECT_EQ(prompts.texts().value(0),
              texts.extra(i18n::Extra::FilmNotSavedFirst).arg(u"LONGUE.Film"_s, why));
    EXPECT_TRUE(movieFiles().isEmpty());

    ASSERT_EQ(saveFilmRecord(folders, prompts, texts, sample(u"LONGUE"_s)), SaveOutcome::Saved);
    const QByteArray before = tmp.read(u"movies/LONGUE.Film"_s);
    EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, big), SaveOutcome::Failed);
    EXPECT_EQ(prompts.texts().last(), texts.extra(i18n::Extra::FilmNotSaved).arg(u"LONGUE.Film"_s, why));
    CapturedFilm captured{u"LONGUE"_s, {}, {}, {}, {}, {}, {}, big.story, {}};
    prompts.answer(Answer::Yes);
    // The capture asks to replace the file, gets Yes, and still fails on size.
    EXPECT_EQ(saveCapture(folders, prompts, texts, captured), SaveOutcome::Failed);
    EXPECT_EQ(tmp.read(u"movies/LONGUE.Film"_s), before);
    QString error;
    // The low-level writer returns false and reports only the bare reason.
    EXPECT_FALSE(writeFilmRecord(folders.moviesFolder() + u"LONGUE.Film"_s, big, &error));
    EXPECT_EQ(error, why);
    EXPECT_EQ(tmp.read(u"movies/LONGUE.Film"_s), before);

    // Right at the limit it is written, and read back whole.
    FilmRecord full = sample(u"PLEINE"_s);
    // The other fields are encoded first with an empty story, giving N bytes. The story then gets
    // kMaxFilmFileBytes minus N one-byte 'b' characters, so the file is exactly at the limit.
    full.story.clear();
    QStringList lines;
    for (int n = 0; n < FilmRecord::kFieldCount; ++n) {
        lines << full.line(n);
    }
    full.story = QString(kMaxFilmFileBytes - encodeFilmLines(lines).size(), u'b');
    EXPECT_EQ(saveFilmRecord(folders, prompts, texts, full), SaveOutcome::Saved);
    // Reading the file back gives the whole story, so the reader accepts a file that is exactly at
    // the limit.
    EXPECT_EQ(loadFilm(folders, u"PLEINE"_s).record.story, full.story);
}

// The lock file is never opened when it is no file, and one that names no holder (a power cut
// right after it was made) stops nobody once it is a few seconds old.
TEST_F(FilmWritersTest, ALockFileThatIsNoFileOrNamesNoHolderStopsNobodyForGood)
{
    QDir().mkpath(folders.moviesFolder());
    const QString lockFile = folders.path(u".pochetto.lock");
    const QString refused = texts.extra(i18n::Extra::LockNotRegular).arg(lockFile);
    // A FIFO in place of the lock file. It must be refused without the writers opening it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0);
    EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u"TUBE"_s)), SaveOutcome::NotSaved);
    EXPECT_EQ(prompts.texts(), QStringList{refused});
    {
        // Even with a 60000 timeout, the lock reports it was refused and is not held. lockProblem
        // gives the same message the save showed.
        const ProgramFolderLock lock(folders, 60000);
        EXPECT_TRUE(lock.refused());
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lockProblem(lock, folders, texts), refused);
    }
    QFile::remove(lockFile);
    // A symbolic link to a path that does not exist is refused as well.
    ASSERT_TRUE(QFile::link(folders.path(u"ailleurs"_s), lockFile));
    EXPECT_TRUE(ProgramFolderLock(folders, 0).refused());
    QFile::remove(lockFile);
    EXPECT_TRUE(movieFiles().isEmpty());

    // One minute back, old enough for a lock file that names no holder to be taken over.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    for (const QByteArray& content :
         {QByteArray(), QByteArray("\x01\x02garbage"), QByteArray("0\n"), QByteArray(10000, 'g')}) {
        tmp.write(u".pochetto.lock"_s, content);
        {
            // Just made: its maker may be writing into it this very moment.
            const ProgramFolderLock lock(folders, 0);
            EXPECT_TRUE(lock.busy());
            EXPECT_EQ(lockProblem(lock, folders, texts),
                      texts.extra(i18n::Extra::AnotherCopyWriting).arg(folders.programFolder(), lockFile));
        }
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Moving the time back one minute turns the same contents from busy to held.
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        const ProgramFolderLock lock(folders, 0);
        EXPECT_TRUE(lock.held()) << content.toStdString();
    }
    // With no lock left held, the save goes through.
    EXPECT_EQ(saveAfterPhotoChange(folders, prompts, texts, sample(u"TUBE"_s)), SaveOutcome::Saved);
}

// A file the program writes replaces a file, never a pipe, a device or a folder of that name.
TEST_F(FilmWritersTest, OnlyARegularFileIsReplaced)
{
    const QString fifo = tmp.path(u"sortie.png"_s);
    // Each target is a FIFO, a folder or a device, and writeOutputFile must refuse all three with
    // the same message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = tmp.path(u"dossier.png"_s);
    QDir().mkpath(folder);
    for (const QString& target : {fifo, folder, u"/dev/null"_s}) {
        QString error;
        EXPECT_FALSE(writeOutputFile(target, "bytes", &error)) << target.toStdString();
        EXPECT_EQ(error, u"not a regular file (a folder, a pipe, a device or a socket)"_s);
    }
    // The FIFO is still not a regular file and the folder is still a folder.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // No temporary ".part" file, hidden ones included, is left behind by the refused writes.
    EXPECT_TRUE(QDir(tmp.path({})).entryList({u"*.part"_s}, QDir::Files | QDir::Hidden).isEmpty());
}
