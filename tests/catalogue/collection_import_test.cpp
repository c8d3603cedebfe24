// Film collections of other programs, from small files written after each format's documented
// structure: read, imported with their pictures into a real program folder, refused when they hold
// something else or could make the reader fetch or expand anything.
#include "catalogue/catalogue_lists.h"
#include "catalogue/collection_import.h"
#include "catalogue/collection_reader.h"
#include "catalogue/zip_extraction.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_zip.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringEncoder>
#include <QUrl>

#include <atomic>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Reads a fixture from the collections folder below POCHETTO_FIXTURES. A file that cannot be
// opened is recorded as a failure naming it, and the test goes on with the empty bytes that
// readAll gives an unopened file.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(POCHETTO_FIXTURES) + u"/collections/"_s + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Encodes a filled picture in memory in the given format. With transparent set, the picture is
// ARGB32 filled with fully transparent black and the colour is ignored; otherwise it is RGB32
// filled with the colour. The default is a blue 40 × 60 picture.
QByteArray pictureBytes(const char* format, QSize size = {40, 60}, QColor colour = Qt::blue,
                        bool transparent = false)
{
    // Only the alpha format can keep the transparency that the Griffith case needs for its check
    // on the background.
    QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? QColor(0, 0, 0, 0) : colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// The format QImageReader finds for the file, such as "jpeg". It is empty when the file cannot be
// read, so a cover named .JPG that holds other bytes fails the comparison.
QByteArray formatOf(const QString& path)
{
    QImageReader reader(path);
    return reader.format();
}

// The import helper and the checks below all share the feedback and lists members, so two imports
// made in one test see the same lists.
class CollectionTest : public ProgramFixture
{
protected:
    TransferFeedback feedback;
    CatalogueLists lists;

    // Each call builds a new ZipExtractor and context around the prompts it is given. Archive
    // questions and collection questions therefore take their answers from the same script. dryRun
    // defaults to a real import.
    CollectionImport import(ScriptedPrompts& prompts, const QString& file, bool dryRun = false)
    {
        ZipExtractor zip(folders, prompts);
        const CatalogueContext ctx{folders, store, texts, prompts, zip, feedback};
        CollectionImportOptions options;
        options.dryRun = dryRun;
        return importerCollection(ctx, lists, file, options);
    }

    // Everything below movies/ and covers/, relative to the program folder.
    QStringList libraryFiles() const
    {
        // Every file below both folders, hidden ones included, as paths such as
        // "movies/Alien.Film". The list is sorted so that comparisons do not depend on the order
        // the directories are walked in.
        QStringList found;
        for (const QString& folder : {folders.moviesFolder(), folders.coversFolder()}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                found << QDir(folders.programFolder()).relativeFilePath(it.next());
            }
        }
        found.sort();
        return found;
    }

    // Loads a film from the library by name. An empty path means no film file was found; that is
    // recorded as a failure, and the record is still returned, so later checks fail on its fields
    // rather than crash.
    FilmRecord film(const QString& name) const
    {
        const LoadedFilm loaded = loadFilm(folders, name);
        EXPECT_FALSE(loaded.path.isEmpty()) << name.toStdString();
        return loaded.record;
    }
};

// Reads each fixture with readCollection alone, with nothing imported. It checks the ten fields of
// the first entry in a fixed order, then the title of the second entry.
TEST_F(CollectionTest, EachFormatGivesItsFields)
{
    // count is the number of entries expected. first follows the order of got below, and QString()
    // stands for a field the format leaves empty.
    const struct
    {
        const char* fixture;
        Collection::Format format;
        std::size_t count;
        // Title, directors, year, country, genre, running time, actors, story, distributors, picture.
        QStringList first;
        QString secondTitle;
    } cases[] = {
        {"tellico.xml",
         Collection::Format::Tellico,
         2,
         {u"Alien"_s, u"Ridley Scott"_s, u"1979"_s, u"USA, United Kingdom"_s, u"Science Fiction, Horror"_s,
          u"117 min"_s, u"Sigourney Weaver, Tom Skerritt"_s,
          u"The crew of a towing ship answers a distress call.\nIn space, no one can hear you scream."_s,
          u"20th Century Fox"_s, u"alien.png"_s},
         u"Le Voyage dans la Lune"_s},
        {"gcstar.gcs",
         Collection::Format::GCstar,
         2,
         {u"Metropolis"_s, u"Fritz Lang"_s, u"1927"_s, u"Allemagne"_s, u"Science-fiction, Drame"_s,
          u"153 min"_s, u"Brigitte Helm, Gustav Fröhlich"_s,
          u"Dans une cité du futur, les ouvriers vivent sous terre."_s, QString(),
          u"Films_pictures/metropolis.jpg"_s},
         u"Nosferatu"_s},
        // Values padded with blanks and line breaks; cast lines "Actor as Role"; the original
        // title where the title is empty.
        {"griffith.xml",
         Collection::Format::Griffith,
         2,
         {u"The General"_s, u"Clyde Bruckman, Buster Keaton"_s, u"1926"_s, u"USA"_s, u"Comedy"_s, u"67 min"_s,
          u"Buster Keaton, Marion Mack, Glen Cavender"_s,
          u"A train engineer goes after the men who stole his locomotive."_s, u"United Artists"_s,
          u"posters/general.png"_s},
         u"Sherlock Jr."_s},
        // A film site's list export: its own columns ignored, quoted commas and doubled quotes.
        {"imdb.csv",
         Collection::Format::Csv,
         2,
         {u"North by Northwest"_s, u"Alfred Hitchcock"_s, u"1959"_s, QString(),
          u"Adventure, Mystery, Thriller"_s, u"136 min"_s, QString(),
          u"A man is mistaken for a spy, \"Kaplan\", and chased across the country."_s, QString(),
          u"north.bmp"_s},
         u"Rear Window"_s},
        // Saved by a spreadsheet on Windows: Windows-1252, semicolons, French headers, a quoted
        // line break.
        {"excel-fr.csv",
         Collection::Format::Csv,
         2,
         {u"Les Enfants du paradis"_s, u"Marcel Carné"_s, u"1945"_s, u"France"_s, QString(), u"190 min"_s,
          u"Arletty, Jean-Louis Barrault"_s, u"Boulevard du Crime,\nParis, 1828."_s, QString(), QString()},
         u"Jour de fête"_s},
        // A spreadsheet's "Unicode text": UTF-16 with its byte order mark, tabs.
        {"excel-unicode.txt",
         Collection::Format::Csv,
         2,
         {u"La Strada"_s, u"Federico Fellini"_s, u"1954"_s, QString(), QString(), QString(), QString(),
          QString(), QString(), QString()},
         u"Les Vacances de M. Hulot"_s},
    };
    for (const auto& c : cases) {
        // Names the fixture in every failure from this pass of the loop.
        SCOPED_TRACE(c.fixture);
        const Collection read = readCollection(fixture(QString::fromLatin1(c.fixture)));
        // Stops the test on a failed read, before entries is indexed.
        ASSERT_TRUE(read.ok()) << read.detail.toStdString();
        EXPECT_EQ(read.format, c.format);
        // Every case expects two entries, so passing this also makes entries[1] below exist.
        ASSERT_EQ(read.entries.size(), c.count);
        const FilmRecord& film = read.entries[0].film;
        const QStringList got{film.title,        film.directors,         film.year,   film.country,
                              film.genre,        film.runningTime,       film.actors, film.story,
                              film.distributors, read.entries[0].picture};
        // Guards the index loop against a case table with a wrong number of fields.
        ASSERT_EQ(c.first.size(), got.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            // Compares std::string so that a failure prints both texts. The field number maps to
            // the list above: for example 5 is the running time, "117 min" for Alien in Tellico.
            EXPECT_EQ(got[i].toStdString(), c.first[i].toStdString()) << "field " << i;
        }
        EXPECT_EQ(read.entries[1].film.title, c.secondTitle);
    }
}

// Imports each format into the program folder. Each picture sits where the format keeps it: inside
// a zip for .tc, base64 inside the XML, or beside the collection at the relative path its entry
// names.
TEST_F(CollectionTest, EachFormatIsImportedWithItsPicture)
{
    // Where each picture lives: inside the Tellico archive, embedded in the Tellico XML, beside
    // the collection in a folder of its own.
    const QByteArray png = pictureBytes("PNG");
    QDir().mkpath(tmp.path(u"in"_s));
    // The archive holds the XML next to the image under images/, with the file name the first
    // entry names.
    const QString tc =
        makeZip(tmp.path(u"in/videos.tc"_s),
                {zipFile("tellico.xml", fixture(u"tellico.xml"_s)), zipFile("images/alien.png", png)});
    QByteArray embedded = fixture(u"tellico.xml"_s);
    // Adds an images element just before the collection closes. Its id matches the picture name
    // "alien.png" of the first entry.
    embedded.replace("</collection>",
                     "<images><image format=\"PNG\" id=\"alien.png\" width=\"40\" height=\"60\">" +
                         png.toBase64() + "</image></images></collection>");
    const QString xml = tmp.write(u"in/embedded.xml"_s, embedded);
    // Each picture below is written at the path the fixture names, relative to the collection:
    // Films_pictures/metropolis.jpg, posters/general.png and north.bmp.
    const QString gcs = tmp.write(u"in/Films.gcs"_s, fixture(u"gcstar.gcs"_s));
    tmp.write(u"in/Films_pictures/metropolis.jpg"_s, pictureBytes("JPEG"));
    const QString griffith = tmp.write(u"in/griffith.xml"_s, fixture(u"griffith.xml"_s));
    // A transparent 30 × 30 PNG, for the background check further down.
    tmp.write(u"in/posters/general.png"_s, pictureBytes("PNG", {30, 30}, Qt::red, true));
    const QString csv = tmp.write(u"in/imdb.csv"_s, fixture(u"imdb.csv"_s));
    // A BMP, so the CSV case also converts a format other than PNG and JPEG.
    tmp.write(u"in/north.bmp"_s, pictureBytes("BMP"));

    const struct
    {
        QString file;
        QString withPicture;
        QString without;
    } cases[] = {
        {tc, u"Alien"_s, u"Le Voyage dans la Lune"_s},    {xml, u"Alien"_s, u"Le Voyage dans la Lune"_s},
        {gcs, u"Metropolis"_s, u"Nosferatu"_s},           {griffith, u"The General"_s, u"Sherlock Jr."_s},
        {csv, u"North by Northwest"_s, u"Rear Window"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Both folders are emptied for each case, so libraryFiles shows only what this import
        // wrote.
        QDir(folders.moviesFolder()).removeRecursively();
        QDir(folders.coversFolder()).removeRecursively();
        ScriptedPrompts prompts;
        const CollectionImport result = import(prompts, c.file);
        EXPECT_EQ(result.kind, TransferOutcome::Done);
        // Films are reported in the order the collection holds them.
        EXPECT_EQ(result.imported, (QStringList{c.withPicture, c.without}));
        // Three files: the cover named after the film with .JPG, and one .Film file per film. The
        // list is sorted because libraryFiles is.
        QStringList expected{u"covers/"_s + c.withPicture + u".JPG"_s,
                             u"movies/"_s + c.withPicture + u".Film"_s,
                             u"movies/"_s + c.without + u".Film"_s};
        expected.sort();
        EXPECT_EQ(libraryFiles(), expected);
        // Every picture ends up a JPEG, which the film reader takes, named in the film file.
        EXPECT_EQ(formatOf(folders.coversFolder() + c.withPicture + u".JPG"_s), "jpeg");
        EXPECT_EQ(film(c.withPicture).frontPhoto, folders.coversFolder() + c.withPicture + u".JPG"_s);
        EXPECT_EQ(film(c.withPicture).title, c.withPicture);
        // CSV's second film names a picture on the web, which is never fetched.
        EXPECT_EQ(result.picturesLeft.size(), c.file == csv ? 1U : 0U);
        // No entry is skipped and no question is asked, since every picture here lies inside the
        // collection's own folder.
        EXPECT_TRUE(result.skipped.empty());
        EXPECT_TRUE(result.complete());
        EXPECT_TRUE(prompts.shown().empty());
        if (c.file == griffith) {
            // A transparent picture gets a white background, not a black one.
            const QImage general(folders.coversFolder() + u"The General.JPG"_s);
            // JPEG is lossy, so the pixel is only required to be near white. A value above 240
            // passes, while a black background would give about 0.
            EXPECT_GT(qGray(general.pixel(5, 5)), 240);
        }
        // For the archive case, checks that the running time and the two-line story survive
        // writing the film file and reading it back.
        if (c.file == tc) {
            const FilmRecord alien = film(u"Alien"_s);
            EXPECT_EQ(alien.runningTime, u"117 min"_s);
            EXPECT_EQ(
                alien.story,
                u"The crew of a towing ship answers a distress call.\nIn space, no one can hear you scream."_s);
        }
    }
}

TEST_F(CollectionTest, OtherCollectionsAreRefusedWithWhy)
{
    // A directory whose name ends in .csv, to check that a folder is refused rather than read as a
    // list.
    const QString folder = tmp.path(u"in/a-folder.csv"_s);
    QDir().mkpath(folder);
    const struct
    {
        QByteArray bytes;
        QString file;
        QString told;
    } cases[] = {
        {fixture(u"tellico-books.xml"_s), u"books.tc"_s,
         u"c'est une collection d'un autre genre (My Books), pas de films ; rien n'a été importé"_s},
        {fixture(u"gcstar.gcs"_s).replace("GCfilms", "GCmusics"), u"music.gcs"_s,
         u"c'est une collection d'un autre genre (GCmusics), pas de films ; rien n'a été importé"_s},
        {"<?xml version=\"1.0\"?><html><body/></html>", u"page.xml"_s,
         texts.extra(i18n::Extra::CollectionUnknown)},
        {"Name of the film;Year\nAlien;1979\n", u"notitle.csv"_s,
         texts.extra(i18n::Extra::CollectionUnknown)},
        {"", u"empty.csv"_s, texts.extra(i18n::Extra::CollectionUnknown)},
        {"<tellico><collection type=\"3\"><entry><title>Alien</tit", u"cut.xml"_s,
         u"le fichier est endommagé vers la ligne 1"_s},
        {"PK\x03\x04 not really", u"damaged.tc"_s, u"L'archive est endommagée ou incomplète."_s},
        {QByteArray(), u"a-folder.csv"_s, texts.extra(i18n::Extra::NotRegularFile)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Only the folder case uses the directory; every other case writes its bytes to a file of
        // the given name.
        const QString path = c.file == u"a-folder.csv" ? folder : tmp.write(u"in/"_s + c.file, c.bytes);
        ScriptedPrompts prompts;
        const CollectionImport result = import(prompts, path);
        EXPECT_EQ(result.kind, TransferOutcome::Failed);
        // Exactly one message is shown: the refusal. The path in it uses native separators.
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_EQ(prompts.texts().first(), u"La collection %1 ne peut pas être lue : %2"_s.arg(
                                               QDir::toNativeSeparators(path), c.told));
        // A refused collection leaves nothing behind in movies/ or covers/.
        EXPECT_TRUE(libraryFiles().isEmpty());
    }
}

TEST_F(CollectionTest, NothingIsFetchedOrExpanded)
{
    // A DTD on a server of ours: the reader must not ask for it, nor for an outside entity.
    LoopbackServer server;
    // Atomic, because the handler runs on the server's own thread while the test reads the count.
    std::atomic<int> requests = 0;
    server.http().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("<!ENTITY title \"Fetched\">", "application/xml-dtd");
    });
    server.start();
    const QString address = u"http://127.0.0.1:%1"_s.arg(server.port());
    // The plot refers to an entity x that each case below declares differently, or not at all.
    const QByteArray body =
        "<tellico><collection type=\"3\"><entry><title>Alien</title><plot>&x;</plot></entry>"
        "</collection></tellico>";
    const struct
    {
        QString name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        // Tellico's own doctype names its DTD on the web: read all the same, the DTD never asked for.
        {u"outside-dtd.xml"_s,
         "<?xml version=\"1.0\"?><!DOCTYPE tellico SYSTEM \"" + address.toUtf8() +
             "/tellico.dtd\"><tellico><collection type=\"3\"><entry><title>Alien</title><plot>Ripley &amp; "
             "Jones "
             "&#233;</plot></entry></collection></tellico>",
         true},
        {u"inside-entity.xml"_s,
         "<?xml version=\"1.0\"?><!DOCTYPE tellico [<!ENTITY x \"Expanded\">]>" + body, false},
        {u"outside-entity.xml"_s,
         "<?xml version=\"1.0\"?><!DOCTYPE tellico [<!ENTITY x SYSTEM \"" + address.toUtf8() +
             "/secret\">]>" + body,
         false},
        {u"file-entity.xml"_s,
         "<?xml version=\"1.0\"?><!DOCTYPE tellico [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + body,
         false},
        {u"laughs.xml"_s,
         "<?xml version=\"1.0\"?><!DOCTYPE tellico [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY x \"&b;&b;&b;&b;&b;&b;&b;\">]>" +
             body,
         false},
        // An entity nobody declared is no text either.
        {u"undeclared.xml"_s, "<?xml version=\"1.0\"?>" + body, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Only movies/ is emptied, since none of these cases carries a picture.
        QDir(folders.moviesFolder()).removeRecursively();
        ScriptedPrompts prompts;
        const CollectionImport result = import(prompts, tmp.write(u"in/"_s + c.name, c.bytes));
        // Only the first case is imported; every case that declares or uses an entity is refused
        // whole.
        EXPECT_EQ(result.kind, c.read ? TransferOutcome::Done : TransferOutcome::Failed);
        if (c.read) {
            // The five entities of XML itself and character references are text as usual.
            EXPECT_EQ(film(u"Alien"_s).story, u"Ripley & Jones é"_s);
        } else {
            EXPECT_TRUE(libraryFiles().isEmpty());
        }
    }
    // Checked after all cases, so neither the doctype's DTD nor the outside entity was ever
    // requested.
    EXPECT_EQ(requests, 0);
}

TEST_F(CollectionTest, FilmsAlreadyThereAreAskedAboutOnce)
{
    const QString gcs = tmp.write(u"in/Films.gcs"_s, fixture(u"gcstar.gcs"_s));
    // Writes two films with notes of their own. METROPOLIS differs from the collection's
    // "Metropolis" only in case, and the question below still counts it, so the match ignores
    // case.
    const auto seed = [&] {
        QDir(folders.moviesFolder()).removeRecursively();
        FilmRecord mine;
        mine.title = u"METROPOLIS"_s;
        mine.story = u"My own notes"_s;
        writeFilm(u"METROPOLIS"_s, mine);
        mine.title = u"Nosferatu"_s;
        writeFilm(u"Nosferatu"_s, mine);
    };
    // One question for both films, naming them as the collection spells them, with the count 2.
    const QString question =
        u"Films de cette collection déjà dans la bibliothèque : 2 (Metropolis, Nosferatu).\n"
        "Les remplacer ? Non les garde et importe les autres."_s;

    seed();
    ScriptedPrompts yes;
    yes.answer(Prompts::Answer::Yes);
    CollectionImport result = import(yes, gcs);
    // The question is asked once, for the whole collection, not once per film.
    EXPECT_EQ(yes.texts(), QStringList{question});
    EXPECT_EQ(yes.shown()[0].buttons, Prompts::Buttons::YesNoCancel);
    // Yes replaces both films, and both count as imported.
    EXPECT_EQ(result.imported.size(), 2);
    // Replaced under the name it had: one film, one file.
    EXPECT_EQ(film(u"Metropolis"_s).story, u"Dans une cité du futur, les ouvriers vivent sous terre."_s);
    EXPECT_TRUE(QFileInfo::exists(folders.moviesFolder() + u"METROPOLIS.film"_s));
    EXPECT_FALSE(QFileInfo::exists(folders.moviesFolder() + u"Metropolis.Film"_s));

    // No keeps both films. They are listed as skipped, yet the import still counts as complete.
    seed();
    ScriptedPrompts no;
    no.answer(Prompts::Answer::No);
    result = import(no, gcs);
    EXPECT_EQ(result.imported.size(), 0);
    EXPECT_EQ(result.skipped.size(), 2U);
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(film(u"Metropolis"_s).story, u"My own notes"_s);
    EXPECT_EQ(collectionSummary(texts, result),
              u"Films importés depuis %1 : 0.\nFiches non importées : 2\n  Metropolis: déjà dans la "
              u"bibliothèque, gardé\n"
              "  Nosferatu: déjà dans la bibliothèque, gardé"_s.arg(QDir::toNativeSeparators(gcs)));

    // Cancel stops the whole import. The library is compared with a listing taken just before, and
    // the notes are still there.
    seed();
    ScriptedPrompts cancel;
    cancel.answer(Prompts::Answer::Cancel);
    const QStringList before = libraryFiles();
    EXPECT_EQ(import(cancel, gcs).kind, TransferOutcome::Cancelled);
    EXPECT_EQ(libraryFiles(), before);
    EXPECT_EQ(film(u"Nosferatu"_s).story, u"My own notes"_s);
}

TEST_F(CollectionTest, EntriesThatCannotBeFilmsAreNamedInTheSummary)
{
    tmp.write(u"in/not-a-picture.jpg"_s, "plain text");
    // Rows, in order: a plain film; a row with no title; a title with a slash; a second Alien
    // differing only in case; a missing picture; a picture that is plain text; a blank line; and a
    // title in another script.
    const QString csv =
        tmp.write(u"in/list.csv"_s, "Title,Year,Poster\n"
                                    "Alien,1979,\n"
                                    ",1980,\n"
                                    "AC/DC: Let There Be Rock,1980,\n"
                                    "ALIEN,1979,\n"
                                    "Aliens,1986,missing.jpg\n"
                                    "Alien 3,1992,not-a-picture.jpg\n"
                                    "\n"
                                    "Tokyo Story \xe6\x9d\xb1\xe4\xba\xac\xe7\x89\xa9\xe8\xaa\x9e,1953,\n");
    ScriptedPrompts prompts;
    const CollectionImport result = import(prompts, csv);
    // The blank line is neither imported nor named below. Films whose picture fails are still
    // imported.
    EXPECT_EQ(result.imported,
              (QStringList{u"Alien"_s, u"Aliens"_s, u"Alien 3"_s, u"Tokyo Story 東京物語"_s}));
    // Not complete, because entries were skipped and pictures were left out.
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(collectionSummary(texts, result),
              u"Films importés depuis %1 : 4.\n"
              "Fiches non importées : 3\n"
              "  #2: pas de titre\n"
              "  AC/DC: Let There Be Rock: le titre ne peut pas servir de nom de fichier\n"
              "  ALIEN: même titre qu'une fiche précédente\n"
              "Films importés sans leur image : 2\n"
              "  Aliens : image non reprise (le fichier de l'image est introuvable)\n"
              "  Alien 3 : image non reprise (ce n'est pas une image que Pochetto sait lire)"_s.arg(
                  QDir::toNativeSeparators(csv)));
    // Given a third argument of 2, the summary is shortened, and its last line is the "… (+5)"
    // marker rather than an entry.
    EXPECT_EQ(collectionSummary(texts, result, 2).split(u'\n').last(), u"  … (+5)"_s);

    // A list's picture column goes by the names people give it; the columns the import does not
    // use are named.
    for (const char* header : {"Picture", "Photo", "Cover"}) {
        // Rating and Notes are columns the import does not use, so the summary must name them.
        const QString list = tmp.write(u"in/pictures.csv"_s, QByteArray("Title,") + header +
                                                                 ",Rating,Notes\nBrazil,brazil.png,5,seen\n");
        picture(u"in/brazil.png"_s, {40, 60});
        // After the first pass, Brazil is already in the library, so later passes are asked
        // whether to replace it; Yes answers that.
        ScriptedPrompts yes;
        yes.answer(Prompts::Answer::Yes);
        const CollectionImport pictured = import(yes, list);
        EXPECT_TRUE(pictured.picturesLeft.empty()) << header;
        EXPECT_TRUE(collectionSummary(texts, pictured).contains(u"Colonnes non utilisées : Rating, Notes"_s))
            << header;
    }
    // Characters a film file cannot hold keep the file's name and become "?" inside it.
    EXPECT_EQ(film(u"Tokyo Story 東京物語"_s).title, u"Tokyo Story ????"_s);
}

TEST_F(CollectionTest, TrialRunWritesNothing)
{
    // Runs a dry run on GCstar with its picture in place.
    const QString gcs = tmp.write(u"in/Films.gcs"_s, fixture(u"gcstar.gcs"_s));
    tmp.write(u"in/Films_pictures/metropolis.jpg"_s, pictureBytes("JPEG"));
    ScriptedPrompts prompts;
    // With dryRun set, the films are counted as they would be imported, but written stays empty
    // and no file appears.
    const CollectionImport result = import(prompts, gcs, true);
    EXPECT_EQ(result.imported.size(), 2);
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_TRUE(libraryFiles().isEmpty());
    EXPECT_TRUE(collectionSummary(texts, result)
                    .startsWith(u"Films qui seraient importés depuis %1 : 2 "_s.arg(gcs)));
}

// A list cut or damaged is refused with where it broke, never imported as one long film; a list
// saved as UTF-16 without its mark still reads; an entry of which nothing could be read is named.
TEST_F(CollectionTest, DamagedListsAreRefusedAndUnreadableEntriesNamed)
{
    const struct
    {
        QByteArray bytes;
        qint64 line;
    } damaged[] = {
        {"Title,Plot\nAlien,\"Un cargo.\nRetour\nBrazil,1985\nHeat,1995\n", 2},
        {"\r\n\r\nTitle,Plot\r\nAlien,Un cargo\r\nBrazil,\"Le \"\"rêve\"\"\r\n\r\nHeat,1995", 5},
        {"\"Title,Plot\nAlien,1979\n", 1},
        {"Title;Plot\rAlien;x\rBrazil;\"y", 3},
    };
    for (const auto& c : damaged) {
        const Collection read = readCollection(c.bytes);
        EXPECT_EQ(read.problem, Collection::Problem::Damaged) << c.bytes.toStdString();
        EXPECT_EQ(read.line, c.line) << c.bytes.toStdString();
        // A damaged list yields no entries at all, not the part read before the break.
        EXPECT_TRUE(read.entries.empty());
        EXPECT_EQ(collectionRefusal(texts, read), u"le fichier est endommagé vers la ligne %1"_s.arg(c.line));
    }
    // Closed quotes, doubled quotes and line breaks inside them still read as before.
    const Collection fine = readCollection("Title,Plot\nAlien,\"Un \"\"cargo\"\"\nspatial\"\nHeat,x\n");
    ASSERT_EQ(fine.entries.size(), 2U);
    EXPECT_EQ(fine.entries[0].film.story, u"Un \"cargo\"\nspatial"_s);

    const QString list = u"Title\tYear\r\nAmélie\t2001\r\nLe Mépris\t1963\r\n"_s;
    // QStringEncoder writes no byte order mark unless asked, so both byte orders are read here
    // without one.
    for (const QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encoder(encoding);
        const Collection read = readCollection(encoder.encode(list));
        ASSERT_TRUE(read.ok()) << int(encoding);
        ASSERT_EQ(read.entries.size(), 2U);
        EXPECT_EQ(read.entries[1].film.title, u"Le Mépris"_s);
        EXPECT_EQ(read.entries[1].film.year, u"1963"_s);
    }

    // Wraps the title in 40 nested elements.
    QByteArray deep = "Brazil";
    for (int i = 0; i < 40; ++i) {
        deep = "<a>" + deep + "</a>";
    }
    const QString tellico =
        tmp.write(u"in/deep.xml"_s, "<?xml version=\"1.0\"?>\n<tellico><collection type=\"3\">\n"
                                    "<entry><title>Alien</title></entry>\n"
                                    "<entry><title>" +
                                        deep +
                                        "</title></entry>\n"
                                        "<entry/>\n"
                                        "</collection></tellico>\n");
    ScriptedPrompts prompts;
    const CollectionImport result = import(prompts, tellico);
    EXPECT_EQ(result.imported, QStringList{u"Alien"_s}) << collectionSummary(texts, result).toStdString();
    // Both unreadable entries give the same reason, whether the cause is depth or emptiness.
    EXPECT_EQ(collectionSummary(texts, result),
              u"Films importés depuis %1 : 1.\n"
              "Fiches non importées : 2\n"
              "  l'entrée de la ligne 4: rien n'a pu en être lu (des champs imbriqués trop profondément, ou "
              "aucun champ)\n"
              "  l'entrée de la ligne 5: rien n'a pu en être lu (des champs imbriqués trop profondément, ou "
              "aucun champ)"_s.arg(QDir::toNativeSeparators(tellico)));
}

// A collection names its pictures where it likes: only those in its own folder and below are
// taken without a word; the others are listed, and copied only at the user's yes.
TEST_F(CollectionTest, PicturesOutsideTheCollectionsFolderNeedTheUsersYes)
{
    // Only inside.jpg lies in the collection's folder. The private folder is a sibling of it.
    tmp.write(u"in/inside.jpg"_s, pictureBytes("JPEG"));
    const QString secret = tmp.write(u"private/secret.jpg"_s, pictureBytes("JPEG", {50, 70}));
    const QString other = tmp.write(u"private/other.png"_s, pictureBytes("PNG", {30, 30}));
    // A link inside the collection's folder that points to the secret picture outside it. It
    // counts as outside.
    ASSERT_TRUE(QFile::link(secret, tmp.path(u"in/link.jpg"_s)));
    // The rows reach the secret picture three ways, by climbing out, by a file URL and through the
    // link. Other is reached by an absolute path.
    const QString csv = tmp.write(u"in/list.csv"_s, "Title,Poster\n"
                                                    "Inside,inside.jpg\n"
                                                    "Up,../private/secret.jpg\n"
                                                    "Absolute," +
                                                        other.toUtf8() +
                                                        "\n"
                                                        "Address," +
                                                        QUrl::fromLocalFile(secret).toEncoded() +
                                                        "\n"
                                                        "Linked,link.jpg\n");
    // Only two images are named, because the three routes to the secret picture lead to one file.
    const QString question =
        u"Cette collection nomme 2 images hors de son dossier : %1, %2.\nLes copier aussi ? "
        u"Non importe les fiches sans elles."_s.arg(QDir::toNativeSeparators(secret),
                                                    QDir::toNativeSeparators(other));
    ScriptedPrompts no;
    no.answer(Prompts::Answer::No);
    CollectionImport result = import(no, csv);
    EXPECT_EQ(no.texts(), QStringList{question});
    // No still imports all five films, without their outside pictures.
    EXPECT_EQ(result.imported.size(), 5);
    EXPECT_EQ(libraryFiles().filter(u"covers/"_s), QStringList{u"covers/Inside.JPG"_s});
    // Four entries are left without pictures: Up, Absolute, Address and Linked, in list order, so
    // index 1 is Absolute.
    ASSERT_EQ(result.picturesLeft.size(), 4U);
    EXPECT_EQ(result.picturesLeft[1].title, u"Absolute"_s);
    EXPECT_EQ(result.picturesLeft[1].why,
              u"l'image %1 est hors du dossier de la collection et n'a pas été copiée"_s.arg(other));
    EXPECT_TRUE(film(u"Up"_s).frontPhoto.endsWith(u"covers/Up.jpg"_s));  // the default: no picture there

    ScriptedPrompts yes;
    // Two answers, because the second run also finds the five films the first run wrote, besides
    // the outside pictures.
    yes.answer(Prompts::Answer::Yes).answer(Prompts::Answer::Yes);
    result = import(yes, csv);
    EXPECT_TRUE(result.picturesLeft.empty());
    // Up and Linked both get the 50 × 70 secret picture, so the link was followed to that file
    // once allowed.
    EXPECT_EQ(QImage(folders.coversFolder() + u"Up.JPG"_s).size(), QSize(50, 70));
    EXPECT_EQ(QImage(folders.coversFolder() + u"Linked.JPG"_s).size(), QSize(50, 70));
}

// A picture in covers/ that is not the imported film's own keeps its place: the film's gets a name
// of its own. The film's own earlier picture is replaced, as the film is.
TEST_F(CollectionTest, OnlyTheFilmsOwnPictureIsReplaced)
{
    // Foo.JPG belongs to Bar, not to Foo, although it has Foo's name.
    const QString others = picture(u"covers/Foo.JPG"_s, {10, 10}, Qt::green);
    FilmRecord bar;
    bar.title = u"Bar"_s;
    bar.frontPhoto = others;
    writeFilm(u"Bar"_s, bar);
    tmp.write(u"in/new.jpg"_s, pictureBytes("JPEG", {40, 60}));
    const QString csv = tmp.write(u"in/list.csv"_s, "Title,Poster\nFoo,new.jpg\n");
    ScriptedPrompts user;
    // Nothing is asked on this first run, and Foo's picture goes to a new name beside Bar's.
    CollectionImport result = import(user, csv);
    EXPECT_EQ(QImage(others).size(), QSize(10, 10));
    EXPECT_EQ(film(u"Foo"_s).frontPhoto, folders.coversFolder() + u"Foo (2).JPG"_s);
    EXPECT_EQ(QImage(folders.coversFolder() + u"Foo (2).JPG"_s).size(), QSize(40, 60));

    // Foo again: its own picture, "Foo (2).JPG", is replaced, and Bar's is still not touched.
    tmp.write(u"in/new.jpg"_s, pictureBytes("JPEG", {44, 66}));
    // The answer method adds a further answer to the same script, here Yes to replacing Foo.
    user.answer(Prompts::Answer::Yes);
    result = import(user, csv);
    EXPECT_EQ(QImage(others).size(), QSize(10, 10));
    EXPECT_EQ(film(u"Foo"_s).frontPhoto, folders.coversFolder() + u"Foo (2).JPG"_s);
    EXPECT_EQ(QImage(folders.coversFolder() + u"Foo (2).JPG"_s).size(), QSize(44, 66));
    // Only Foo.JPG and Foo (2).JPG exist, so the second run wrote over its own file and made no
    // third one.
    EXPECT_EQ(libraryFiles().filter(u"covers/Foo"_s).size(), 2);

    // A film whose own picture has its name: replaced in place.
    const QString own = picture(u"covers/Baz.jpg"_s, {10, 10}, Qt::green);
    FilmRecord baz;
    baz.title = u"Baz"_s;
    // With no photo line, the default cover path applies, and it points at Baz.jpg.
    writeFilm(u"Baz"_s, baz);  // no photo line: covers/Baz.jpg is its own
    tmp.write(u"in/baz.csv"_s, "Title,Poster\nBaz,new.jpg\n");
    user.answer(Prompts::Answer::Yes);
    result = import(user, tmp.path(u"in/baz.csv"_s));
    // The existing lowercase name is kept, and only one Baz picture remains.
    EXPECT_EQ(film(u"Baz"_s).frontPhoto, own);
    EXPECT_EQ(QImage(own).size(), QSize(44, 66));
    EXPECT_EQ(libraryFiles().filter(u"covers/Baz"_s).size(), 1);
}

// One picture named by many entries is read and converted once; one past the pixel cap is told
// as too large, not as no picture.
TEST_F(CollectionTest, SharedAndHugePictures)
{
    // Twenty films name the same 60 × 90 picture.
    tmp.write(u"in/shared.png"_s, pictureBytes("PNG", {60, 90}));
    // A picture whose header claims 30000 x 30000 pixels: refused on its header alone.
    tmp.write(u"in/huge.png"_s, fixture(u"huge-header.png"_s));
    QByteArray csv = "Title,Poster\n";
    for (int i = 0; i < 20; ++i) {
        csv += "Film " + QByteArray::number(i) + ",shared.png\n";
    }
    csv += "Immense,huge.png\n";
    ScriptedPrompts user;
    const CollectionImport result = import(user, tmp.write(u"in/list.csv"_s, csv));
    // Immense is imported too, just without its picture.
    EXPECT_EQ(result.imported.size(), 21);
    for (int i = 0; i < 20; ++i) {
        // Each film still gets a cover file of its own, at the shared picture's size.
        EXPECT_EQ(QImage(folders.coversFolder() + u"Film %1.JPG"_s.arg(i)).size(), QSize(60, 90));
    }
    ASSERT_EQ(result.picturesLeft.size(), 1U);
    // 30000 × 30000 is 900 million pixels, well past the cap of 100 million.
    EXPECT_EQ(result.picturesLeft[0].why, u"trop grande : 30000 × 30000 pixels, plus de 100 millions"_s);
}

// Older versions of Tellico wrap every value in the plural of its field, single ones too.
TEST_F(CollectionTest, TellicoValuesAreReadWhicheverWrapperHoldsThem)
{
    // The first entry wraps every value in a plural element. The second, in the same collection,
    // does not, so both forms must be read in one file.
    const Collection read = readCollection(
        "<?xml version=\"1.0\"?><tellico syntaxVersion=\"9\"><collection type=\"3\" title=\"Films\">"
        "<entry id=\"1\"><titles><title>Alien</title></titles><years><year>1979</year></years>"
        "<running-times><running-time>117</running-time></running-times>"
        "<plots><plot>In space.</plot></plots><covers><cover>alien.png</cover></covers>"
        "<directors><director>Ridley Scott</director></directors></entry>"
        "<entry id=\"2\"><title>Brazil</title><year>1985</year></entry>"
        "</collection></tellico>");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.entries.size(), 2U);
    const FilmRecord& alien = read.entries[0].film;
    EXPECT_EQ(alien.title, u"Alien"_s);
    EXPECT_EQ(alien.year, u"1979"_s);
    // The bare "117" is given its unit as it is read.
    EXPECT_EQ(alien.runningTime, u"117 min"_s);
    EXPECT_EQ(alien.story, u"In space."_s);
    EXPECT_EQ(alien.directors, u"Ridley Scott"_s);
    EXPECT_EQ(read.entries[0].picture, u"alien.png"_s);
    EXPECT_EQ(read.entries[1].film.year, u"1985"_s);
}

TEST_F(CollectionTest, CapsHold)
{
    // Past the entries' cap the collection is refused whole.
    QByteArray many = "Title\n";
    // The loop runs kMaxCollectionEntries + 1 times, one entry past the cap.
    for (int i = 0; i <= kMaxCollectionEntries; ++i) {
        many += "Film " + QByteArray::number(i) + '\n';
    }
    Collection read = readCollection(many);
    EXPECT_EQ(read.problem, Collection::Problem::TooManyEntries);
    EXPECT_TRUE(read.entries.empty());

    // A story past the cap is cut, so that the film file stays readable.
    read = readCollection("Title,Plot\nLong," + QByteArray(kMaxCollectionValue * 3, 'x') + '\n');
    ASSERT_EQ(read.entries.size(), 1U);
    EXPECT_EQ(read.entries[0].film.story.size(), kMaxCollectionValue);

    // A file past the size cap is not read at all.
    const QString large = tmp.path(u"in/large.csv"_s);
    QDir().mkpath(QFileInfo(large).path());
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing sets the file one byte past the cap without writing its content. The import refuses
    // on size alone, before reading.
    ASSERT_TRUE(file.resize(kMaxCollectionBytes + 1));
    file.close();
    ScriptedPrompts prompts;
    EXPECT_EQ(import(prompts, large).kind, TransferOutcome::Failed);
    EXPECT_EQ(prompts.texts(),
              QStringList{u"La collection %1 ne peut pas être lue : plus de 64 Mio"_s.arg(large)});

    // A picture past the size cap inside an archive is left out, counted on the bytes inflated.
    const QString tc = makeZip(tmp.path(u"in/huge.tc"_s), {zipFile("tellico.xml", fixture(u"tellico.xml"_s))},
                               {{"images/alien.png", ZipExtractor::MaxMemberBytes + 1}});
    ScriptedPrompts quiet;
    // No answers are scripted. The oversized picture is left out, and the films are still
    // imported.
    const CollectionImport result = import(quiet, tc);
    ASSERT_EQ(result.picturesLeft.size(), 1U);
    EXPECT_EQ(result.picturesLeft[0].why, u"plus de 64 Mio"_s);
}

}  // namespace
