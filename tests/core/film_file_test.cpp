/*
 * Tests for the film-file layer: the rule that turns a displayed title into a file name,
 * line-break handling, loading a film by name from the movies folder, writing a record in
 * Windows-1252, listing films, the size and file-type limits on reading, and the Windows-1252
 * codec itself. Loader tests run in a fresh temporary folder each: they write raw bytes under
 * movies/ and then call loadFilm with a name that may differ from the file's, so both the lookup
 * and the parsing are exercised. File bytes are built with the same encoder the code uses rather
 * than written out by hand.
 */
#include "core/cp1252.h"
#include "core/film_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Goes through encodeFilmLines so these tests follow the real line format instead of restating it.
QByteArray crlf(const QStringList& lines)
{
    return encodeFilmLines(lines);
}

TEST(TitreVersNomFichier, MovesTheFirstTableTagToTheFrontAndDecodes)
{
    // Worked example of the single decoding pass: "100%252b" holds no "%2b", so only "%25" is
    // decoded, giving "100%2b", which is not decoded again.
    const std::pair<QString, QString> cases[] = {
        {u"FILM (LE)"_s, u"LE FILM"_s},
        {u"AMOUR (L')"_s, u"L'AMOUR"_s},
        {u"BEST OF (THE)"_s, u"THE BEST OF"_s},
        {u"A%2bB"_s, u"A+B"_s},
        {u"X (LE) (THE)"_s, u"LE X"_s},
        // Table order wins over the order in the name; what follows the tag is dropped.
        {u"A (THE) (LE)"_s, u"LE A (THE)"_s},
        {u"RUE (LA) 2"_s, u"LA RUE"_s},
        {u"(LE) FILM"_s, u"(LE) FILM"_s},
        {u"film (le)"_s, u"film (le)"_s},
        {u"NO TAG"_s, u"NO TAG"_s},
        {u"MEN (LES)"_s, u"LES MEN"_s},
        {u"PLANETE (UNE)"_s, u"UNE PLANETE"_s},
        {u"100%25"_s, u"100%"_s},
        // "%2b" first, then "%25", without a second pass.
        {u"100%252b"_s, u"100%2b"_s},
        {u"A%2Bb"_s, u"A%2Bb"_s},
        {u"TOTO%2b (LE)"_s, u"LE TOTO+"_s},
        {u""_s, u""_s},
        // Parentheses around other words, unclosed or nested, and more of them than usual.
        {u"((LE) X"_s, u"LE "_s},
        {u"X (2001) (LA)"_s, u"LA X (2001)"_s},
        {u"X (A) (B) (C) (D) (E) (LE)"_s, u"LE X (A) (B) (C) (D) (E)"_s},
        {u"X (A (LE"_s, u"X (A (LE"_s},
    };
    for (const auto& [displayed, name] : cases) {
        EXPECT_EQ(titreVersNomFichier(displayed), name) << displayed.toStdString();
    }
    // Moving the tag alone does no decoding, so "%2b" stays as typed.
    EXPECT_EQ(moveArticleTag(u"TOTO%2b (LE)"_s), u"LE TOTO%2b"_s);
}

TEST(ConvertirRetours, TurnsCrLfIntoLfAndLeavesNoCr)
{
    // A lone CR also becomes LF, while a CR LF pair counts as one break, not two.
    const std::pair<QString, QString> cases[] = {
        {u""_s, u""_s},
        {u"abc"_s, u"abc"_s},
        {u"a\nb"_s, u"a\nb"_s},
        {u"a\r\nb"_s, u"a\nb"_s},
        {u"a\r\nb\r\nc"_s, u"a\nb\nc"_s},
        {u"\r\nabc"_s, u"\nabc"_s},
        {u"a\r\n"_s, u"a\n"_s},
        {u"a\r\n\r\nb"_s, u"a\n\nb"_s},
        {u"a\rb"_s, u"a\nb"_s},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(convertirRetours(typed), stored) << typed.toStdString();
        EXPECT_FALSE(convertirRetours(typed).contains(u'\r'));
    }
}

TEST(FilmFileLines, EndAtCrAndKeepLoneLf)
{
    // A line ends at CR, with the LF after it consumed, so a lone LF stays inside a field; this is
    // how multi-line fields such as the actors survive. A final break adds no empty line.
    EXPECT_EQ(splitFilmLines(u"a\r\nb\nc\rd\r\n"_s), (QStringList{u"a"_s, u"b\nc"_s, u"d"_s}));
    EXPECT_EQ(splitFilmLines(u"last line without end"_s), QStringList{u"last line without end"_s});
    EXPECT_EQ(splitFilmLines(u"\r\n\r\n"_s), (QStringList{u""_s, u""_s}));
    EXPECT_TRUE(splitFilmLines(u""_s).isEmpty());
}

// Each test gets its own temporary folder; folders refers into tmp and is declared after it, so
// tmp is built first.
class FilmLoaderTest : public testing::Test
{
protected:
    test::TempFolder tmp;
    const AppFolders& folders = tmp.folders();

    // Writes the bytes as movies/fileName, then loads by name, which may differ in case or form
    // from the file name.
    LoadedFilm loadBytes(const QString& fileName, const QByteArray& bytes, const QString& name)
    {
        tmp.write(u"movies/"_s + fileName, bytes);
        return loadFilm(folders, name);
    }
};

// Nine lines give no photo lines, so the default cover serves as both front and back. The title
// keeps its spaces, and directors typed all in capitals come back recased.
TEST_F(FilmLoaderTest, NineLineFileUsesTheDefaultCoverForBothPhotos)
{
    const auto film = loadBytes(u"ALIEN.film"_s,
                                crlf({u" ALIEN "_s, u"RIDLEY SCOTT"_s, u"1979"_s, u"USA"_s, u"SF"_s, u"117"_s,
                                      u"Sigourney\nWeaver"_s, u"Story"_s, u"Fox"_s}),
                                u"ALIEN"_s);
    EXPECT_EQ(film.name, u"ALIEN"_s);
    EXPECT_EQ(film.path, folders.moviesFolder() + u"ALIEN.film"_s);
    EXPECT_EQ(film.record.title, u" ALIEN "_s);
    EXPECT_EQ(film.record.directors, u"Ridley Scott"_s);
    EXPECT_EQ(film.record.actors, u"Sigourney\nWeaver"_s);
    EXPECT_EQ(film.record.distributors, u"Fox"_s);
    EXPECT_EQ(film.record.frontPhoto, folders.path(u"\\covers\\ALIEN.jpg"));
    EXPECT_EQ(film.record.backPhoto, film.record.frontPhoto);
    EXPECT_EQ(film.record.frontPhoto2, u""_s);
}

// A downloaded film's file keeps the catalogue's codes in its name, its picture is filed under the
// name decoded: the film shows that picture, whatever code its name holds.
TEST_F(FilmLoaderTest, ADownloadedFilmFindsThePictureFiledUnderItsDecodedName)
{
    // Each case files a picture under the decoded name, then loads a film whose file keeps the
    // codes.
    const struct
    {
        QString film;     // as the catalogue names it, and its file
        QString picture;  // as the download or the import filed it
    } cases[] = {
        {u"TOM %26 JERRY"_s, u"TOM & JERRY.JPG"_s},
        {u"N%b05"_s, u"N°5.JPG"_s},
        {u"C %26 D %26 E"_s, u"C & D %26 E.JPG"_s},
        {u"100%25 COTON %26 LIN"_s, u"100% COTON & LIN.JPG"_s},
    };
    for (const auto& c : cases) {
        tmp.write(u"covers/"_s + c.picture, "picture");
        const LoadedFilm loaded = loadBytes(c.film + u".film"_s, "Titre\r\n", c.film);
        EXPECT_EQ(QFileInfo(loaded.record.frontPhoto).completeBaseName() + u".JPG"_s, c.picture)
            << c.film.toStdString();
        EXPECT_EQ(loaded.record.backPhoto, loaded.record.frontPhoto);
    }
    // A picture under the film's own name comes first.
    tmp.write(u"covers/A %26 B.jpg"_s, "own");
    tmp.write(u"covers/A & B.jpg"_s, "decoded");
    EXPECT_EQ(loadBytes(u"A %26 B.film"_s, "A\r\n", u"A %26 B"_s).record.frontPhoto,
              folders.coversFolder() + u"A %26 B.jpg"_s);
}

// Twenty lines: index 9 is the front photo, 10 the back, 11 and 12 the second pair, 13 and 14 the
// extra titles, and 15 to 19 are not read. The .png front line is expected to fall back to the
// default cover, the mixed-case .JPeG and the .gif to be kept, and .bmp.txt to be dropped.
TEST_F(FilmLoaderTest, PhotoLinesNeedAPictureExtensionAndLinesAfterFourteenAreIgnored)
{
    QStringList lines;
    for (int i = 0; i < 20; ++i) {
        lines << u"line %1"_s.arg(i);
    }
    lines[1] = u"  steven SPIELBERG  "_s;
    lines[9] = u"/pics/front.png"_s;
    lines[10] = u"C:\\pics\\back.JPeG"_s;
    lines[11] = u"/pics/second.gif"_s;
    lines[12] = u"/pics/second.bmp.txt"_s;
    const auto film = loadBytes(u"twenty.FILM"_s, crlf(lines), u"Twenty"_s);
    EXPECT_EQ(film.record.directors, u"steven SPIELBERG"_s);
    EXPECT_EQ(film.record.frontPhoto, folders.defaultCoverPhoto(u"Twenty"_s));
    EXPECT_EQ(film.record.backPhoto, u"C:\\pics\\back.JPeG"_s);
    EXPECT_EQ(film.record.frontPhoto2, u"/pics/second.gif"_s);
    EXPECT_EQ(film.record.backPhoto2, u""_s);
    EXPECT_EQ(film.record.extraTitleTop, u"line 13"_s);
    EXPECT_EQ(film.record.extraTitleBottom, u"line 14"_s);
}

TEST_F(FilmLoaderTest, DirectorsAreShownAsTypedUnlessAllInCapitals)
{
    // Only an all-capital entry is recased, each word starting after a space, dot, hyphen or
    // slash, accented letters included; mixed or lower case is only trimmed.
    const std::pair<QString, QString> cases[] = {
        {u"STEVEN SPIELBERG"_s, u"Steven Spielberg"_s},
        {u"F. W. MURNAU"_s, u"F. W. Murnau"_s},
        {u"JEAN-PIERRE JEUNET / GEORGES MÉLIÈS"_s, u"Jean-Pierre Jeunet / Georges Méliès"_s},
        {u"F. W. Murnau"_s, u"F. W. Murnau"_s},
        {u"Georges Méliès"_s, u"Georges Méliès"_s},
        {u"jean renoir"_s, u"jean renoir"_s},
        {u"  1927 "_s, u"1927"_s},
    };
    for (const auto& [stored, shown] : cases) {
        // Film files are stored in Windows-1252, so the text is encoded that way before writing.
        const QByteArray bytes = toCp1252(u"Titre\r\n"_s + stored + u"\r\n"_s);
        const auto film = loadBytes(u"directors.FILM"_s, bytes, u"directors"_s);
        EXPECT_EQ(film.record.directors, shown) << stored.toStdString();
    }
}

// Only the front photo is written, on the tenth line; with no back photo line, the back falls back
// to the default cover.
TEST_F(FilmLoaderTest, PartnerCaptureBackPhotoIsTheDefaultCover)
{
    const QString front = folders.coversFolder() + u"MON FILM.JPG"_s;
    QStringList lines{u"MON FILM"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, front};
    const auto film = loadBytes(u"MON FILM.FILM"_s, crlf(lines), u"MON FILM"_s);
    EXPECT_EQ(film.record.frontPhoto, front);
    EXPECT_EQ(film.record.backPhoto, folders.defaultCoverPhoto(u"MON FILM"_s));
}

TEST_F(FilmLoaderTest, MissingOrEmptyFileGivesTheNameAsPassedIn)
{
    // No file: the name has the tag rule applied ("TITRE (LE)" becomes "LE TITRE"), the path is
    // empty, and the title keeps the form passed in.
    auto missing = loadFilm(folders, u"TITRE (LE)"_s);
    EXPECT_EQ(missing.name, u"LE TITRE"_s);
    EXPECT_EQ(missing.path, u""_s);
    EXPECT_EQ(missing.record.title, u"TITRE (LE)"_s);
    EXPECT_EQ(missing.record.frontPhoto, folders.defaultCoverPhoto(u"LE TITRE"_s));

    // An empty file is found but has no lines, so the title falls back to the name.
    const auto empty = loadBytes(u"Vide.film"_s, QByteArray(), u"Vide"_s);
    EXPECT_EQ(empty.record.title, u"Vide"_s);
    EXPECT_EQ(empty.record.directors, u""_s);
}

TEST_F(FilmLoaderTest, LookupIgnoresCaseAndAppliesTheNameRule)
{
    // "TITRE (LE)" becomes "LE TITRE" and matches "le titre.Film" regardless of case.
    const auto film = loadBytes(u"le titre.Film"_s, crlf({u"LE TITRE"_s}), u"TITRE (LE)"_s);
    EXPECT_EQ(film.path, folders.moviesFolder() + u"le titre.Film"_s);
    EXPECT_EQ(film.record.title, u"LE TITRE"_s);
}

TEST_F(FilmLoaderTest, UnsafeNamesAreNoFile)
{
    // These files exist outside the movies folder or below it, so a path escape would find them.
    tmp.write(u"secret.film"_s, crlf({u"outside"_s}));
    tmp.write(u"movies/sub/inner.film"_s, crlf({u"inner"_s}));
    for (const QString& name :
         {u"../secret"_s, u"sub/inner"_s, u"sub\\inner"_s, u".."_s, u"."_s, u"a\tb"_s}) {
        // An unsafe name gives no path and no photo, and the title is the name as passed.
        const auto film = loadFilm(folders, name);
        EXPECT_EQ(film.path, u""_s) << name.toStdString();
        EXPECT_EQ(film.record.title, name);
        EXPECT_EQ(film.record.frontPhoto, u""_s);
    }
}

TEST_F(FilmLoaderTest, Windows1252SurvivesAWriteAndALoad)
{
    FilmRecord record;
    record.title = u"CŒUR D'ÉTÉ"_s;
    record.directors = u"François truffaut"_s;
    record.story = u"Prix : 10 € — « œuvre » naïve\nŸ, Š, ™, ‰ and the C1 gap \u0081"_s;
    record.frontPhoto = u"/covers/cœur.jpg"_s;
    record.backPhoto = record.frontPhoto;
    const QString path = folders.moviesFolder() + u"CŒUR D'ÉTÉ.Film"_s;
    QDir().mkpath(folders.moviesFolder());
    QString error;
    ASSERT_TRUE(writeFilmRecord(path, record, &error)) << error.toStdString();
    const QByteArray bytes = tmp.read(u"movies/CŒUR D'ÉTÉ.Film"_s);
    // Œ is stored as 0x8C and É as 0xC9, each line ends in CR LF, and the story's line break stays
    // a lone LF.
    EXPECT_TRUE(bytes.startsWith("C\x8C"
                                 "UR D'\xC9T\xC9\r\n"));
    EXPECT_TRUE(bytes.contains("10 \x80 \x97 \xAB \x9C"
                               "uvre \xBB na\xEFve\n\x9F"));
    // Two breaks at the end: the last field is empty and ends in CR LF too.
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    // The whole record, the C1 character included, must read back equal.
    EXPECT_EQ(loadFilm(folders, record.title).record, record);
}

TEST_F(FilmLoaderTest, FilmListTakesAnyNameEndingInFilm)
{
    // The test expects the last five characters to be dropped, so "abcfilm" lists as "ab". A file
    // named just "film", a .txt file and a directory are expected not to be listed.
    for (const QString& name :
         {u"b.FILM"_s, u"A.film"_s, u"abcfilm"_s, u"c.Film"_s, u"notes.txt"_s, u"film"_s}) {
        tmp.write(u"movies/"_s + name, "x");
    }
    QDir().mkpath(tmp.path(u"movies/dir.film"_s));
    EXPECT_EQ(listFilmNames(folders), (QStringList{u"A"_s, u"ab"_s, u"b"_s, u"c"_s}));
}

TEST_F(FilmLoaderTest, OnlyRegularFilesOfAtMostOneMebibyteAreRead)
{
    QDir().mkpath(folders.moviesFolder());
    // Encodes the path for the POSIX calls below.
    const auto at = [&](const char* name) {
        return QFile::encodeName(tmp.path(u"movies/"_s + QString::fromLatin1(name)));
    };
    // A FIFO would block a plain read, so the loader must refuse it before opening.
    ASSERT_EQ(::mkfifo(at("FIFO.film").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", at("ZERO.film").constData()), 0);
    {
        // A gigabyte that takes no room on the disk.
        QFile huge(tmp.path(u"movies/HUGE.film"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // Resizing creates a sparse file: a gigabyte in size that takes almost no disk space.
        ASSERT_TRUE(huge.resize(qint64(1) << 30));
    }
    // The file is exactly kMaxFilmFileBytes: 8 fewer x's, plus "\r\nYEAR\r\n", which is 8 bytes.
    // So the limit includes its own size, and the title is kMaxFilmFileBytes - 8 characters long.
    tmp.write(u"movies/LIMIT.film"_s, QByteArray(kMaxFilmFileBytes - 8, 'x') + "\r\nYEAR\r\n");
    const struct
    {
        const char* name;
        QString problem;
    } cases[] = {{"FIFO", u"not a regular file"_s},
                 {"fifo", u"not a regular file"_s},
                 {"ZERO", u"not a regular file"_s},
                 {"HUGE", u"larger than 1 MiB"_s},
                 {"LIMIT", u""_s}};
    for (const auto& c : cases) {
        // "fifo" reaches FIFO.film through the case-insensitive lookup.
        const LoadedFilm film = loadFilm(folders, QString::fromLatin1(c.name));
        EXPECT_EQ(film.problem, c.problem) << c.name;
        EXPECT_FALSE(film.path.isEmpty()) << c.name;
        // What was refused reads as a missing film file.
        EXPECT_EQ(film.record.title.size(), c.problem.isEmpty() ? kMaxFilmFileBytes - 8 : qsizetype(4))
            << c.name;
    }
    // The special files are not films to list.
    EXPECT_EQ(listFilmNames(folders), (QStringList{u"HUGE"_s, u"LIMIT"_s, u"ZERO"_s}));
}

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    QString unencodable;
    // All 256 byte values decode and encode back unchanged, with nothing reported as unencodable.
    EXPECT_EQ(toCp1252(fromCp1252(all), &unencodable), all);
    EXPECT_TRUE(unencodable.isEmpty());
    EXPECT_EQ(fromCp1252("\x80\x9C\xE9"), u"€œé"_s);
    // Each character outside Windows-1252 becomes one '?', the emoji included though it is a
    // surrogate pair, and the unencodable list holds each one once, in order of first use.
    EXPECT_EQ(toCp1252(u"a漢b😀c漢"_s, &unencodable), QByteArray("a?b?c?"));
    EXPECT_EQ(unencodable, u"漢😀"_s);
}

}  // namespace
