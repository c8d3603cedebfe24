// The command line, run as a user runs it: the real program in a separate process.
#include "core/film_file.h"
#include "i18n/traduction.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"
#include "support/test_zip.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <map>
#include <set>

#include <sys/stat.h>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Each test gets its own temporary folder. data and settings are paths inside it that nothing here
// creates up front.
class CommandLineTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString data = dir.filePath(u"data"_s);
    QString settings = dir.filePath(u"settings.ini"_s);

    // Runs the film subcommand against this test's data folder and settings.
    Outcome film(const QStringList& args)
    {
        return pochettoRun(QStringList{u"--data-dir"_s, data, u"--settings"_s, settings, u"film"_s} + args);
    }
};

TEST_F(CommandLineTest, SampleLibraryIsListedAndShown)
{
    // The first run on an empty data folder installs the sample library, so exactly these three
    // names are listed.
    const Outcome list = film({u"list"_s});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    const QStringList names = list.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(names, (QStringList{u"LE CABINET DU DOCTEUR CALIGARI"_s, u"LE VOYAGE DANS LA LUNE"_s,
                                  u"NOSFERATU"_s}));

    const Outcome show = film({u"show"_s, u"LE VOYAGE DANS LA LUNE"_s});
    ASSERT_EQ(show.status, 0) << show.err.toStdString();
    // The keys come in this order.
    QStringList keys;
    // Captures the key of each "key": "value" pair in printed order. A key whose value is not a
    // quoted string would not match, so this also checks that every field prints as a string.
    const QRegularExpression key(uR"re("(\w+)": ")re"_s);
    for (auto it = key.globalMatch(show.out); it.hasNext();) {
        keys << it.next().captured(1);
    }
    EXPECT_EQ(keys, (QStringList{u"name"_s, u"path"_s, u"title"_s, u"directors"_s, u"year"_s, u"country"_s,
                                 u"genre"_s, u"runningTime"_s, u"actors"_s, u"story"_s, u"distributors"_s,
                                 u"frontPhoto"_s, u"backPhoto"_s, u"frontPhoto2"_s, u"backPhoto2"_s,
                                 u"extraTitleTop"_s, u"extraTitleBottom"_s}));
    // Paths in the output are absolute, built from the data folder given on the command line.
    const QJsonObject json = QJsonDocument::fromJson(show.out.toUtf8()).object();
    EXPECT_EQ(json[u"path"_s].toString(), data + u"/movies/LE VOYAGE DANS LA LUNE.Film"_s);
    EXPECT_EQ(json[u"directors"_s].toString(), u"Georges Méliès"_s);
    EXPECT_TRUE(json[u"story"_s].toString().contains(u"l'œil"_s));
    EXPECT_EQ(json[u"frontPhoto"_s].toString(), data + u"/covers/LE VOYAGE DANS LA LUNE.jpg"_s);
    // The sample's back photo is the same picture as its front.
    EXPECT_EQ(json[u"backPhoto"_s].toString(), json[u"frontPhoto"_s].toString());
}

TEST_F(CommandLineTest, OddFilesAreShownAsTheLoaderReadsThem)
{
    // moviesFolder() ends with a separator. Names are appended to it directly here, and chopped(1)
    // later gives the folder's own path.
    const AppFolders folders(data);
    QDir().mkpath(folders.moviesFolder());
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folders.moviesFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Mixed line ends: a lone CR ends the title, the LF before CR LF stays in the directors, and
    // the final CR is dropped. The expected fields below trace each case, including the directors
    // shown in title case.
    put(u"le titre.FILM"_s,
        "Le Titre\rALFRED HITCHCOCK\n\r\n1958\r\n\r\n\r\n\r\n\r\n\"Quoted\"\tand \\ back\nline\r");
    // The name and content use single bytes. The expected title shows byte 0x80 read as the euro
    // sign, as Windows-1252 does.
    put(u"caf\xe9.film"_s, "Caf\xe9 \x80\r\n");
    // Edge cases of listing: a file ending in film with no dot is expected to list as ab, and the
    // .txt file not at all.
    put(u"abcfilm"_s, "");
    put(u"notes.txt"_s, "x");

    const Outcome list = film({u"list"_s});
    // Names are listed as file stems in their own case, in sorted order.
    EXPECT_EQ(list.out, u"ab\ncafé\nle titre\n"_s);

    // Lookup ignores case and accepts the article moved to the end. TITRE (LE) finds le
    // titre.FILM, whose name is reported in capitals.
    const Outcome show = film({u"show"_s, u"TITRE (LE)"_s});
    ASSERT_EQ(show.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(show.out.toUtf8()).object();
    ASSERT_FALSE(json.isEmpty()) << show.out.toStdString();
    EXPECT_EQ(json[u"name"_s].toString(), u"LE TITRE"_s);
    EXPECT_EQ(json[u"path"_s].toString(), folders.moviesFolder() + u"le titre.FILM"_s);
    EXPECT_EQ(json[u"title"_s].toString(), u"Le Titre"_s);
    EXPECT_EQ(json[u"directors"_s].toString(), u"Alfred Hitchcock\n"_s);
    EXPECT_EQ(json[u"year"_s].toString(), u"1958"_s);
    EXPECT_EQ(json[u"story"_s].toString(), u"\"Quoted\"\tand \\ back\nline"_s);
    // The file names no photo, so the front photo falls back to the default cover path for the
    // film's name.
    EXPECT_EQ(json[u"frontPhoto"_s].toString(), folders.defaultCoverPhoto(u"LE TITRE"_s));

    const QJsonObject cafe = QJsonDocument::fromJson(film({u"show"_s, u"CAFÉ"_s}).out.toUtf8()).object();
    EXPECT_EQ(cafe[u"title"_s].toString(), u"Café €"_s);

    // An unknown name, even one that climbs out of the folder, is not an error. It gives status 0,
    // an empty path and the asked name as title.
    for (const QString& name : {u"ABSENT"_s, u"../../etc/passwd"_s}) {
        const Outcome missing = film({u"show"_s, name});
        EXPECT_EQ(missing.status, 0);
        const QJsonObject m = QJsonDocument::fromJson(missing.out.toUtf8()).object();
        EXPECT_EQ(m[u"path"_s].toString(), u""_s);
        EXPECT_EQ(m[u"title"_s].toString(), name);
    }
}

TEST_F(CommandLineTest, ExportWritesTheCaptureOfEachFormatAndPreset)
{
    // One export per row: the format, the VHS preset written into the settings before the run, and
    // the expected PNG size.
    struct Case
    {
        const char* format;
        int vhsPreset;
        QSize size;
    };
    // Only the vhs rows depend on the preset. Their width grows from 567 at preset 0 to 673 at
    // preset 5, while the height stays 465.
    const Case cases[] = {{"dvd", 5, {657, 457}}, {"vcd", 5, {665, 292}}, {"vhs", 0, {567, 465}},
                          {"vhs", 1, {634, 465}}, {"vhs", 2, {641, 465}}, {"vhs", 3, {659, 465}},
                          {"vhs", 4, {661, 465}}, {"vhs", 5, {673, 465}}};
    for (const Case& c : cases) {
        QFile ini(settings);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings file is rewritten whole each time, so no earlier case's value survives.
        ini.write("[Dimensions]\nVHS=" + QByteArray::number(c.vhsPreset) + "\n");
        ini.close();
        const QString out = dir.filePath(u"cover.png"_s);
        const Outcome r =
            pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s, u"NOSFERATU"_s,
                         u"--format"_s, QString::fromLatin1(c.format), u"--output"_s, out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QImage image(out);
        EXPECT_EQ(image.size(), c.size) << c.format << " " << c.vhsPreset;
        // The back panel's corner shows the texture, not the page.
        EXPECT_NE(image.pixelColor(5, 200), QColor(Qt::white)) << c.format;
    }
    const QString bmp = dir.filePath(u"back.bmp"_s);
    // Run without --settings. The back image of a vcd cover, written as BMP, is expected at the
    // same size as the vcd capture above.
    const Outcome back = pochettoRun({u"--data-dir"_s, data, u"export"_s, u"NOSFERATU"_s, u"--format"_s,
                                      u"vcd"_s, u"--output"_s, bmp, u"--back-image"_s, u"--keep-frames"_s});
    ASSERT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(QImage(bmp).size(), QSize(665, 292));

    // Each bad call exits with 2: an unknown format, an output type not offered, and no film name.
    for (const QStringList& bad :
         {QStringList{u"NOSFERATU"_s, u"--format"_s, u"lp"_s, u"--output"_s, bmp},
          QStringList{u"NOSFERATU"_s, u"--format"_s, u"dvd"_s, u"--output"_s, u"x.gif"_s},
          QStringList{u"--format"_s, u"dvd"_s, u"--output"_s, bmp}}) {
        EXPECT_EQ(pochettoRun(QStringList{u"--data-dir"_s, data, u"export"_s} + bad).status, 2);
    }
    // An output folder that does not exist is a run-time failure, status 1, not a usage error.
    const Outcome unwritable = pochettoRun({u"--data-dir"_s, data, u"export"_s, u"NOSFERATU"_s, u"--format"_s,
                                            u"dvd"_s, u"--output"_s, dir.filePath(u"no/such/dir/x.png"_s)});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(unwritable.err.contains(u"cannot write"_s));
}

// Runs unzip on the given data folder without a settings file.
Outcome unzip(const QString& dataDir, const QStringList& args)
{
    return pochettoRun(QStringList{u"--data-dir"_s, dataDir, u"unzip"_s} + args);
}

// Yields an empty array when the file cannot be opened, so a missing file never equals non-empty
// expected content.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(CommandLineTest, AnExportRefusedPartWayLeavesThePreviousFileAndSaysSo)
{
    ASSERT_EQ(film({u"list"_s}).status, 0);  // the samples are in place before the disk fills up
    const QString out = dir.filePath(u"out"_s);
    QDir().mkpath(out);
    // Each output type is tried over an older file of the same name, which must survive the failed
    // write unchanged.
    for (const QString& suffix : {u"png"_s, u"bmp"_s, u"pdf"_s}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString file = out + u"/cover."_s + suffix;
        QFile previous(file);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous " + suffix.toLatin1());
        previous.close();
        // The 8192 given to pochettoRun makes the write fail part way, as the test's name says.
        // The run must exit 1 with one stderr line naming the file.
        const Outcome r = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                       u"NOSFERATU"_s, u"--format"_s, u"dvd"_s, u"--output"_s, file},
                                      8192);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith(u"export: cannot write "_s + file + u": "_s)) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_EQ(contents(file), "previous " + suffix.toLatin1());
    }
    // Only the three older files remain, hidden ones included, so no partial or temporary file is
    // left behind.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"cover.bmp"_s, u"cover.pdf"_s, u"cover.png"_s}));
}

TEST_F(CommandLineTest, ACoverIsMadeOnlyForAFilmThatIsThere)
{
    ASSERT_EQ(film({u"list"_s}).status, 0);
    const QString out = dir.filePath(u"absent.png"_s);
    // Each case names a film that is not there, by name or by a path. Each must exit 1 with
    // exactly the line given.
    const struct
    {
        QStringList args;
        QString said;
    } cases[] = {
        {{u"export"_s, u"ABSENT"_s, u"--format"_s, u"dvd"_s, u"--output"_s, out},
         u"export: no such film: ABSENT\n"_s},
        {{u"export"_s, u"../covers/x"_s, u"--format"_s, u"dvd"_s, u"--output"_s, out},
         u"export: no such film: ../covers/x\n"_s},
        {{u"print"_s, u"ABSENT"_s, u"--format"_s, u"vhs"_s}, u"print: no such film: ABSENT\n"_s},
    };
    for (const auto& c : cases) {
        const Outcome r = pochettoRun(QStringList{u"--data-dir"_s, data, u"--settings"_s, settings} + c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.err, c.said);
    }
    // The export cases share one output path, and none of them may create it.
    EXPECT_FALSE(QFileInfo::exists(out));

    // A film whose picture is there but cannot be read: the cover, and a warning.
    const AppFolders folders(data);
    // A film record whose front photo is a file of text. The export must still draw the cover and
    // warn once.
    FilmRecord record;
    record.title = u"ABIME"_s;
    record.frontPhoto = dir.filePath(u"abime.jpg"_s);
    QFile broken(record.frontPhoto);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QString error;
    // The record is written straight into the movies folder as ABIME.Film, without going through
    // an import.
    ASSERT_TRUE(writeFilmRecord(folders.moviesFolder() + u"ABIME.Film"_s, record, &error));
    // Both a PNG and a PDF must give status 0, the warning as the only stderr line, and the file
    // made.
    for (const QString& file : {out, dir.filePath(u"abime.pdf"_s)}) {
        const Outcome r = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                       u"ABIME"_s, u"--format"_s, u"dvd"_s, u"--output"_s, file});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(u"warning: cannot read the picture "_s + record.frontPhoto + u": "_s))
            << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file));
    }
}

// The help in the language of the settings: a settings file that names `code`.
Outcome helpIn(const QTemporaryDir& dir, const QString& code, const QString& option = u"--help"_s)
{
    // One file per language code, so cases never share settings. Only the Langue group is written.
    const QString settings = dir.filePath(u"help-"_s + code + u".ini"_s);
    QFile file(settings);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Langue]\nVersion=" + code.toLatin1() + "\n");
    file.close();
    return pochettoRun({u"--settings"_s, settings, option});
}

TEST_F(CommandLineTest, HelpListsEveryCommandInTheInterfaceLanguage)
{
    // Each interface code with the heading its help must contain. The unknown XX falls back to the
    // French heading.
    const std::pair<QString, QString> languages[] = {{u"FR"_s, u"\nUtilisation :\n"_s},
                                                     {u"GB"_s, u"\nUsage:\n"_s},
                                                     {u"ES"_s, u"\nUso:\n"_s},
                                                     {u"BE"_s, u"\nGebruik:\n"_s},
                                                     {u"XX"_s, u"\nUtilisation :\n"_s}};
    // Each must start a line indented by two spaces in every language's help, so the command lines
    // themselves stay untranslated.
    const QString commands[] = {u"film list"_s,
                                u"film show NAME"_s,
                                u"export NAME --format"_s,
                                u"export NAME... | --all"_s,
                                u"print NAME --format"_s,
                                u"unzip ARCHIVE"_s,
                                u"catalogue list"_s,
                                u"catalogue search TEXT"_s,
                                u"catalogue update"_s,
                                u"catalogue download NAME"_s,
                                u"import-zip FILE"_s,
                                u"import-film FILE"_s,
                                u"capture URL"_s,
                                u"--data-dir DIR"_s,
                                u"--settings FILE"_s,
                                u"pochetto --help | -h"_s,
                                u"pochetto --version"_s};
    for (const auto& [code, heading] : languages) {
        const Outcome help = helpIn(dir, code);
        EXPECT_EQ(help.status, 0) << code.toStdString();
        EXPECT_TRUE(help.out.startsWith(u"pochetto - "_s)) << code.toStdString();
        EXPECT_TRUE(help.out.contains(heading)) << code.toStdString();
        for (const QString& command : commands) {
            EXPECT_TRUE(help.out.contains(u"\n  "_s + command))
                << code.toStdString() << ": " << command.toStdString();
        }
        // The manual page made from it fits an 80-column terminal.
        for (const QString& line : help.out.split(u'\n')) {
            // Lines are kept to 75 characters, under the 80 columns the manual page must fit.
            EXPECT_LE(line.size(), 75) << code.toStdString() << ": " << line.toStdString();
        }
        // -h must print exactly what --help prints.
        EXPECT_EQ(helpIn(dir, code, u"-h"_s).out, help.out);
    }
    const Outcome version = pochettoRun({u"--version"_s});
    EXPECT_EQ(version.status, 0);
    // POCHETTO_VERSION is given at build time. The version line is the program name, a space and
    // that value.
    EXPECT_EQ(version.out, u"pochetto "_s + QStringLiteral(POCHETTO_VERSION) + u'\n');
}

// Without a language in the settings, the help speaks the system's, as the window's first start
// does, and writes nothing; a stored language wins.
TEST_F(CommandLineTest, HelpWithoutAStoredLanguageSpeaksTheSystemsAndWritesNothing)
{
    // fresh.ini is never written by the test, and every case checks that it still does not exist
    // after --help.
    const QString fresh = dir.filePath(u"fresh.ini"_s);
    const QString english = dir.filePath(u"english.ini"_s);
    {
        QFile file(english);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Langue]\nVersion=GB\n");
    }
    // Each case holds a label for failures, the settings file, variables for the run's
    // environment, and the expected heading.
    const struct
    {
        const char* what;
        QString settings;
        QList<std::pair<QString, QString>> environment;
        QString heading;
    } cases[] = {
        {"LANG", fresh, {{u"LANG"_s, u"es_ES.UTF-8"_s}}, u"\nUso:\n"_s},
        {"LC_ALL before LANG",
         fresh,
         {{u"LANG"_s, u"es_ES.UTF-8"_s}, {u"LC_ALL"_s, u"nl_BE.UTF-8"_s}},
         u"\nGebruik:\n"_s},
        {"LC_MESSAGES", fresh, {{u"LC_MESSAGES"_s, u"en_US.UTF-8"_s}}, u"\nUsage:\n"_s},
        {"the first of LANGUAGE that is ours",
         fresh,
         {{u"LANG"_s, u"de_DE.UTF-8"_s}, {u"LANGUAGE"_s, u"de:nl:en"_s}},
         u"\nGebruik:\n"_s},
        {"none of ours", fresh, {{u"LANG"_s, u"de_DE.UTF-8"_s}}, u"\nUtilisation :\n"_s},
        {"the C locale", fresh, {}, u"\nUtilisation :\n"_s},
        {"a stored language", english, {{u"LANG"_s, u"es_ES.UTF-8"_s}}, u"\nUsage:\n"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The environment list is passed to the run. LC_ALL is expected to win over LANG. Of
        // LANGUAGE, the first listed language the program has wins, so de:nl:en gives Dutch.
        const Outcome help = pochettoRun({u"--settings"_s, c.settings, u"--help"_s}, 0, c.environment);
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.contains(c.heading)) << help.out.left(200).toStdString();
        // Checked in every case, so that looking up the system's language never writes a settings
        // file.
        EXPECT_FALSE(QFileInfo::exists(fresh));
    }
}

TEST_F(CommandLineTest, ReadmeListsTheCommandsAsTheEnglishHelpDoes)
{
    // POCHETTO_README is the README's path given at build time.
    QFile readme(QStringLiteral(POCHETTO_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const QString opening = u"```text\n"_s;
    // Finds the first text block after the Command line heading. The block runs up to the next
    // closing fence.
    const qsizetype start = text.indexOf(opening, text.indexOf(u"\n## Command line\n"_s));
    ASSERT_GE(start, 0);
    const qsizetype from = start + opening.size();
    const QString block = text.mid(from, text.indexOf(u"```\n"_s, from) - from);
    // Compared as std::string so that a mismatch prints both texts.
    EXPECT_EQ(block.toStdString(), helpIn(dir, u"GB"_s).out.toStdString())
        << "The README's block under \"Command line\" is the output of: pochetto --help (in English)";
}

TEST_F(CommandLineTest, HelpAndMistakesCreateNothing)
{
    // None of these runs, help or mistake, may create the named data folder.
    const QString fresh = dir.filePath(u"fresh"_s);
    for (const QStringList& args :
         {QStringList{u"--help"_s}, QStringList{u"help"_s}, QStringList{u"frobnicate"_s},
          QStringList{u"film"_s, u"shows"_s}, QStringList{u"export"_s, u"X"_s}, QStringList{u"unzip"_s}}) {
        const Outcome r = pochettoRun(QStringList{u"--data-dir"_s, fresh} + args);
        // Any status but 1: neither help nor a usage mistake counts as a failed run.
        EXPECT_NE(r.status, 1) << args.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(fresh)) << args.join(u' ').toStdString();
    }
}

TEST_F(CommandLineTest, FilmListAndShowSayWhatTheyCannotRead)
{
    // A data folder that cannot be made, and a movies folder that is not one.
    QFile file(dir.filePath(u"plain"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A data folder inside a regular file cannot be made, so the run exits 1 with one line naming
    // it.
    const Outcome noFolder =
        pochettoRun({u"--data-dir"_s, dir.filePath(u"plain/data"_s), u"film"_s, u"list"_s});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err,
              u"The data folder "_s + dir.filePath(u"plain/data"_s) + u" cannot be created.\n"_s);

    ASSERT_EQ(film({u"list"_s}).status, 0);
    const AppFolders folders(data);
    // The movies folder is replaced by a plain file of the same name. chopped(1) drops the
    // trailing separator to name it.
    QDir(folders.moviesFolder()).removeRecursively();
    ASSERT_TRUE(QFile(folders.moviesFolder().chopped(1)).open(QIODevice::WriteOnly));
    const Outcome notAFolder = film({u"list"_s});
    EXPECT_EQ(notAFolder.status, 1);
    EXPECT_TRUE(notAFolder.err.startsWith(u"film: cannot read "_s + folders.moviesFolder() + u": "_s))
        << notAFolder.err.toStdString();
    // Nothing is half listed on standard output when the folder cannot be read.
    EXPECT_TRUE(notAFolder.out.isEmpty());

    // Names are one line each whatever they hold; a FIFO is never opened.
    QFile::remove(folders.moviesFolder().chopped(1));
    QDir().mkpath(folders.moviesFolder());
    // Names holding a newline, a backslash and a tab. The list escapes each so every name stays on
    // one line, and the backslash is doubled.
    for (const QString& name : {u"deux\nlignes.film"_s, u"back\\slash.film"_s, u"tab\there.film"_s}) {
        QFile f(folders.moviesFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A FIFO named like a film. It must be left out of the list, and show must refuse it with
    // status 1.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folders.moviesFolder() + u"TUBE.film"_s).constData(), 0600), 0);
    const Outcome list = film({u"list"_s});
    EXPECT_EQ(list.status, 0);
    // Sorted, with no entry for the FIFO.
    EXPECT_EQ(list.out, u"back\\\\slash\ndeux\\nlignes\ntab\\there\n"_s);
    const Outcome tube = film({u"show"_s, u"TUBE"_s});
    EXPECT_EQ(tube.status, 1);
    EXPECT_EQ(tube.err, u"film: TUBE.film: not a regular file\n"_s);
}

// Root writes wherever it likes: a read-only mount is what stops it.
TEST_F(CommandLineTest, ReadOnlyPlacesAreSaidOnceOrAvoidedAsTheReadmeSays)
{
    ASSERT_EQ(film({u"list"_s}).status, 0);  // the library of a first start
    const QString conf = dir.filePath(u"conf"_s);
    QDir().mkpath(conf);
    const QString ini = conf + u"/settings.ini"_s;
    QSettings(ini, QSettings::IniFormat).setValue(u"Langue/Version"_s, u"GB"_s);
    // Expected messages are built from the program's own English translation, so the tests follow
    // its wording.
    i18n::Traduction gb;
    gb.choisirLangue(u"GB"_s);
    // The system's text for a read-only file system, as the program reports it.
    const QString readOnly = qt_error_string(EROFS);
    const QString samples = u"LE CABINET DU DOCTEUR CALIGARI\nLE VOYAGE DANS LA LUNE\nNOSFERATU\n"_s;

    {
        // The settings: read as ever, and said once that they will not be kept.
        const test::ReadOnlyFolder mount(conf);
        // Without a read-only mount the whole test is skipped. The later blocks assert the mount
        // is available, since reaching them means the first one worked.
        if (!mount.unavailable().isEmpty()) {
            GTEST_SKIP() << "no read-only folder here: " << mount.unavailable().toStdString();
        }
        const Outcome r =
            pochettoRun({u"--data-dir"_s, data, u"--settings"_s, ini, u"catalogue"_s, u"list"_s});
        EXPECT_EQ(r.status, 0);
        // Exactly one line: the notice with its line breaks flattened to spaces.
        EXPECT_EQ(r.err,
                  gb.extra(i18n::Extra::SettingsNotKept).arg(ini, readOnly).replace(u'\n', u' ') + u'\n');
    }
    {
        // A program folder the user named: films are read, and the one line says why nothing is saved.
        const test::ReadOnlyFolder mount(data);
        ASSERT_TRUE(mount.unavailable().isEmpty());
        const QString notice =
            gb.extra(i18n::Extra::ProgramFolderNotWritable).arg(data, readOnly).replace(u'\n', u' ') + u'\n';
        // Films in a read-only data folder are still listed, after the single notice line.
        Outcome r = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, ini, u"film"_s, u"list"_s});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, samples);
        EXPECT_EQ(r.err, notice);
        // An archive whose entry would have to be written into the read-only folder.
        const QString zip =
            test::makeZip(dir.filePath(u"faust.zip"_s), {test::zipFile("FAUST.film", "Faust\r\n")});
        r = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, ini, u"unzip"_s, zip});
        EXPECT_EQ(r.status, 1);
        // The notice comes first, then the entry that could not be written.
        EXPECT_TRUE(r.err.startsWith(notice) &&
                    r.err.contains(u"FAUST.film: cannot be written: "_s + readOnly))
            << r.err.toStdString();
        // A data folder that would have to be made inside the read-only one. The run exits 1 with
        // only the line saying it cannot be created.
        r = pochettoRun({u"--data-dir"_s, data + u"/inner"_s, u"film"_s, u"list"_s});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, u"The data folder "_s + data + u"/inner cannot be created.\n"_s);
    }
    {
        // The program's own folder: the per-user folder takes its place, without a word.
        const QString exeFolder = QFileInfo(QString::fromUtf8(POCHETTO_EXE)).absolutePath();
        const test::ReadOnlyFolder mount(exeFolder);
        ASSERT_TRUE(mount.unavailable().isEmpty());
        const QString home = dir.filePath(u"home"_s);
        // No --data-dir is given. HOME and the XDG folders point into the test folder, so the
        // per-user data lands there.
        const Outcome r = pochettoRun({u"film"_s, u"list"_s}, 0,
                                      {{u"HOME"_s, home},
                                       {u"XDG_DATA_HOME"_s, home + u"/data"_s},
                                       {u"XDG_CONFIG_HOME"_s, home + u"/config"_s}});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, samples);
        EXPECT_EQ(r.err, QString());
        // The sample library is installed under XDG_DATA_HOME, with nothing on stderr.
        EXPECT_TRUE(QFileInfo::exists(home + u"/data/Pochetto/Pochetto/movies/NOSFERATU.Film"_s));
    }
}

TEST_F(CommandLineTest, UnzipPutsTheArchiveIntoMovies)
{
    // Two files, a folder entry, and a file inside that folder.
    const QString zip = test::makeZip(dir.filePath(u"faust.zip"_s),
                                      {test::zipFile("FAUST.film", "Faust\r\nF.W. Murnau\r\n"),
                                       test::zipFile("FAUST.JPG", "picture"), test::zipFolder("extra/"),
                                       test::zipFile("extra/notes.txt", "notes")});
    const Outcome r = unzip(data, {zip});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Only files are listed, in archive order. The folder is still made, since the file inside it
    // is written.
    EXPECT_EQ(r.out, u"FAUST.film\nFAUST.JPG\nextra/notes.txt\n"_s);
    // Content is kept byte for byte, CR LF included.
    EXPECT_EQ(contents(data + u"/movies/FAUST.film"_s), "Faust\r\nF.W. Murnau\r\n");
    EXPECT_EQ(contents(data + u"/movies/extra/notes.txt"_s), "notes");
}

TEST_F(CommandLineTest, UnzipReplacesExistingFilesOnlyWithYes)
{
    // The sample library already holds these two films, as "NOSFERATU.Film" and
    // "LE VOYAGE DANS LA LUNE.Film": names that differ only in case are the same film.
    const QString zip =
        test::makeZip(dir.filePath(u"films.zip"_s),
                      {test::zipFile("NOSFERATU.film", "new"), test::zipFile("FAUST.film", "faust"),
                       test::zipFile("le voyage dans la lune.film", "new")});
    // Each case holds the flags, whether the samples are replaced, and the text stderr must
    // contain.
    const struct
    {
        QStringList flags;
        bool replaced;
        QString said;
    } cases[] = {
        {{}, false, u"Remplacer NOSFERATU.film?\nNot answered: run the command again with --yes or --no."_s},
        {{u"--no"_s}, false, u"Remplacer NOSFERATU.film? no"_s},
        {{u"--yes"_s}, true, u"Remplacer NOSFERATU.film? yes"_s},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.join(u' ').toStdString());
        // A new data folder for each case, so each starts from the fresh sample library rather
        // than what the case before wrote.
        const QString home = dir.filePath(u"home%1"_s.arg(++n));
        const Outcome r = unzip(home, QStringList{zip} + c.flags);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        // Read under the library's own spelling, since the archive's names differ only in case.
        const QByteArray nosferatu = contents(home + u"/movies/NOSFERATU.Film"_s);
        const QByteArray voyage = contents(home + u"/movies/LE VOYAGE DANS LA LUNE.Film"_s);
        EXPECT_EQ(contents(home + u"/movies/FAUST.film"_s), "faust");
        if (c.replaced) {
            // Replaced files keep the name they had in the library, while the new film keeps the
            // archive's name.
            EXPECT_EQ(r.out, u"NOSFERATU.Film\nFAUST.film\nLE VOYAGE DANS LA LUNE.Film\n"_s);
            EXPECT_EQ(nosferatu, "new");
            EXPECT_EQ(voyage, "new");
        } else {
            // Without --yes only the new film is written, and the status is still 0.
            EXPECT_EQ(r.out, u"FAUST.film\n"_s);
            EXPECT_TRUE(r.err.contains(
                u"Not replaced: NOSFERATU.Film\nNot replaced: LE VOYAGE DANS LA LUNE.Film\n"_s))
                << r.err.toStdString();
            EXPECT_NE(nosferatu, "new");
            EXPECT_NE(voyage, "new");
            // Not empty: the sample's own content is still there.
            EXPECT_FALSE(nosferatu.isEmpty());
        }
    }
}

TEST_F(CommandLineTest, UnzipFailuresExitWithOneAndSayWhy)
{
    // An entry encrypted with AES-256 under a password.
    const QString secret =
        test::makeZip(dir.filePath(u"secret.zip"_s),
                      {test::zipEncrypted("SECRET.film", "hidden", ZIP_EM_AES_256, "s3cret")});
    const QString hostile =
        test::makeZip(dir.filePath(u"hostile.zip"_s), {test::zipFile("../../escaped.film", "x")});
    const struct
    {
        QStringList args;
        int status;
        QString said;
    } cases[] = {
        {{secret}, 1, u"SECRET.film: encrypted, and no password was given."_s},
        {{secret, u"--password"_s, u"wrong"_s}, 1, u"SECRET.film: wrong password."_s},
        {{secret, u"--password=s3cret"_s}, 0, u""_s},
        {{hostile}, 1, u"../../escaped.film: refused, its name could lead out of the movies folder."_s},
        {{dir.filePath(u"absent.zip"_s)}, 1, u"absent.zip cannot be read as a ZIP archive"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // All cases share one data folder. The case with the right password writes SECRET.film.
        const Outcome r = unzip(data, c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
    }
    EXPECT_EQ(contents(data + u"/movies/SECRET.film"_s), "hidden");
    // The hostile entry must be found neither in the test folder nor in the data folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"escaped.film"_s)));
    EXPECT_FALSE(QFileInfo::exists(data + u"/escaped.film"_s));
}

TEST_F(CommandLineTest, PdfExportAndPrintingWithoutAPrinter)
{
    const QString pdf = dir.filePath(u"cover.pdf"_s);
    const Outcome exported = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                          u"NOSFERATU"_s, u"--format"_s, u"vhs"_s, u"--output"_s, pdf});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF starts with the %PDF- signature.
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // No such printer here: a clear failure, never "printing has started".
    const Outcome printed =
        pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"print"_s, u"NOSFERATU"_s,
                     u"--format"_s, u"dvd"_s, u"--printer"_s, u"Nowhere"_s});
    EXPECT_EQ(printed.status, 1);
    EXPECT_FALSE(printed.err.contains(u"L'impression est lancée"_s));
    // The expected message lists whatever printers this machine has, or says there are none.
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    EXPECT_EQ(printed.err,
              u"print: there is no printer named \"Nowhere\"; "_s +
                  (installed.isEmpty() ? u"no printer is installed."_s
                                       : u"the printers are: "_s + installed.join(u", "_s) + u'.') +
                  u'\n');
    // A print asks nothing (a blurred photo is told, not asked about), and its errors name it.
    const Outcome yes = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"print"_s,
                                     u"NOSFERATU"_s, u"--format"_s, u"dvd"_s, u"--yes"_s});
    // print takes no answer flags. --yes is a usage error, status 2, and the message names print.
    EXPECT_EQ(yes.status, 2);
    EXPECT_TRUE(yes.err.startsWith(u"print: unexpected argument --yes\n"_s)) << yes.err.toStdString();

    // A folder that is not there: our one line, and nothing of Qt's.
    const Outcome nowhere = pochettoRun({u"--data-dir"_s, data, u"export"_s, u"NOSFERATU"_s, u"--format"_s,
                                         u"dvd"_s, u"--output"_s, dir.filePath(u"no/such/x.pdf"_s)});
    EXPECT_EQ(nowhere.status, 1);
    // A single line of the program's own, with no Qt text after it.
    EXPECT_EQ(nowhere.err,
              u"export: cannot write "_s + dir.filePath(u"no/such/x.pdf"_s) + u": no such folder\n"_s);
}

// Pages of a PDF and the size of its first one, in points, as poppler reads them.
std::pair<int, QSizeF> pdfPages(const QString& pdf)
{
    // pdfinfo prints a Pages line and a Page size line. If either is missing, its captures are
    // empty and its part of the result is 0 (0 pages, or a 0 by 0 size).
    QProcess p;
    p.start(u"pdfinfo"_s, {pdf});
    // Waits at most a minute. A timeout only marks the test failed, and whatever was read is still
    // parsed.
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    const auto size = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+)"_s).match(info);
    return {pages.captured(1).toInt(), QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

// A batch PDF stores each picture once: the backdrop and the spine strip are the same on every
// page, only the films' own photos differ.
TEST_F(CommandLineTest, ABatchPdfStoresTheSharedPicturesOnce)
{
    // The first list installs the three samples. With the 17 films added below, --all makes 20
    // pages.
    ASSERT_EQ(film({u"list"_s}).status, 0);  // the sample library
    for (int i = 1; i <= 17; ++i) {
        const QString name = u"FILM %1"_s.arg(i);
        QFile f(data + u"/movies/"_s + name + u".Film"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toLatin1() + "\r\nUn realisateur\r\n2026\r\n");
        f.close();
        QImage photo(300, 420, QImage::Format_RGB32);
        // Hues 20 degrees apart, from 20 to 340, so no two photos are alike and none can share an
        // object.
        photo.fill(QColor::fromHsv(i * 20, 200, 200));
        ASSERT_TRUE(photo.save(data + u"/covers/"_s + name + u".jpg"_s));
    }
    const QString pdf = dir.filePath(u"twenty.pdf"_s);
    const Outcome run = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                     u"--all"_s, u"--format"_s, u"dvd"_s, u"--output"_s, pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(pdfPages(pdf).first, 20);

    QProcess list;
    list.start(u"pdfimages"_s, {u"-list"_s, pdf});
    ASSERT_TRUE(list.waitForFinished(60000));
    // page num type width height color comp bpc enc interp object ID ...
    std::map<QString, std::set<int>> objectsBySize;
    std::set<int> pagesSeen;
    // mid(2) skips pdfimages' two header lines. Rows of type image give page, width, height and
    // object number in columns 0, 3, 4 and 10.
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n').mid(2)) {
        const QStringList c = line.split(u' ', Qt::SkipEmptyParts);
        if (c.size() > 10 && c[2] == u"image") {
            // Object numbers are grouped by size. A picture stored once has one object, however
            // many pages show it.
            objectsBySize[c[3] + u'x' + c[4]].insert(c[10].toInt());
            pagesSeen.insert(c[0].toInt());
        }
    }
    // Every one of the 20 pages shows at least one picture.
    EXPECT_EQ(pagesSeen.size(), 20u);
    // The films' photos: one object each, 17 made here and the samples' 3.
    EXPECT_EQ(objectsBySize[u"300x420"_s].size(), 17u);
    int shared = 0;
    for (const auto& [size, objects] : objectsBySize) {
        // The films' photo size and 800x1120 are left out. Every other size must be a single
        // object.
        if (size == u"300x420" || size == u"800x1120") {
            continue;
        }
        EXPECT_EQ(objects.size(), 1u) << size.toStdString() << " is stored " << objects.size() << " times";
        ++shared;
    }
    EXPECT_GE(shared, 2);  // the backdrop around the cover and the spine strip

    // Each JPEG photo is in the file as its own bytes, once.
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The covers folder holds the 17 photos and the samples' JPEG pictures. Each file's bytes must
    // occur exactly once in the PDF, so a photo is neither re-encoded nor stored twice.
    for (const QFileInfo& photo : QDir(data + u"/covers"_s).entryInfoList({u"*.jpg"_s}, QDir::Files)) {
        QFile f(photo.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes.count(f.readAll()), 1) << photo.fileName().toStdString();
    }
}

TEST_F(CommandLineTest, BatchExportsPutOneCoverAPageIntoOnePdf)
{
    // The first three listed films.
    const QStringList names = film({u"list"_s}).out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(names.size(), 3);
    const QStringList three = names.mid(0, 3);
    const QString pdf = dir.filePath(u"three.pdf"_s);
    const Outcome some =
        pochettoRun(QStringList{u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s} + three +
                    QStringList{u"--format"_s, u"dvd"_s, u"--output"_s, pdf});
    ASSERT_EQ(some.status, 0) << some.err.toStdString();
    EXPECT_TRUE(some.err.isEmpty());  // too few for progress
    const auto [pages, size] = pdfPages(pdf);
    EXPECT_EQ(pages, 3);
    // Points to millimetres: the width times 25.4/72 must be 297 within half a millimetre.
    EXPECT_NEAR(size.width() * 25.4 / 72, 297, 0.5);  // A4 landscape
    // Each page holds its cover at its real size.
    for (int page = 1; page <= 3; ++page) {
        QProcess p;
        // Renders only this page at 100 dpi into page.png, overwriting the previous page's
        // picture.
        p.start(u"pdftoppm"_s,
                {u"-r"_s, u"100"_s, u"-png"_s, u"-singlefile"_s, u"-f"_s, QString::number(page), u"-l"_s,
                 QString::number(page), pdf, dir.filePath(u"page"_s)});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QImage image(dir.filePath(u"page.png"_s));
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as drawn when any channel is below 235, and the box grows to
                // cover every such pixel.
                if (c.red() < 235 || c.green() < 235 || c.blue() < 235) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        // At 100 dpi, pixels times 25.4/100 give millimetres: 1071 pixels is 272 mm. The 0.6 mm
        // tolerance allows about two pixels.
        EXPECT_NEAR(box.width() * 25.4 / 100, 272, 0.6) << page;
        EXPECT_NEAR(box.height() * 25.4 / 100, 182, 0.6) << page;
    }

    // The whole library, with progress for each film.
    const QString all = dir.filePath(u"all.pdf"_s);
    // All listed films as vcd covers, one page each.
    const Outcome library = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                         u"--all"_s, u"--format"_s, u"vcd"_s, u"--output"_s, all});
    ASSERT_EQ(library.status, 0) << library.err.toStdString();
    EXPECT_EQ(pdfPages(all).first, names.size());
    // The progress line, such as 6/6 followed by the last film's name, is only checked for more
    // than five films. The sample library alone has three.
    if (names.size() > 5) {
        EXPECT_TRUE(library.err.contains(u"%1/%1 %2"_s.arg(names.size()).arg(names.last())));
    }

    // A name not in the library, a batch into a picture, names with --all: refused, nothing half done.
    const Outcome unknown =
        pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s, three[0], u"NOPE"_s,
                     u"--format"_s, u"dvd"_s, u"--output"_s, dir.filePath(u"x.pdf"_s)});
    // One unknown name among known ones fails the run with status 1 and names it.
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(u"NOPE"_s));
    // Several films into a PNG, or names given with --all, are usage errors with status 2.
    EXPECT_EQ(pochettoRun({u"--data-dir"_s, data, u"export"_s, three[0], three[1], u"--format"_s, u"dvd"_s,
                           u"--output"_s, dir.filePath(u"x.png"_s)})
                  .status,
              2);
    EXPECT_EQ(pochettoRun({u"--data-dir"_s, data, u"export"_s, u"--all"_s, three[0], u"--format"_s, u"dvd"_s,
                           u"--output"_s, dir.filePath(u"x.pdf"_s)})
                  .status,
              2);
}

TEST_F(CommandLineTest, UsageErrorsExitWithTwo)
{
    // Usage mistakes: unzip, film, an unknown command, an unknown global option, and --data-dir
    // with no value.
    for (const QStringList& args :
         {QStringList{u"unzip"_s}, QStringList{u"unzip"_s, u"a.zip"_s, u"--yes"_s, u"--no"_s},
          QStringList{u"unzip"_s, u"a.zip"_s, u"--password"_s},
          QStringList{u"unzip"_s, u"a.zip"_s, u"b.zip"_s}, QStringList{u"film"_s},
          QStringList{u"film"_s, u"show"_s}, QStringList{u"frobnicate"_s},
          QStringList{u"--bogus"_s, u"film"_s, u"list"_s}, QStringList{u"--data-dir"_s}}) {
        // No --settings is given, so only a command line that stays untranslated is checked in the
        // help.
        const Outcome r = pochettoRun(args);
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        // The help follows, in whatever language the user's settings name.
        EXPECT_TRUE(r.err.contains(u"\n  catalogue download NAME\n"_s)) << r.err.toStdString();
    }
}

TEST_F(CommandLineTest, SettingsThatCouldBlockOrAreTooLargeAreRefusedAtOnce)
{
    // A FIFO nobody writes to, used as the settings file.
    const QString fifo = dir.filePath(u"settings.fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // English settings padded past a megabyte: not read, so the program speaks French.
    const QString large = dir.filePath(u"large.ini"_s);
    // 2 << 20 bytes of padding is two MiB, well past the megabyte the comment above names.
    QByteArray content = "[Langue]\nVersion=GB\n[Pad]\nx=" + QByteArray(2 << 20, 'x') + "\n";
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Expected notices are built from the French translation, since refused settings leave the
    // program in French.
    i18n::Traduction fr;
    fr.choisirLangue(u"FR"_s);
    const struct
    {
        QString file;
        QString notice;
    } cases[] = {
        {fifo, fr.extra(i18n::Extra::SettingsNotRegularFile).arg(fifo)},
        {large, fr.extra(i18n::Extra::SettingsTooLarge).arg(large).arg(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QElapsedTimer clock;
        clock.start();
        // The help must come out in French, because these settings are refused.
        const Outcome help = pochettoRun({u"--settings"_s, c.file, u"--help"_s});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.contains(u"\nUtilisation :\n"_s));
        const Outcome list = pochettoRun(
            {u"--data-dir"_s, data, u"--settings"_s, c.file, u"catalogue"_s, u"search"_s, u"X"_s});
        // The notice leads stderr and appears exactly once.
        EXPECT_TRUE(list.err.startsWith(c.notice + u'\n')) << list.err.toStdString();
        EXPECT_EQ(list.err.count(c.notice), 1);
        // A pipe that nobody writes to would have held both for ever.
        EXPECT_LT(clock.elapsed(), 30000);
    }
    struct stat st
    {};
    // The refused files are left as they were: the FIFO is still a FIFO, and the large file is
    // unchanged byte for byte.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    QFile f(large);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == content);
}

TEST_F(CommandLineTest, ABatchLeavesOutOnlyTheFilmsItCannotDraw)
{
    const QStringList names = film({u"list"_s}).out.split(u'\n', Qt::SkipEmptyParts);
    // The sample library of three films.
    ASSERT_EQ(names.size(), 3);
    // A film file past what the reader takes, listed among the others.
    const AppFolders folders(data);
    QFile huge(folders.moviesFolder() + u"HUGE.film"_s);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The title line plus kMaxFilmFileBytes bytes puts the file past the reader's limit.
    huge.write("Huge\r\n" + QByteArray(kMaxFilmFileBytes, 'x'));
    huge.close();

    const QString all = dir.filePath(u"all.pdf"_s);
    const Outcome library = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                         u"--all"_s, u"--format"_s, u"dvd"_s, u"--output"_s, all});
    // The batch still writes the three films it can draw, but exits 1 and names the one left out.
    EXPECT_EQ(library.status, 1);
    EXPECT_TRUE(library.err.contains(u"export: HUGE.film: larger than 1 MiB\n"_s))
        << library.err.toStdString();
    EXPECT_TRUE(library.err.contains(u"export: 3 of 4 covers written to "_s + all))
        << library.err.toStdString();
    EXPECT_EQ(pdfPages(all).first, 3);

    const QString two = dir.filePath(u"two.pdf"_s);
    // Named films: the missing one and the huge one are each reported and skipped, leaving two
    // pages.
    const Outcome some =
        pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s, names[0], u"NOPE"_s,
                     names[2], u"HUGE"_s, u"--format"_s, u"vhs"_s, u"--output"_s, two});
    EXPECT_EQ(some.status, 1);
    EXPECT_TRUE(some.err.contains(u"export: no such film: NOPE\n"_s)) << some.err.toStdString();
    EXPECT_TRUE(some.err.contains(u"export: HUGE.film: "_s)) << some.err.toStdString();
    EXPECT_EQ(pdfPages(two).first, 2);

    // Nothing to draw: no file at all.
    const QString none = dir.filePath(u"none.pdf"_s);
    // When no named film can be drawn, the run fails and no PDF is created.
    const Outcome nothing = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                         u"NOPE"_s, u"HUGE"_s, u"--format"_s, u"dvd"_s, u"--output"_s, none});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(CommandLineTest, FilmsImportedWithCodedNamesAreFoundUnderTheListedName)
{
    // Names with a plus, a percent sign and an article in brackets, each imported from a file of
    // that name.
    for (const QString& name : {u"x+y"_s, u"a%b"_s, u"FILM (LE)"_s}) {
        const QString source = dir.filePath(name + u".film"_s);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toLatin1() + " title\r\nJean Renoir\r\n");
        file.close();
        const Outcome imported =
            pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"import-film"_s, source});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    }
    const QStringList listed = film({u"list"_s}).out.split(u'\n', Qt::SkipEmptyParts);
    // The imported files are listed under coded names: + as %2b and % as %25.
    EXPECT_TRUE(listed.contains(u"x%2by"_s) && listed.contains(u"a%25b"_s))
        << listed.join(u'|').toStdString();
    // Every listed name, coded or not, must find its file.
    for (const QString& name : listed) {
        const QJsonObject json = QJsonDocument::fromJson(film({u"show"_s, name}).out.toUtf8()).object();
        EXPECT_FALSE(json[u"path"_s].toString().isEmpty()) << name.toStdString();
    }
    const QString all = dir.filePath(u"all.pdf"_s);
    const Outcome library = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"export"_s,
                                         u"--all"_s, u"--format"_s, u"dvd"_s, u"--output"_s, all});
    EXPECT_EQ(library.status, 0) << library.err.toStdString();
    // One page per listed film, so --all finds each coded name as well.
    EXPECT_EQ(pdfPages(all).first, listed.size());
}

TEST_F(CommandLineTest, AWriteBeyondTheFileSizeLimitFailsLikeAFullDisk)
{
    ASSERT_EQ(film({u"list"_s}).status, 0);
    // The 256 KiB picture is well past the file size limit the shell sets below.
    const QString archive =
        makeZip(dir.filePath(u"BIG.zip"_s),
                {zipFile("BIG.film", "Big\r\n"), zipFile("BIG.JPG", QByteArray(256 << 10, 'J'))});
    // Set by the shell, as a user's limit is: nothing in the program's parent ignores the signal.
    QProcess shell;
    // ulimit -f sets the shell's limit, and exec replaces the shell by the program, so the program
    // runs under that limit. The argument after the script becomes $0 and the rest become $@.
    shell.start(u"sh"_s, {u"-c"_s, u"ulimit -f 128 && exec \"$0\" \"$@\""_s, QString::fromUtf8(POCHETTO_EXE),
                          u"--data-dir"_s, data, u"--settings"_s, settings, u"unzip"_s, archive});
    ASSERT_TRUE(shell.waitForFinished(60000));
    // A normal exit with status 1, not death by the signal raised when a write goes past the
    // limit.
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 1);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_TRUE(err.contains(u"BIG.JPG"_s)) << err.toStdString();
    // Searches the whole data folder, hidden files and subfolders included, for leftover .part
    // files.
    QDirIterator files(data, {u"*.part"_s}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // gtest streams the message only when the expectation fails, so next() is called only then,
    // and it names the leftover file.
    EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
}

}  // namespace
