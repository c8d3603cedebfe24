// Extraction of archives made here with libzip, honest ones and hostile ones, into a real folder.
#include "catalogue/zip_extraction.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/test_zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include <zip.h>

#include <sys/stat.h>

// Readable failures for names and lists of names.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened, including one that does not exist, reads as an empty array, so the
// checks below cannot tell a missing file from an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open records a fatal failure and returns from this helper only; the calling test goes
// on running.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file and link below `root`, relative to it, sorted.
QStringList everythingBelow(const QString& root)
{
    // Hidden and System are included so that dot files and special entries such as FIFOs or
    // dangling links are reported too.
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders are left out, so empty folders never show, but a link to a folder is kept. The
        // iterator does not follow links, so nothing reached through such a link is listed.
        if (!it.fileInfo().isDir() || it.fileInfo().isSymLink()) {
            found << QDir(root).relativeFilePath(path);
        }
    }
    // Sorting makes the result independent of the order the file system returns entries in.
    found.sort();
    return found;
}

class ZipExtractionTest : public testing::Test
{
protected:
    // Archives are built inside the scratch folder, apart from the program folder.
    QString archive(const QString& name) const { return work.filePath(name); }
    // Joins by plain concatenation, so it relies on moviesFolder() ending with a separator; with
    // no name it gives the folder itself.
    QString movies(const QString& name = {}) const { return data.folders().moviesFolder() + name; }

    // Kept apart from the program folder so that anything an extraction wrongly writes outside
    // shows up when this folder is listed.
    QTemporaryDir work;  // archives and anything "outside"
    TempFolder data;     // the program folder
    ScriptedPrompts user;
};

TEST_F(ZipExtractionTest, FilmArchiveIsExtractedWithItsFolders)
{
    // The cover bytes hold NULs, a CR LF pair and a 0x1A byte, so any text-mode handling or cut at
    // a NUL would change what lands on disk.
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg += QByteArray(5000, '\0') + "\r\n\x1A";
    const QString zip = makeZip(archive(u"film.zip"_s),
                                {zipFile("NOSFERATU.film", "Nosferatu\r\nF.W. Murnau\r\n1922\r\n"),
                                 zipFile("NOSFERATU.JPG", jpeg), zipFile("(c).txt", "Moviecovers"),
                                 zipFolder("extra/"), zipFile("extra/back/verso.jpg", "verso", true)});

    ZipExtractor extractor(data.folders(), user);
    // The folder entry "extra/" is not expected among the written names; only files are reported.
    const ResultatDecompression r = extractor.DecompresserZip(zip);

    EXPECT_EQ(r.code, 0) << r.reason.toStdString();
    EXPECT_EQ(r.reason, u""_s);
    // Written names come in archive order, unlike the sorted listing of the folder checked below.
    EXPECT_EQ(r.written, (QStringList{u"NOSFERATU.film"_s, u"NOSFERATU.JPG"_s, u"(c).txt"_s,
                                      u"extra/back/verso.jpg"_s}));
    EXPECT_EQ(readFile(movies(u"NOSFERATU.film"_s)), "Nosferatu\r\nF.W. Murnau\r\n1922\r\n");
    EXPECT_EQ(readFile(movies(u"NOSFERATU.JPG"_s)), jpeg);
    EXPECT_EQ(readFile(movies(u"extra/back/verso.jpg"_s)), "verso");
    // "(c).txt" sorts first because '(' comes before any letter.
    EXPECT_EQ(everythingBelow(movies()), (QStringList{u"(c).txt"_s, u"NOSFERATU.JPG"_s, u"NOSFERATU.film"_s,
                                                      u"extra/back/verso.jpg"_s}));
    // Nothing existed beforehand, so no replace question was asked.
    EXPECT_TRUE(user.shown().empty());
}

TEST_F(ZipExtractionTest, ExistingFilesAreReplacedOnlyWhenTheUserSaysYes)
{
    // A, B and C will already exist, so each may prompt; D is new and is always written.
    const QString zip =
        makeZip(archive(u"films.zip"_s), {zipFile("A.film", "new a"), zipFile("B.film", "new b"),
                                          zipFile("C.film", "new c"), zipFile("D.film", "new d")});
    using A = Prompts::Answer;
    // Each answer is consumed by one replace question in archive order; kept lists the files whose
    // old content stayed.
    const struct
    {
        std::vector<A> answers;
        QByteArray a, b, c;
        QStringList kept;
    } cases[] = {
        {{A::Yes, A::Yes, A::Yes}, "new a", "new b", "new c", {}},
        {{A::No, A::Yes, A::No}, "old", "new b", "old", {u"A.film"_s, u"C.film"_s}},
        // Cancel keeps this file and every later one, and asks nothing more; new files still come.
        {{A::Yes, A::Cancel}, "new a", "old", "old", {u"B.film"_s, u"C.film"_s}},
    };
    for (const auto& c : cases) {
        // A fresh program folder per case keeps one case's writes from turning into existing files
        // for the next.
        TempFolder fresh;
        // The movies folder has to exist before the old files can be written into it.
        QDir().mkpath(fresh.folders().moviesFolder());
        for (const char* name : {"A.film", "B.film", "C.film"}) {
            writeFile(fresh.folders().moviesFolder() + QLatin1String(name), "old");
        }
        ScriptedPrompts scripted;
        for (A answer : c.answers) {
            scripted.answer(answer);
        }

        const ResultatDecompression r = ZipExtractor(fresh.folders(), scripted).DecompresserZip(zip);

        EXPECT_EQ(r.code, 0);
        // Every scripted answer was used, so the number of questions matches the answers given:
        // three, three, then two when Cancel stops the asking.
        EXPECT_TRUE(scripted.allAnswersUsed());
        EXPECT_EQ(fresh.read(u"movies/A.film"_s), c.a);
        EXPECT_EQ(fresh.read(u"movies/B.film"_s), c.b);
        EXPECT_EQ(fresh.read(u"movies/C.film"_s), c.c);
        EXPECT_EQ(fresh.read(u"movies/D.film"_s), "new d");
        EXPECT_EQ(r.kept, c.kept);
        // ASSERT stops the test before front() could be called on an empty list.
        ASSERT_FALSE(scripted.shown().empty());
        const auto& first = scripted.shown().front();
        EXPECT_EQ(first.text, u"Remplacer A.film?"_s);
        EXPECT_EQ(first.buttons, Prompts::Buttons::YesNoCancel);
        EXPECT_EQ(first.icon, Prompts::Icon::Warning);
    }

    // A file whose name differs only in case is the same film: it is the one replaced.
    QDir().mkpath(movies());
    // Only a.FILM exists here, so the run asks exactly once; the queued Cancel is never consumed.
    writeFile(movies(u"a.FILM"_s), "old");
    user.answer(Prompts::Answer::Yes).answer(Prompts::Answer::Cancel);
    const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(zip);
    EXPECT_EQ(user.texts(), (QStringList{u"Remplacer A.film?"_s}));
    // The existing name, a.FILM, is what gets written and reported, not the archive's spelling.
    EXPECT_EQ(r.written, (QStringList{u"a.FILM"_s, u"B.film"_s, u"C.film"_s, u"D.film"_s}));
    EXPECT_EQ(readFile(movies(u"a.FILM"_s)), "new a");
    // The check assumes a case-sensitive file system, where A.film could exist beside a.FILM.
    EXPECT_FALSE(QFileInfo::exists(movies(u"A.film"_s)));
}

TEST_F(ZipExtractionTest, EncryptedArchiveNeedsTheRightPassword)
{
    // One AES-256 member beside a plain one, so a password failure can be seen to spare the plain
    // member.
    const QString zip = makeZip(archive(u"secret.zip"_s),
                                {zipEncrypted("SECRET.film", "hidden film", ZIP_EM_AES_256, "s3cret"),
                                 zipFile("notice.txt", "plain")});
    // An empty optional stands for a dismissed password dialog, hence the "(cancelled)" trace
    // label.
    const struct
    {
        std::optional<QString> typed;
        int code;
        QString reason;
    } cases[] = {
        {u"s3cret"_s, 0, u""_s},
        {u"wrong"_s, ZipExtractor::NoPassword, u"SECRET.film: wrong password."_s},
        {u""_s, ZipExtractor::NoPassword, u"SECRET.film: encrypted, and no password was given."_s},
        {std::nullopt, ZipExtractor::NoPassword, u"SECRET.film: encrypted, and no password was given."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or(u"(cancelled)"_s).toStdString());
        TempFolder fresh;
        ScriptedPrompts scripted;
        // Exactly one typed answer is queued per case.
        scripted.type(c.typed);
        const ResultatDecompression r = ZipExtractor(fresh.folders(), scripted).DecompresserZip(zip);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.reason, c.reason);
        // A single password question per run, even after a wrong password: there is no second try.
        EXPECT_EQ(scripted.texts(), (QStringList{u"Please Enter The Password!"_s}));
        EXPECT_EQ(fresh.read(u"movies/SECRET.film"_s), c.code == 0 ? "hidden film" : "");
        EXPECT_EQ(fresh.read(u"movies/notice.txt"_s), "plain");
        // A failed encrypted member leaves no file at all, not even an empty one, so only
        // notice.txt is counted.
        EXPECT_EQ(everythingBelow(fresh.folders().moviesFolder()).size(), c.code == 0 ? 2 : 1);
    }

    // An empty answer holds for the rest of the run: no more asking, every encrypted member fails.
    ZipExtractor run(data.folders(), user);
    // The No answers the second run's question about replacing notice.txt, which the first run
    // wrote.
    user.type(u""_s).answer(Prompts::Answer::No);
    EXPECT_EQ(run.DecompresserZip(zip).code, ZipExtractor::NoPassword);
    EXPECT_EQ(run.DecompresserZip(zip).code, ZipExtractor::NoPassword);
    // Across both runs the password was asked once, and the only other question was the replace
    // prompt.
    EXPECT_EQ(user.texts(), (QStringList{u"Please Enter The Password!"_s, u"Remplacer notice.txt?"_s}));
}

// Found by fuzzing: a member whose header names an encryption method no one knows (65535). It is
// refused as unsupported without asking for a password, and the plain member beside it is written.
TEST_F(ZipExtractionTest, UnknownEncryptionMethodIsRefusedWithoutAskingForAPassword)
{
    // The corpus path is a string literal joined at compile time.
    const QString zip = QStringLiteral(POCHETTO_FUZZ_CORPUS "/zip/unknown-encryption-method.zip");
    const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(zip);
    EXPECT_EQ(r.code, ZipExtractor::Unsupported);
    EXPECT_EQ(r.reason, u"twice.film: Encryption method not supported."_s);
    // No question at all: an unknown method is refused before any password is asked for.
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_EQ(everythingBelow(movies()), (QStringList{u"TWICE.FILM"_s}));
}

TEST_F(ZipExtractionTest, WrongClassicPasswordThatPassesTheQuickCheckStillFails)
{
    const QString zip =
        makeZip(archive(u"classic.zip"_s),
                {zipEncrypted("OLD.film", QByteArray(2000, 'o'), ZIP_EM_TRAD_PKWARE, "s3cret", true)});
    // About one wrong password in 256 gets through the one-byte check; find one.
    QByteArray lucky;
    // Traditional PKWARE encryption checks a password against a single byte of its encryption
    // header, so about 1 in 256 wrong passwords opens the member. The chance that none of 20000
    // guesses passes is about (255/256)^20000, roughly e^-78.
    int error = 0;
    zip_t* probe = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &error);
    ASSERT_TRUE(probe);
    for (int i = 0; i < 20000 && lucky.isEmpty(); ++i) {
        const QByteArray guess = "wrong" + QByteArray::number(i);
        // libzip opens the member only when the guess passes that header check, which is what
        // makes a guess lucky.
        if (zip_file_t* f = zip_fopen_index_encrypted(probe, 0, 0, guess.constData())) {
            zip_fclose(f);
            lucky = guess;
        }
    }
    // zip_discard closes the probe without writing anything back to the archive.
    zip_discard(probe);
    ASSERT_FALSE(lucky.isEmpty());

    user.type(QString::fromLatin1(lucky));
    const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(zip);
    // The lucky password opens the member, yet the data decrypts to garbage, which must still be
    // reported as a password failure.
    EXPECT_EQ(r.code, ZipExtractor::NoPassword);
    EXPECT_EQ(r.reason, u"OLD.film: wrong password, or damaged data."_s);
    // No partial OLD.film is left behind.
    EXPECT_EQ(everythingBelow(movies()), QStringList());

    // A new extractor asks again, so the right password can now be given.
    user.type(u"s3cret"_s);
    EXPECT_EQ(ZipExtractor(data.folders(), user).DecompresserZip(zip).code, 0);
    EXPECT_EQ(readFile(movies(u"OLD.film"_s)), QByteArray(2000, 'o'));
}

TEST_F(ZipExtractionTest, NothingIsWrittenOutsideTheMoviesFolder)
{
    // A folder of ours that is a link to elsewhere is not followed either.
    const QString elsewhere = work.filePath(u"elsewhere"_s);
    // The link at movies/linked points to a folder under the scratch folder, so a write through it
    // would appear in the scratch listing.
    QDir().mkpath(elsewhere);
    QDir().mkpath(movies());
    ASSERT_TRUE(QFile::link(elsewhere, movies(u"linked"_s)));

    // Parent climbs, an absolute path, a climb hidden behind a normal folder, a drive letter, a
    // backslash climb, a stored symlink and a path through the linked folder.
    const std::vector<ZipMember> hostile = {
        zipFile("../x", "climb"),
        zipFile("/x", "absolute"),
        zipFile("a/../../x", "climb"),
        zipFile("C:\\x", "drive"),
        zipFile("..\\x", "climb"),
        zipLink("link.film", "../../outside.txt"),
        zipFile("linked/x.film", "through a link"),
    };
    for (const ZipMember& bad : hostile) {
        SCOPED_TRACE(bad.name.toStdString());
        // Plain members on either side of the hostile one show that extraction goes on past the
        // refusal.
        const QString zip =
            makeZip(archive(u"bad.zip"_s), {zipFile("before.film", "1"), bad, zipFile("after.film", "2")});
        const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(zip);
        EXPECT_EQ(r.code, ZipExtractor::Unsafe);
        EXPECT_FALSE(r.reason.isEmpty());
        EXPECT_EQ(r.written, (QStringList{u"before.film"_s, u"after.film"_s}));
        // movies/linked appears as a single entry, and nothing is listed through it because the
        // iterator does not follow links.
        EXPECT_EQ(everythingBelow(data.folders().programFolder()),
                  (QStringList{u"movies/after.film"_s, u"movies/before.film"_s, u"movies/linked"_s}));
        // Only the archive is in the scratch folder. The empty "elsewhere" folder is not listed,
        // so any file written into it, or beside it, would show up.
        EXPECT_EQ(everythingBelow(work.path()), QStringList{u"bad.zip"_s});
        // Removing both files keeps the next round from finding them already there and asking to
        // replace them, which would break the no-question check at the end.
        QFile::remove(movies(u"before.film"_s));
        QFile::remove(movies(u"after.film"_s));
    }
    EXPECT_TRUE(user.shown().empty());
}

TEST_F(ZipExtractionTest, RefusedMembersSayWhyAndLeaveNoFoldersBehind)
{
    // The newline name, both encrypted members with no password, and the 100 MiB zero member,
    // which is over the film limit, are all refused; only kept/a.film succeeds.
    const QString zip = makeZip(archive(u"mixed.zip"_s),
                                {zipFile("deux\nlignes.film", "x"), zipFile("kept/a.film", "a"),
                                 zipEncrypted("kept/sub/secret.film", "s", ZIP_EM_AES_256, "pw"),
                                 zipEncrypted("fresh/deeper/secret.film", "s", ZIP_EM_AES_256, "pw")},
                                {{"big/er/BOMB.film", zip_uint64_t(100) << 20}});
    // With no password, both encrypted members fail.
    user.type(std::nullopt);  // no password
    const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(zip);
    // A line break is no way out of the folder: the reason is the one that holds.
    EXPECT_EQ(
        r.reason,
        u"deux?lignes.film: refused, its name holds a control character, which no file name may hold."_s);
    EXPECT_EQ(r.written, QStringList{u"kept/a.film"_s});
    EXPECT_EQ(everythingBelow(movies()), QStringList{u"kept/a.film"_s});
    // The folder of a member that was written stays; those made only for failed members go.
    EXPECT_EQ(QDir(movies()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"kept"_s});
    // kept/sub, made only for the failed secret, is removed as well.
    EXPECT_EQ(QDir(movies(u"kept"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"a.film"_s});
}

// Rewrites the size that the only member of an archive declares, in both of its headers.
void declareSize(QByteArray& zip, quint32 size)
{
    // The archive must begin with the first member's local header.
    ASSERT_TRUE(zip.startsWith("PK\x03\x04"));
    // In a local file header, the uncompressed size is the 32-bit little-endian field at offset
    // 22.
    qToLittleEndian(size, zip.data() + 22);
    // The end-of-central-directory record is searched from the back, since it sits at the end of
    // the archive.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    ASSERT_GE(end, 0);
    // Offset 16 of that record holds where the central directory starts.
    const quint32 central = qFromLittleEndian<quint32>(zip.constData() + end + 16);
    ASSERT_TRUE(zip.mid(central, 4) == "PK\x01\x02");
    // In a central directory header, the uncompressed size sits at offset 24.
    qToLittleEndian(size, zip.data() + central + 24);
}

TEST_F(ZipExtractionTest, ZeroBombsStopAtTheLimits)
{
    // 2 GiB, far above the 64 MiB that any single member may produce.
    constexpr zip_uint64_t twoGiB = zip_uint64_t(2) << 30;
    // A film file may not pass the film reader's own limit, far below the others.
    const auto bomb = [&](const QByteArray& name, zip_uint64_t size, bool lie) {
        const QString honest = makeZip(archive(QString::fromLatin1(name) + u".zip"_s), {}, {{name, size}});
        // A run of zeros compresses so well that a 2 GiB member fits in an archive of less than 16
        // MiB.
        EXPECT_LT(QFileInfo(honest).size(), 16 << 20);
        if (!lie) {
            return honest;
        }
        // The same run claiming to hold 100 bytes: only counting what inflates catches it.
        QByteArray lying = readFile(honest);
        declareSize(lying, 100);
        const QString file = archive(u"lying "_s + QString::fromLatin1(name) + u".zip"_s);
        writeFile(file, lying);
        return file;
    };
    // The honest archives are refused on their declared size ("would make"); the lying ones only
    // once inflation passes the limit ("makes").
    const struct
    {
        QString zip;
        QString reason;
        qint64 limit;
    } cases[] = {
        {bomb("BOMB.bin", twoGiB, false), u"BOMB.bin: refused, it would make more than 64 MiB."_s, 64 << 20},
        {bomb("BOMB.bin", twoGiB, true), u"BOMB.bin: refused, it makes more than 64 MiB."_s, 64 << 20},
        {bomb("BOMB.film", (1 << 20) + 1, false), u"BOMB.film: refused, it would make more than 1 MiB."_s,
         1 << 20},
        {bomb("BOMB.FILM", (1 << 20) + 1, true), u"BOMB.FILM: refused, it makes more than 1 MiB."_s, 1 << 20},
    };
    for (const auto& [zip, reason, limit] : cases) {
        SCOPED_TRACE(reason.toStdString());
        TempFolder fresh;
        const ResultatDecompression r = ZipExtractor(fresh.folders(), user).DecompresserZip(zip);
        EXPECT_EQ(r.code, ZipExtractor::TooLarge);
        EXPECT_EQ(r.reason, reason);
        EXPECT_EQ(r.fault, ResultatDecompression::Fault::TooLarge);
        EXPECT_EQ(r.limit, limit);
        EXPECT_TRUE(r.written.isEmpty());
        // Nothing big is left behind, not even a partial file.
        for (const QString& name : everythingBelow(fresh.folders().moviesFolder())) {
            // No file of 100 bytes or more remains, so a partly inflated member is not kept.
            EXPECT_LT(QFileInfo(fresh.folders().moviesFolder() + name).size(), 100) << name.toStdString();
        }
    }

    // Members under the member limit that add up past the archive's: extraction stops there.
    const QString many = makeZip(archive(u"many.zip"_s), {zipFile("first.film", "1")},
                                 {{"p1.bin", 60 << 20},
                                  {"p2.bin", 60 << 20},
                                  {"p3.bin", 60 << 20},
                                  {"p4.bin", 60 << 20},
                                  {"p5.bin", 60 << 20},
                                  {"p6.bin", 60 << 20}});
    const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(many);
    EXPECT_EQ(r.code, ZipExtractor::TooLarge);
    EXPECT_EQ(r.reason, u"p5.bin: the archive makes more than 256 MiB in all; extraction stopped."_s);
    EXPECT_EQ(r.written, (QStringList{u"first.film"_s, u"p1.bin"_s, u"p2.bin"_s, u"p3.bin"_s, u"p4.bin"_s}));
    EXPECT_EQ(everythingBelow(movies()),
              (QStringList{u"first.film"_s, u"p1.bin"_s, u"p2.bin"_s, u"p3.bin"_s, u"p4.bin"_s}));
}

TEST_F(ZipExtractionTest, DamagedArchivesFailAndReplaceNothing)
{
    // The text is stored uncompressed, so it can be found and changed directly in the archive
    // bytes.
    const QByteArray text = "A film file that the archive stores as it is, without compression.";
    const QString good = makeZip(archive(u"good.zip"_s), {zipFile("A.film", text, true)});
    const QByteArray bytes = readFile(good);

    QByteArray crc = bytes;
    // The index is positive because the local header comes before the stored data.
    const qsizetype at = crc.indexOf(text);
    ASSERT_GT(at, 0);
    // One changed byte of the stored data makes the CRC check fail.
    crc[at + 10] = 'X';
    writeFile(archive(u"crc.zip"_s), crc);
    // Cutting the file in half removes the central directory, so it no longer opens as an archive.
    writeFile(archive(u"truncated.zip"_s), bytes.left(bytes.size() / 2));
    writeFile(archive(u"text.zip"_s), "<html>Not found</html>");
    // A FIFO would keep the reader waiting for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(archive(u"fifo.zip"_s)).constData(), 0600), 0);

    const struct
    {
        QString file;
        int code;
    } cases[] = {
        {archive(u"crc.zip"_s), ZipExtractor::Damaged},
        {archive(u"truncated.zip"_s), ZipExtractor::NotAnArchive},
        {archive(u"text.zip"_s), ZipExtractor::NotAnArchive},
        {archive(u"missing.zip"_s), ZipExtractor::NotAnArchive},
        {archive(u"fifo.zip"_s), ZipExtractor::NotAnArchive},
    };
    // An old A.film makes the corrupted archive's member ask to be replaced.
    QDir().mkpath(movies());
    writeFile(movies(u"A.film"_s), "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Only the corrupted archive opens far enough to ask about A.film. Even after a Yes, the
        // old content must survive the failure.
        if (c.code == ZipExtractor::Damaged) {
            user.answer(Prompts::Answer::Yes);
        }
        const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(c.file);
        EXPECT_EQ(r.code, c.code) << r.reason.toStdString();
        EXPECT_FALSE(r.reason.isEmpty());
        EXPECT_TRUE(r.written.isEmpty());
        EXPECT_EQ(readFile(movies(u"A.film"_s)), "old");
        EXPECT_EQ(everythingBelow(movies()), QStringList{u"A.film"_s});
    }
}

// A download takes all of its archive or nothing: at the first refusal, what the extraction
// created goes again, folders included, while what was there before stays as it was.
TEST_F(ZipExtractionTest, UndoAllTakesBackWhatTheExtractionCreated)
{
    // Both the kept folder and OLD.film exist before the run, so undoing must leave them alone.
    QDir().mkpath(movies(u"kept"_s));
    writeFile(movies(u"OLD.film"_s), "old");
    const QString zip = makeZip(archive(u"refused.zip"_s),
                                {zipFile("NEW.film", "new"), zipFile("kept/new.jpg", "jpg"),
                                 zipFile("deep/er/new.txt", "txt"), zipFile("(c).txt", "Moviecovers"),
                                 zipLink("link.film", "/etc/passwd"), zipFile("after.film", "after")});
    const ResultatDecompression r =
        ZipExtractor(data.folders(), user).DecompresserZip(zip, ZipExtractor::OnFailure::UndoAll);
    EXPECT_EQ(r.code, ZipExtractor::Unsafe);
    EXPECT_EQ(r.fault, ResultatDecompression::Fault::UnsafeMember);
    EXPECT_EQ(r.member, u"link.film"_s);
    // After the undo, nothing is reported as written, including files that were written before the
    // refusal.
    EXPECT_TRUE(r.written.isEmpty());
    EXPECT_EQ(everythingBelow(movies()), QStringList{u"OLD.film"_s});
    // everythingBelow hides folders, so entryList is used to show the pre-existing kept folder
    // survived, empty, while deep/ was removed.
    QStringList top = QDir(movies()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    top.sort();
    EXPECT_EQ(top, (QStringList{u"OLD.film"_s, u"kept"_s}));
    EXPECT_TRUE(user.shown().empty());

    // Without the refusal, the same members stay.
    const QString fine =
        makeZip(archive(u"fine.zip"_s), {zipFile("NEW.film", "new"), zipFile("deep/new.txt", "t")});
    // With no refusal, UndoAll keeps everything that was written.
    EXPECT_EQ(ZipExtractor(data.folders(), user).DecompresserZip(fine, ZipExtractor::OnFailure::UndoAll).code,
              0);
    EXPECT_EQ(everythingBelow(movies()), (QStringList{u"NEW.film"_s, u"OLD.film"_s, u"deep/new.txt"_s}));
}

TEST_F(ZipExtractionTest, ArchivesOfTooManyFilesAreRefusedWhole)
{
    std::vector<ZipMember> members;
    // The loop runs MaxMembers + 1 times, one member over the limit.
    for (qint64 i = 0; i <= ZipExtractor::MaxMembers; ++i) {
        members.push_back(zipFile("f" + QByteArray::number(i) + ".txt", QByteArray()));
    }
    const QString many = makeZip(archive(u"many.zip"_s), members);
    // In both modes the count is refused before anything is written, so the folder stays empty.
    for (const auto onFailure : {ZipExtractor::OnFailure::KeepTheRest, ZipExtractor::OnFailure::UndoAll}) {
        const ResultatDecompression r = ZipExtractor(data.folders(), user).DecompresserZip(many, onFailure);
        EXPECT_EQ(r.code, ZipExtractor::TooLarge);
        EXPECT_EQ(r.fault, ResultatDecompression::Fault::TooManyMembers);
        EXPECT_EQ(r.limit, ZipExtractor::MaxMembers);
        EXPECT_TRUE(everythingBelow(movies()).isEmpty());
    }
    // Dropping one member leaves exactly MaxMembers, which is accepted.
    members.pop_back();
    const QString enough = makeZip(archive(u"enough.zip"_s), members);
    EXPECT_EQ(ZipExtractor(data.folders(), user).DecompresserZip(enough).code, 0);
    EXPECT_EQ(everythingBelow(movies()).size(), ZipExtractor::MaxMembers);
}

TEST_F(ZipExtractionTest, OneMemberIsTakenAloneToItsTarget)
{
    // The target lies outside the program folder.
    const QString target = work.filePath(u"list.txt"_s);
    // sub/list.txt does not match the requested name, and LIST.TXT is the first member that
    // matches it regardless of case, ahead of list.txt.
    const QString zip =
        makeZip(archive(u"one.zip"_s), {zipFile("sub/list.txt", "no"), zipFile("other.film", "no"),
                                        zipFile("LIST.TXT", "yes"), zipFile("list.txt", "second")});
    ResultatDecompression r =
        ZipExtractor(data.folders(), user).extraireMembre(zip, u"list.txt"_s, target, 100);
    EXPECT_EQ(r.code, 0) << r.reason.toStdString();
    EXPECT_EQ(r.written, QStringList{u"list.txt"_s});
    EXPECT_EQ(readFile(target), "yes");
    // Taking one member to its own target does not create the movies folder.
    EXPECT_FALSE(QFileInfo::exists(movies()));

    r = ZipExtractor(data.folders(), user).extraireMembre(zip, u"none.txt"_s, target, 100);
    EXPECT_EQ(r.code, ZipExtractor::NoSuchMember);
    EXPECT_EQ(r.fault, ResultatDecompression::Fault::MemberMissing);
    // The third argument is a byte limit; "yes" is 3 bytes, one over 2.
    r = ZipExtractor(data.folders(), user).extraireMembre(zip, u"list.txt"_s, target, 2);
    EXPECT_EQ(r.code, ZipExtractor::TooLarge);
    EXPECT_EQ(r.limit, 2);
    // The refused attempt leaves the target with the content it had before.
    EXPECT_EQ(readFile(target), "yes");
    // No leftover temporary file sits beside the target.
    EXPECT_EQ(everythingBelow(work.path()), (QStringList{u"list.txt"_s, u"one.zip"_s}));
}

}  // namespace
