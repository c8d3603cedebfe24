/*
 * Tests SettingsStore, which reads and writes an INI file with defaults and valid ranges per key,
 * and matches sections and keys in any case. It seals secrets with a key file and refuses files
 * that are not regular or are too large. Each test uses a fixture holding a temporary folder,
 * settings.ini inside it, and a key file path under keys/. handWrite replaces the file's bytes
 * directly, standing for a hand edit the store did not make. Several tests check the store's
 * readings against QSettings on the same file, over hand-made files and a fuzz corpus folder. Text
 * styles, web links, dialog positions and start notices are covered too.
 */
#include "core/app_folders.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/start_notices.h"
#include "core/text_style.h"
#include "i18n/traduction.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

class SettingsStoreTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are set up in declaration order, so dir exists before the paths and the store are
    // built from it.
    QString ini = dir.filePath(u"settings.ini"_s);
    // The keys/ folder does not exist yet, so the store has to create it when it writes a key.
    QString keyFile = dir.filePath(u"keys/secret.key"_s);
    SettingsStore store{ini, SecretBox(keyFile)};

    // WriteOnly truncates, so the file holds exactly these bytes, written without going through
    // the store.
    void handWrite(const QByteArray& content)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // An empty result stands for both a missing file and an empty one.
    QByteArray fileContent() const
    {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SettingsStoreTest, FreshStoreGivesEachReadersDefault)
{
    EXPECT_EQ(store.read(keys::Language), u"FR"_s);
    EXPECT_EQ(store.readInt(keys::VhsPreset), 5);
    EXPECT_EQ(store.readInt(keys::DvdPreset), 0);
    EXPECT_EQ(store.readInt(keys::Frames), 1);
    EXPECT_EQ(store.read(keys::Texture), u""_s);
    EXPECT_EQ(store.readInt(keys::MarginIndexH), 5);
    EXPECT_EQ(store.readInt(keys::MarginIndexV), 5);
    EXPECT_EQ(store.read(keys::MarginH), u"0"_s);
    EXPECT_EQ(store.read(keys::MarginV), u"0"_s);
    EXPECT_FALSE(store.readBool(keys::ProxyUse));
    EXPECT_EQ(store.read(keys::ProxyUser), u""_s);
    EXPECT_EQ(store.readSecret(keys::ProxyPassword), u""_s);
    EXPECT_EQ(store.backdropMode(), 0);
    for (const SettingKey& k :
         {keys::ExtraTitleTop, keys::ExtraTitleBottom, keys::TwoPhotosBack, keys::TwoPhotosFront}) {
        EXPECT_FALSE(store.readBool(k)) << k.section << "/" << k.key;
    }
    EXPECT_EQ(store.read(keys::OptionsPage), u""_s);
    EXPECT_EQ(store.readInt(keys::WebTimeoutSeconds), 30);
    EXPECT_EQ(store.readInt(keys::WebDeadlineSeconds), 120);
    EXPECT_EQ(store.readInt(keys::WebMaxBytes), 64 * 1024 * 1024);

    // The startup styles come straight from these defaults while the file is still missing.
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Labels),
              (TextStyle{u"Verdana"_s, 9.75, true, false, QColor(0, 255, 0)}));
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Title),
              (TextStyle{u"Verdana"_s, 9, false, false, QColor(255, 255, 0)}));
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Info),
              (TextStyle{u"Verdana"_s, 9.75, false, false, QColor(255, 255, 255)}));
    // Reading never writes.
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST_F(SettingsStoreTest, StoredStylesComeBackWithTheirSizes)
{
    storeColour(store, StyleGroup::Labels, QColor(10, 20, 30));
    // A colour is stored as one number, r + g*256 + b*65536. Here that is 10 + 5120 + 1966080 =
    // 1971210.
    EXPECT_EQ(store.read(u"Color"_s, u"ColorLib"_s, {}), QString::number(10 + 20 * 256 + 30 * 65536));
    storeFont(store, StyleGroup::Title, u"Arial"_s);
    storeBold(store, StyleGroup::Title, true);
    storeItalic(store, StyleGroup::Info, true);
    storePointSize(store, StyleGroup::Title, 12.5);
    storePointSize(store, StyleGroup::Labels, 8);

    EXPECT_EQ(startupTextStyle(store, StyleGroup::Labels).colour, QColor(10, 20, 30));
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Labels).pointSize, 8);
    EXPECT_EQ(store.read(u"Color"_s, u"TailleLib"_s, {}), u"8"_s);
    // A group whose size was never chosen keeps its design size.
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Info).pointSize, 9.75);
    EXPECT_TRUE(startupTextStyle(store, StyleGroup::Info).italic);
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Title),
              (TextStyle{u"Arial"_s, 12.5, true, false, QColor(255, 255, 0)}));
    // Bold is stored as "-1", the same form writeBool uses.
    EXPECT_EQ(store.read(u"Color"_s, u"FontBTitre"_s, {}), u"-1"_s);
}

TEST_F(SettingsStoreTest, SectionsAndKeysIgnoreCase)
{
    // Written with the name in other cases, the value is still found through the key constant.
    store.write(u"langue"_s, u"VERSION"_s, u"GB"_s);
    EXPECT_EQ(store.read(keys::Language), u"GB"_s);
    store.write(keys::Language, u"ES"_s);
    EXPECT_EQ(store.read(u"LANGUE"_s, u"version"_s, {}), u"ES"_s);
    // One key, written where it already was.
    EXPECT_EQ(fileContent().count("ES"), 1);
    EXPECT_FALSE(fileContent().contains("GB"));

    handWrite("[DIMENSIONS]\nvhs=3\n");
    EXPECT_EQ(store.readInt(keys::VhsPreset), 3);
    // Removal also ignores case, and the VHS preset falls back to its default of 5.
    store.remove(u"Dimensions"_s, u"VHS"_s);
    EXPECT_EQ(store.readInt(keys::VhsPreset), 5);
}

TEST_F(SettingsStoreTest, NumbersThatDoNotParseCountAsTheReadersDefault)
{
    struct Case
    {
        const char* stored;
        int vhs;
        bool frames;
    };
    // Surrounding spaces are trimmed, so " 4 " reads as 4. "-1" and "1.5x" give the default 5. For
    // Frames, only a parsed zero reads as false.
    for (const Case& c : {Case{"abc", 5, true}, Case{"", 5, true}, Case{"2", 2, true}, Case{" 4 ", 4, true},
                          Case{"0", 0, false}, Case{"-1", 5, true}, Case{"1.5x", 5, true}}) {
        store.write(keys::VhsPreset, QString::fromLatin1(c.stored));
        store.write(keys::Frames, QString::fromLatin1(c.stored));
        EXPECT_EQ(store.readInt(keys::VhsPreset), c.vhs) << c.stored;
        EXPECT_EQ(store.readBool(keys::Frames), c.frames) << c.stored;
    }
}

TEST_F(SettingsStoreTest, HandEditedNumbersOutsideTheirRangeReadAsTheDefault)
{
    const QSizeF screen(12000, 9000);
    // With these sizes, the centred default is ((12000-5535)/2, (9000-2850)/2) = (3232.5, 3075).
    const QSizeF dialog(5535, 2850);
    struct Case
    {
        SettingKey key;
        const char* stored;
        double read;
    };
    // Values outside a key's range give its default. For the title size, 1 and 72 are kept while 0
    // and 100000 are not. The colour default 65535 is 255 + 255*256 + 0, the yellow title.
    // 16777216 is one more than the largest colour, 255 + 255*256 + 255*65536 = 16777215.
    const Case cases[] = {
        {keys::SizeTitle, "100000", 9},
        {keys::SizeTitle, "inf", 9},
        {keys::SizeTitle, "nan", 9},
        {keys::SizeTitle, "1e308", 9},
        {keys::SizeTitle, "0", 9},
        {keys::SizeTitle, "-12", 9},
        {keys::SizeTitle, "72", 72},
        {keys::SizeTitle, "1", 1},
        {keys::SizeTitle, "10.5", 10.5},
        {keys::VhsPreset, "6", 5},
        {keys::VhsPreset, "0", 0},
        {keys::VhsPreset, "7", 5},
        {keys::DvdPreset, "2", 0},
        {keys::DvdPreset, "1", 1},
        {keys::Frames, "2", 1},
        {keys::MarginIndexH, "11", 5},
        {keys::MarginIndexV, "-1", 5},
        {keys::MarginIndexV, "10", 10},
        {keys::ColourTitle, "16777216", 65535},
        {keys::ColourTitle, "-1", 65535},
        {keys::ColourTitle, "255", 255},
    };
    for (const Case& c : cases) {
        store.write(QString::fromLatin1(c.key.section), QString::fromLatin1(c.key.key),
                    QString::fromLatin1(c.stored));
        EXPECT_EQ(store.readDouble(c.key), c.read) << c.key.key << "=" << c.stored;
        // readInt is checked only where the expected reading is a whole number.
        if (c.read == std::floor(c.read)) {
            EXPECT_EQ(store.readInt(c.key), static_cast<int>(c.read)) << c.key.key << "=" << c.stored;
        }
    }
    // Check boxes and positions: a number that is no number leaves the default.
    for (const char* stored : {"inf", "nan", "-inf"}) {
        store.write(keys::TwoPhotosFront, QString::fromLatin1(stored));
        EXPECT_FALSE(store.readBool(keys::TwoPhotosFront)) << stored;
        // A position that is not a finite number falls back to the centred x, 3232.5.
        store.write(u"Settings"_s, u"ModifLeft"_s, QString::fromLatin1(stored));
        EXPECT_EQ(store.dialogPosition(keys::EditorPosition, screen, dialog).x(), 3232.5) << stored;
    }
    // A huge but finite top also falls back to the centred y.
    store.write(u"Settings"_s, u"ModifTop"_s, u"1e308"_s);
    EXPECT_EQ(store.dialogPosition(keys::EditorPosition, screen, dialog).y(), 3075);
    // The spine title starts at its stored size only when that size is sane.
    store.write(keys::SizeTitle, u"100000"_s);
    EXPECT_EQ(startupTextStyle(store, StyleGroup::Title).pointSize, 9);
}

TEST_F(SettingsStoreTest, AnUnquotedCommaKeepsItsPlaceInTheValue)
{
    // As a user writes it by hand: INI files read an unquoted comma as a list separator.
    handWrite("[Marges]\nMargeH=  +3,00 mm\nMargeV=a, b,c\n");
    // The leading spaces are dropped, but the comma inside the value stays.
    EXPECT_EQ(store.read(keys::MarginH), u"+3,00 mm"_s);
    // "a, b,c" is read as a list whose items lose their spaces, then joined again with commas.
    EXPECT_EQ(store.read(keys::MarginV), u"a,b,c"_s);
}

// How a value was found before the store kept its reading: QSettings asked for the first group
// and then the first key of the name in any case, in its own order. Whether the key is there,
// and what reading it gives.
std::pair<bool, QString> askQSettings(const QString& ini, const QString& section, const QString& key,
                                      const QString& fallback)
{
    QSettings s(ini, QSettings::IniFormat);
    // Returns the first name in QSettings' own order that matches regardless of case. An empty
    // string means none matched.
    const auto first = [](const QStringList& names, const QString& wanted) {
        for (const QString& name : names) {
            if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
                return name;
            }
        }
        return QString();
    };
    const QString group = first(s.childGroups(), section);
    QString stored;
    if (!group.isEmpty()) {
        s.beginGroup(group);
        stored = first(s.childKeys(), key);
    }
    // Covers both a missing group and a missing key: reported as absent, with the fallback.
    if (stored.isEmpty()) {
        return {false, fallback};
    }
    const QVariant v = s.value(stored);
    // A key that is present but holds no valid value, such as @Invalid(), counts as there yet
    // reads as the fallback.
    if (!v.isValid()) {
        return {true, fallback};
    }
    // A value QSettings splits at commas is joined back with commas, as the store reads it.
    return {true, v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString()};
}

TEST_F(SettingsStoreTest, ValuesAreFoundAsQSettingsFoundThem)
{
    // Hand-made files: names in two cases, nested groups, quotes, escapes, lists, Qt's own value
    // forms, encoded names, UTF-8, a BOM, odd lines.
    const QByteArray files[] = {
        "[Langue]\nVersion=GB\n[LANGUE]\nVERSION=ES\nversion=NL\n",
        "[langue/sub]\nx=1\n[Langue]\nVersion=GB\n",
        "[Color]\nFontLib=\"Times, New\"\nTailleLib=\" 8 \"\nColorLib=1,2\\,3\nFontTitre=a\\tb\\x41\n",
        "[Marges]\nMargeH=@Invalid()\nMargeV=@ByteArray(abc)\nHorizontale=@@x\n",
        "[WebLinks]\nL%200=O\nL%201=http://a.example/?x=1;y\nL 2=plain\n",
        "\xEF\xBB\xBF[Jaquette]\nBackGround=/home/h\xC3\xA9l\xC3\xA8ne/"
        "fond.jpg\n;comment\n#x=1\n[General]\nroot=1\n",
        "garbage\n[Langue\nVersion=EN\n=\n[]\nkey=\"unterminated\n",
        "[Settings]\r\nModifLeft=12.5\r\nModifTop = 7 \r\n[settings]\r\nmodifleft=99\r\n",
    };
    const std::pair<const char*, const char*> lookups[] = {
        {"Langue", "Version"},    {"langue", "version"},
        {"LANGUE", "VERSION"},    {"Color", "FontLib"},
        {"Color", "TailleLib"},   {"color", "colorlib"},
        {"Color", "FontTitre"},   {"Marges", "MargeH"},
        {"Marges", "MargeV"},     {"Marges", "Horizontale"},
        {"WebLinks", "L 0"},      {"WebLinks", "L 1"},
        {"WebLinks", "L 2"},      {"Jaquette", "BackGround"},
        {"General", "root"},      {"Settings", "ModifLeft"},
        {"settings", "ModifTop"}, {"", "Version"},
        {"Langue", ""},           {"langue/sub", "x"},
    };
    // The hand-made files come first, then every seed in the fuzz corpus folder.
    QList<QByteArray> all(std::begin(files), std::end(files));
    const QDir seeds(u"" POCHETTO_FUZZ_CORPUS "/settings"_s);
    for (const QString& seed : seeds.entryList(QDir::Files)) {
        QFile f(seeds.filePath(seed));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        all << f.readAll();
    }
    // Stops the test if the corpus folder gave no seed, so a missing corpus cannot pass unnoticed.
    ASSERT_GT(all.size(), std::size(files));
    for (const QByteArray& file : all) {
        SCOPED_TRACE(file.toStdString());
        handWrite(file);
        // A whole section, as the web links are read: the keys in lower case, the first of a name.
        for (const QString& section : {u"Langue"_s, u"langue"_s, u"Settings"_s, u"WebLinks"_s, u"Color"_s}) {
            QSettings direct(ini, QSettings::IniFormat);
            QHash<QString, QString> expected;
            for (const QString& group : direct.childGroups()) {
                if (group.compare(section, Qt::CaseInsensitive) == 0) {
                    direct.beginGroup(group);
                    for (const QString& key : direct.childKeys()) {
                        if (!expected.contains(key.toLower())) {
                            expected.insert(key.toLower(), askQSettings(ini, group, key, {}).second);
                        }
                    }
                    break;
                }
            }
            EXPECT_EQ(store.readSection(section), expected) << section.toStdString();
        }
        for (const auto& [section, key] : lookups) {
            const QString s = QString::fromLatin1(section);
            const QString k = QString::fromLatin1(key);
            SCOPED_TRACE(std::string(section) + "/" + key);
            const auto [there, reading] = askQSettings(ini, s, k, u"<none>"_s);
            // contains and read must agree with QSettings for every lookup, the empty section and
            // empty key included.
            EXPECT_EQ(store.contains(s, k), there);
            EXPECT_EQ(store.read(s, k, u"<none>"_s), reading);
        }
    }
}

TEST_F(SettingsStoreTest, CheckStatesAndBackdropMode)
{
    // Only "0" reads as unchecked; "-1", "1" and "7" all read as checked.
    for (const auto& [stored, checked] : {std::pair{"-1", true}, {"1", true}, {"0", false}, {"7", true}}) {
        store.write(keys::TwoPhotosFront, QString::fromLatin1(stored));
        EXPECT_EQ(store.readBool(keys::TwoPhotosFront), checked) << stored;
    }
    store.writeBool(keys::TwoPhotosBack, true);
    // Checked is written as "-1".
    EXPECT_EQ(store.read(keys::TwoPhotosBack), u"-1"_s);
    // The two "P2 0" keys live in different sections.
    store.writeBool(keys::TwoPhotosFront, false);
    EXPECT_TRUE(store.readBool(keys::TwoPhotosBack));

    // Backdrop modes 0 to 2 are kept, and anything else reads as 0.
    for (const auto& [stored, mode] :
         {std::pair{"0", 0}, {"1", 1}, {"2", 2}, {"7", 0}, {"-1", 0}, {"x", 0}}) {
        store.write(keys::BackdropMode, QString::fromLatin1(stored));
        EXPECT_EQ(store.backdropMode(), mode) << stored;
    }
}

TEST_F(SettingsStoreTest, EveryStoreReadsTheFileAfresh)
{
    // A second store on the same file sees the first store's writes and the hand edits, with no
    // stale reading.
    SettingsStore other(ini, SecretBox(keyFile));
    store.write(keys::Language, u"BE"_s);
    EXPECT_EQ(other.read(keys::Language), u"BE"_s);
    handWrite("[Langue]\nVersion=GB\n[Dimensions]\nDVD=1\n");
    EXPECT_EQ(other.read(keys::Language), u"GB"_s);
    EXPECT_EQ(store.readInt(keys::DvdPreset), 1);
}

// The file's times to the nanosecond, as `stat` gives them.
timespec modified(const QString& path)
{
    struct stat st
    {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mtim;
}

void setModified(const QString& path, timespec when)
{
    // Sets the access and modification times together.
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST_F(SettingsStoreTest, AHandEditIsSeenEvenWhenItKeepsTheSizeAndTheMillisecond)
{
    handWrite("[Langue]\nVersion=GB\n");
    const timespec then = modified(ini);
    EXPECT_EQ(store.read(keys::Language), u"GB"_s);

    // Edited in place, of the same size, within the same millisecond.
    handWrite("[Langue]\nVersion=ES\n");
    timespec nanosecondLater = then;
    // One nanosecond on, or one back when tv_nsec is already at its top, so the field never
    // reaches a full second.
    nanosecondLater.tv_nsec += then.tv_nsec < 999999999 ? 1 : -1;
    setModified(ini, nanosecondLater);
    EXPECT_EQ(store.read(keys::Language), u"ES"_s);
    // Saved by an editor into a new file renamed over the old one: a new inode, the same time.
    const QString saved = dir.filePath(u"edited.ini"_s);
    {
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Langue]\nVersion=BE\n");
    }
    // The new file gets the old time, so only its new inode tells the two versions apart.
    setModified(saved, then);
    ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), QFile::encodeName(ini).constData()), 0);
    // Seen by a store made before the edit and by one made after it, which share their reading.
    EXPECT_EQ(store.read(keys::Language), u"BE"_s);
    EXPECT_EQ(SettingsStore(ini).read(keys::Language), u"BE"_s);
    // A file removed by hand gives the defaults again.
    ASSERT_TRUE(QFile::remove(ini));
    // With the file gone, reads give the defaults again.
    EXPECT_EQ(store.read(keys::Language), u"FR"_s);
}

TEST_F(SettingsStoreTest, FilesThatCouldBlockOrNeverEndAreRefusedWhole)
{
    const QString fifo = dir.filePath(u"fifo.ini"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(u"zero.ini"_s);
    // A symbolic link to /dev/zero, a file that would never end if read.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    const QString folder = dir.filePath(u"folder.ini"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString socketPath = dir.filePath(u"socket.ini"_s);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // The name must fit sun_path with room to spare. address{} was zeroed, so the copy keeps its
    // terminating zero.
    ASSERT_LT(socketName.size(), qsizetype(sizeof address.sun_path));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Past the cap by one byte, and at the cap: only the first is refused.
    const QByteArray settings = "[Langue]\nVersion=GB\n[Pad]\nx=";
    // With S the size of settings, S + (cap - S - 1) + "\n" is exactly the cap. Adding "x\n"
    // instead makes the file one byte over.
    const QByteArray padding(kMaxSettingsBytes - settings.size() - 1, 'x');
    const QString large = dir.filePath(u"large.ini"_s);
    const QString atCap = dir.filePath(u"cap.ini"_s);
    for (const auto& [path, bytes] :
         {std::pair{large, settings + padding + "x\n"}, {atCap, settings + padding + "\n"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(QFileInfo(atCap).size(), kMaxSettingsBytes);

    i18n::Traduction texts;
    texts.choisirLangue(u"GB"_s);
    const AppFolders folders(dir.path());
    const struct
    {
        QString path;
        SettingsRefusal refusal;
        i18n::Extra notice;
    } cases[] = {
        {fifo, SettingsRefusal::NotRegularFile, i18n::Extra::SettingsNotRegularFile},
        {zero, SettingsRefusal::NotRegularFile, i18n::Extra::SettingsNotRegularFile},
        {folder, SettingsRefusal::NotRegularFile, i18n::Extra::SettingsNotRegularFile},
        {socketPath, SettingsRefusal::NotRegularFile, i18n::Extra::SettingsNotRegularFile},
        {large, SettingsRefusal::TooLarge, i18n::Extra::SettingsTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QFileInfo before(c.path);
        // The store refuses the file when it is made. From then on it reads defaults, and every
        // write, remove and secret write fails.
        const SettingsStore refused(c.path, SecretBox(keyFile));
        EXPECT_EQ(refused.refusal(), c.refusal);
        EXPECT_EQ(refused.read(keys::Language), u"FR"_s);
        EXPECT_FALSE(refused.contains(u"Langue"_s, u"Version"_s));
        EXPECT_FALSE(refused.write(keys::Language, u"ES"_s));
        EXPECT_FALSE(refused.remove(u"Langue"_s, u"Version"_s));
        EXPECT_FALSE(refused.writeSecret(keys::ProxyPassword, u"s3cret"_s));
        EXPECT_FALSE(refused.whyNotKept().isEmpty());
        // Told once at the start, in the interface language, and nothing else.
        const QString notice = c.refusal == SettingsRefusal::TooLarge
                                   ? texts.extra(c.notice).arg(c.path).arg(1)
                                   : texts.extra(c.notice).arg(c.path);
        // startNotices gives only this one notice for the refused file.
        EXPECT_EQ(startNotices(folders, &refused, texts), QStringList{notice});
        // Left as it was: no file written through it or renamed over it.
        const QFileInfo after(c.path);
        // Type, link, size and time are compared to show the refused file was never written or
        // replaced.
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
    ::close(sock);
    EXPECT_EQ(texts.extra(i18n::Extra::SettingsTooLarge).arg(large).arg(1),
              u"The settings file "_s + large +
                  u" is larger than 1 MiB: it is not read, the program works with its default settings and "
                  u"leaves the file as it is."_s);

    // The per-user store is looked for where QSettings keeps it, without being opened.
    EXPECT_EQ(SettingsStore().location(),
              QSettings(QSettings::IniFormat, QSettings::UserScope, u"Pochetto"_s, u"Pochetto"_s).fileName());

    const SettingsStore full(atCap, SecretBox(keyFile));
    EXPECT_EQ(full.refusal(), SettingsRefusal::None);
    EXPECT_EQ(full.read(keys::Language), u"GB"_s);
    // A file that shrinks back under the cap is read again.
    const SettingsStore shrunk(large, SecretBox(keyFile));
    // The file is cut to settings plus "xx" while the store already exists. The refusal is judged
    // again on use, so the store reads and writes normally.
    ASSERT_TRUE(QFile::resize(large, settings.size() + 2));
    EXPECT_EQ(shrunk.refusal(), SettingsRefusal::None);
    EXPECT_EQ(shrunk.read(keys::Language), u"GB"_s);
    EXPECT_TRUE(shrunk.write(keys::Language, u"ES"_s));
}

TEST_F(SettingsStoreTest, ProxyPasswordIsNeverStoredReadable)
{
    ASSERT_TRUE(store.writeSecret(keys::ProxyPassword, u"s3cr€t pass"_s));
    // Not even the start of the password appears in the file.
    EXPECT_FALSE(fileContent().contains("s3cr"));
    EXPECT_EQ(store.readSecret(keys::ProxyPassword), u"s3cr€t pass"_s);

    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    // The key file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Clearing the password stores nothing.
    ASSERT_TRUE(store.writeSecret(keys::ProxyPassword, u""_s));
    EXPECT_EQ(store.readSecret(keys::ProxyPassword), u""_s);
}

TEST_F(SettingsStoreTest, APasswordThatCannotBeOpenedIsNothingAndMakesNoKey)
{
    ASSERT_TRUE(store.writeSecret(keys::ProxyPassword, u"s3cret"_s));
    const QString sealed = store.read(keys::ProxyPassword);
    // A sealed value is "sodium:" followed by base64. mid(7) below skips that prefix.
    ASSERT_TRUE(sealed.startsWith(u"sodium:"_s));
    ASSERT_TRUE(store.openSecret(keys::ProxyPassword));
    // One bit of the sealed bytes changed, in the nonce and in the cipher text.
    const auto flipped = [&](qsizetype at) {
        QByteArray box = QByteArray::fromBase64(sealed.mid(7).toLatin1());
        // Flips the lowest bit of one decoded byte, then re-encodes it with the same prefix.
        box[at] = char(box[at] ^ 1);
        return u"sodium:"_s + QString::fromLatin1(box.toBase64());
    };
    const QString nonceChanged = flipped(3);
    const QString cipherChanged = flipped(30);
    const QString otherKey = dir.filePath(u"other/secret.key"_s);
    const struct
    {
        const char* what;
        QString stored;
        QString keyFile;
    } cases[] = {
        {"nonce changed", nonceChanged, keyFile}, {"cipher text changed", cipherChanged, keyFile},
        {"cut short", sealed.left(20), keyFile},  {"not base64", u"sodium:***"_s, keyFile},
        {"another user's key", sealed, otherKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store.write(keys::ProxyPassword, c.stored));
        // Each case is read by a new store, some with a key file path that does not exist.
        const SettingsStore reader(ini, SecretBox(c.keyFile));
        // None of the damaged or foreign values opens, and readSecret gives an empty string.
        EXPECT_EQ(reader.openSecret(keys::ProxyPassword), std::nullopt);
        EXPECT_EQ(reader.readSecret(keys::ProxyPassword), u""_s);
        // Left for the user to type again, not replaced.
        EXPECT_EQ(reader.read(keys::ProxyPassword), c.stored);
    }
    // Trying to open the value with the other key path did not create a key file there.
    EXPECT_FALSE(QFileInfo::exists(otherKey));
    // The key file gone: nothing, and reading makes no new key that could open nothing.
    ASSERT_TRUE(store.write(keys::ProxyPassword, sealed));
    ASSERT_TRUE(QFile::remove(keyFile));
    // Reading with the key file removed gives nothing and does not create a new key.
    EXPECT_EQ(store.openSecret(keys::ProxyPassword), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(keyFile));
}

TEST_F(SettingsStoreTest, LegacyPlainPasswordIsReadThenStoredProtected)
{
    // In this form the plain password is under "user" and the user name is under "Key".
    handWrite("[Proxy]\nuser=oldplain\nKey=bob\n");
    EXPECT_EQ(store.readSecret(keys::ProxyPassword), u"oldplain"_s);
    // Moved out of the file on that first reading, and read back the same from then on.
    EXPECT_FALSE(fileContent().contains("oldplain"));
    // The first reading replaced the plain value with a sealed one.
    EXPECT_TRUE(store.read(keys::ProxyPassword).startsWith(u"sodium:"_s));
    // A new store using the same key file opens the value that was sealed on that first reading.
    EXPECT_EQ(SettingsStore(ini, SecretBox(keyFile)).readSecret(keys::ProxyPassword), u"oldplain"_s);
    EXPECT_EQ(store.read(keys::ProxyUser), u"bob"_s);
    ASSERT_TRUE(store.writeSecret(keys::ProxyPassword, u"newpass"_s));
    EXPECT_FALSE(fileContent().contains("oldplain"));
    EXPECT_FALSE(fileContent().contains("newpass"));
    EXPECT_EQ(store.readSecret(keys::ProxyPassword), u"newpass"_s);
}

TEST_F(SettingsStoreTest, PasswordIsNotWrittenWhenItCannotBeProtected)
{
    // The key file's folder is a file: no key can be made.
    QFile blocker(dir.filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore noKey(ini, SecretBox(dir.filePath(u"blocked/secret.key"_s)));
    // The write fails and the password never reaches the file.
    EXPECT_FALSE(noKey.writeSecret(keys::ProxyPassword, u"topsecret"_s));
    EXPECT_FALSE(fileContent().contains("topsecret"));
}

TEST_F(SettingsStoreTest, WebLinksDefaultsAreWrittenOnceAndTheSpacedKeysRead)
{
    // Writes the default links. "L 0" holds "O", and the links are in slots 1 to 6.
    ensureDefaultWebLinks(store);
    EXPECT_EQ(store.read(u"WebLinks"_s, u"L 0"_s, {}), u"O"_s);
    const QStringList links = storedWebLinks(store);
    ASSERT_EQ(links.size(), 6);
    EXPECT_EQ(links, defaultWebLinks(store));
    // The last default link is the same value as the stored site catalogue setting.
    EXPECT_EQ(links[5], store.read(keys::SiteCatalogue));

    // A user who deleted every link keeps an empty list.
    for (int slot = 1; slot <= 6; ++slot) {
        store.remove(u"WebLinks"_s, webLinkKey(slot));
    }
    ensureDefaultWebLinks(store);
    EXPECT_TRUE(storedWebLinks(store).isEmpty());

    handWrite(
        "[WebLinks]\nL 0=O\nL1=http://no.example\nL%201=http://yes.example\nL%20999=http://last.example\n");
    EXPECT_EQ(storedWebLinks(store), (QStringList{u"http://yes.example"_s, u"http://last.example"_s}));
    EXPECT_EQ(webLinkKey(7), u"L 7"_s);
}

TEST_F(SettingsStoreTest, DialogPositionsDefaultToCentredAndComeBack)
{
    const QSizeF screen(12000, 9000);
    const QSizeF dialog(5535, 2850);
    // No stored position gives the centred point worked out from the screen and dialog sizes.
    EXPECT_EQ(store.dialogPosition(keys::EditorPosition, screen, dialog), QPointF(3232.5, 3075));
    // Partly off the screen is kept as it is.
    store.writeDialogPosition(keys::EditorPosition, QPointF(-1500.25, 8800));
    EXPECT_EQ(store.dialogPosition(keys::EditorPosition, screen, dialog), QPointF(-1500.25, 8800));
    // The x is stored as plain text, "-1500.25".
    EXPECT_EQ(store.read(u"Settings"_s, u"ModifLeft"_s, {}), u"-1500.25"_s);
    // The language dialog has its own key, so it is still centred.
    EXPECT_EQ(store.dialogPosition(keys::LanguagePosition, screen, dialog), QPointF(3232.5, 3075));
}

}  // namespace
