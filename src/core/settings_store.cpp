#include "core/settings_store.h"

#include "core/input_file.h"
#include "core/output_file.h"
#include "core/sites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<QSettings> open(const QString& file)
{
    if (file.isEmpty()) {
#ifdef Q_OS_WIN
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, u"Pochetto"_s,
                                           u"Pochetto"_s);
#else
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, u"Pochetto"_s,
                                           u"Pochetto"_s);
#endif
    }
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString valueText(const QVariant& v)
{
    // A hand-edited INI value with an unquoted comma comes back as a list: joined again with its
    // commas, "  +3,00 mm" means what it says. (The blanks round each comma are lost.)
    if (v.metaType().id() == QMetaType::QStringList) {
        return v.toStringList().join(u',');
    }
    return v.toString();
}

QString latin(const char* s)
{
    return QString::fromLatin1(s);
}

// Where QSettings keeps `file`, found without opening it: it would read it at once, and a FIFO
// there would hold the program for ever.
QString fileOf(const QString& file)
{
    if (!file.isEmpty()) {
        return QFileInfo(file).absoluteFilePath();
    }
#ifdef Q_OS_WIN
    return {};
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/Pochetto/Pochetto.ini"_s;
#endif
}

QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

// A name folded for a lookup that ignores case, on the stack when it is short plain ASCII, as
// the program's own names are: reads come by the hundred.
class FoldedName
{
public:
    explicit FoldedName(QStringView name)
    {
        if (!foldAscii(name.size(), [&](qsizetype i) { return name[i].unicode(); })) {
            m_text = folded(name);
        }
    }
    explicit FoldedName(QLatin1StringView name)
    {
        if (!foldAscii(name.size(), [&](qsizetype i) { return char16_t(uchar(name[i].toLatin1())); })) {
            m_text = folded(QString(name));
        }
    }
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;

    // Valid while this lives.
    const QString& text() const { return m_text; }

private:
    template <typename At> bool foldAscii(qsizetype size, At at)
    {
        if (size > qsizetype(std::size(m_buffer))) {
            return false;
        }
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = at(i);
            if (c >= 0x80) {
                return false;
            }
            m_buffer[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        }
        m_text = QString::fromRawData(reinterpret_cast<const QChar*>(m_buffer), size);
        return true;
    }

    char16_t m_buffer[48];
    QString m_text;
};

// What tells that a file changed on disk: a hand edit keeps neither its size, its times to the
// nanosecond, nor (when an editor saves by renaming) its inode.
struct FileIdentity
{
    bool exists = false;
    bool regular = false;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identify(const QString& path, const QByteArray& native)
{
    FileIdentity id;
#ifdef Q_OS_UNIX
    Q_UNUSED(path);
    struct stat st
    {};
    if (::stat(native.constData(), &st) != 0) {
        return id;
    }
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.size = st.st_size;
    id.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.inode = st.st_ino;
    id.device = st.st_dev;
#else
    Q_UNUSED(native);
    const QFileInfo info(path);
    id.exists = info.exists();
    id.regular = info.isFile();
    id.size = info.size();
    id.modified = info.lastModified().toMSecsSinceEpoch();
    id.changed = info.metadataChangeTime().toMSecsSinceEpoch();
#endif
    return id;
}

}  // namespace

// One reading of the file: of each section, the group that lookups find (the first of that name
// in Qt's order, as a store that asked QSettings found it) with its keys, first of a name winning.
class SettingsStore::Shared
{
public:
    struct Value
    {
        QString key;  // as stored
        QString text;
        bool valid = true;  // false for a value QSettings cannot make out ("@Invalid()"): no value
    };
    struct Group
    {
        QString name;                  // as stored
        QHash<QString, Value> values;  // by folded key
        QList<Value> order;            // every key in Qt's order
    };

    explicit Shared(QString file)
        : m_file(std::move(file)), m_location(fileOf(m_file)), m_native(QFile::encodeName(m_location))
    {}

    // The one reading for `file` in this process; files are few, so their readings are kept
    // while any store uses them and a few more besides.
    static std::shared_ptr<Shared> of(const QString& file)
    {
        static std::mutex mutex;
        static QHash<QString, std::shared_ptr<Shared>> readings;
        const QString name = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
        const std::lock_guard lock(mutex);
        if (const auto found = readings.constFind(name); found != readings.cend()) {
            return *found;
        }
        if (readings.size() >= 16) {
            readings.removeIf([](const auto& entry) { return entry.value().use_count() == 1; });
        }
        auto shared = std::make_shared<Shared>(file);
        readings.insert(name, shared);
        return shared;
    }

    const QString& location() const { return m_location; }

    SettingsRefusal refusal()
    {
        const std::lock_guard lock(m_mutex);
        refresh();
        return m_refusal;
    }

    // The stored text of the key as the file is now; nothing when it is missing or no value.
    std::optional<QString> value(const FoldedName& section, const FoldedName& key)
    {
        const std::lock_guard lock(m_mutex);
        const Value* found = find(section, key);
        return found && found->valid ? std::optional(found->text) : std::nullopt;
    }

    bool contains(const FoldedName& section, const FoldedName& key)
    {
        const std::lock_guard lock(m_mutex);
        return find(section, key) != nullptr;
    }

    // Every key of the section with its value, keys in lower case; of a key stored in two cases,
    // the first in Qt's order, as `value` finds it.
    QHash<QString, QString> section(const FoldedName& section)
    {
        const std::lock_guard lock(m_mutex);
        refresh();
        QHash<QString, QString> values;
        const auto group = m_groups.constFind(section.text());
        if (group == m_groups.cend()) {
            return values;
        }
        for (const Value& value : group->order) {
            const QString lower = value.key.toLower();
            if (!values.contains(lower)) {
                values.insert(lower, value.text);
            }
        }
        return values;
    }

    // Writes through QSettings where `section`/`key` is stored in whatever case; false, with
    // nothing written, when the file is refused or the write failed.
    template <typename Change> bool change(QStringView section, QStringView key, Change&& apply)
    {
        const std::lock_guard lock(m_mutex);
        refresh();
        if (m_refusal != SettingsRefusal::None) {
            return false;
        }
        QString path = section.toString() + u'/' + key.toString();
        if (const auto group = m_groups.constFind(FoldedName(section).text()); group != m_groups.cend()) {
            const auto value = group->values.constFind(FoldedName(key).text());
            path = group->name + u'/' + (value != group->values.cend() ? value->key : key.toString());
        }
        const auto s = open(m_file);
        apply(*s, path);
        s->sync();
        // Read again at the next use: QSettings merged what was on disk with this change.
        m_known = false;
        return s->status() == QSettings::NoError;
    }

private:
    const Value* find(const FoldedName& section, const FoldedName& key)
    {
        refresh();
        const auto group = m_groups.constFind(section.text());
        if (group == m_groups.cend()) {
            return nullptr;
        }
        const auto value = group->values.constFind(key.text());
        return value != group->values.cend() ? &*value : nullptr;
    }

    void refresh()
    {
        if (m_location.isEmpty()) {
            // The registry has no file to look at: read it every time.
            const auto s = open(m_file);
            m_groups = groupsOf(*s);
            return;
        }
        const FileIdentity now = identify(m_location, m_native);
        if (m_known && now == m_seen) {
            return;
        }
        m_known = true;
        m_seen = now;
        m_groups.clear();
        m_refusal = SettingsRefusal::None;
        if (!now.exists) {
            return;
        }
        if (!now.regular) {
            m_refusal = SettingsRefusal::NotRegularFile;
            return;
        }
        if (now.size > kMaxSettingsBytes) {
            m_refusal = SettingsRefusal::TooLarge;
            return;
        }
        // Read without waiting whatever the name points at by now, then parsed by QSettings
        // from a copy of its own with a time no other copy had: QSettings keeps what it parsed
        // of a file while its size and its time to the millisecond stay the same, and would
        // miss an edit that kept both.
        QByteArray bytes;
        QString error;
        if (!readRegularFile(m_location, kMaxSettingsBytes, &bytes, &error)) {
            return;  // changed meanwhile: the next read looks again
        }
        const QString copy = copyName();
        QFile file(copy);
        static std::atomic<qint64> copies{0};
        if (!copy.isEmpty() &&
            file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
            file.write(bytes) == bytes.size() &&
            file.setFileTime(QDateTime::fromMSecsSinceEpoch(++copies), QFileDevice::FileModificationTime)) {
            file.close();
            const QSettings s(copy, QSettings::IniFormat);
            m_groups = groupsOf(s);
        } else {
            const QSettings s(m_location, QSettings::IniFormat);
            m_groups = groupsOf(s);
        }
        QFile::remove(copy);
    }

    // The one name of this file's copies, in a folder of the process's own: one name, so that
    // QSettings keeps one reading of it and not one per copy.
    QString copyName()
    {
        static const QTemporaryDir folder(QDir::tempPath() + u"/pochetto-settings-XXXXXX"_s);
        static std::atomic<int> files{0};
        if (m_copyName.isEmpty() && folder.isValid()) {
            m_copyName = folder.filePath(QString::number(++files) + u".ini"_s);
        }
        return m_copyName;
    }

    static QHash<QString, Group> groupsOf(const QSettings& s)
    {
        QHash<QString, Group> groups;
        const QStringList keys = s.allKeys();
        // The group that a case-blind lookup lands on is the first of its name in Qt's order.
        QHash<QString, QString> groupNames;
        for (const QString& full : keys) {
            const qsizetype slash = full.indexOf(u'/');
            if (slash > 0) {
                const QString name = full.left(slash);
                QString& chosen = groupNames[folded(name)];
                if (chosen.isEmpty() || name < chosen) {
                    chosen = name;
                }
            }
        }
        for (const QString& full : keys) {
            const qsizetype slash = full.indexOf(u'/');
            // Keys of subgroups are no keys of the section.
            if (slash <= 0 || full.indexOf(u'/', slash + 1) >= 0) {
                continue;
            }
            const QString name = full.left(slash);
            const QString foldedName = folded(name);
            if (groupNames.value(foldedName) != name) {
                continue;
            }
            Group& group = groups[foldedName];
            group.name = name;
            if (slash + 1 == full.size()) {
                // A key without a name ("=" alone on a line) is listed in the section, with no
                // value, but no lookup finds it.
                group.order << Value{QString(), QString(), false};
                continue;
            }
            const QVariant variant = s.value(full);
            const Value value{full.mid(slash + 1), valueText(variant), variant.isValid()};
            group.order << value;
            Value& found = group.values[folded(value.key)];
            if (found.key.isEmpty() || value.key < found.key) {
                found = value;
            }
        }
        return groups;
    }

    const QString m_file;
    const QString m_location;
    const QByteArray m_native;
    std::mutex m_mutex;
    bool m_known = false;
    FileIdentity m_seen;
    SettingsRefusal m_refusal = SettingsRefusal::None;
    QHash<QString, Group> m_groups;
    QString m_copyName;
};

SettingsStore::SettingsStore(QString iniFile, SecretBox secrets)
    : m_file(std::move(iniFile)), m_secrets(std::move(secrets)), m_shared(Shared::of(m_file))
{}

SettingsStore SettingsStore::forRun(const QString& settingsOption)
{
    QString file = settingsOption;
    if (file.isEmpty()) {
        file = qEnvironmentVariable("POCHETTO_SETTINGS");
    }
    return SettingsStore(file);
}

QString SettingsStore::location() const
{
    return m_shared->location();
}

SettingsRefusal SettingsStore::refusal() const
{
    return m_shared->refusal();
}

QString SettingsStore::whyNotKept() const
{
    const QString file = location();
    if (file.isEmpty()) {
        return {};
    }
    switch (refusal()) {
    case SettingsRefusal::NotRegularFile:
        return u"not a regular file"_s;
    case SettingsRefusal::TooLarge:
        return u"larger than %1 MiB"_s.arg(kMaxSettingsBytes >> 20);
    case SettingsRefusal::None:
        break;
    }
    // The settings are saved into a new file beside the old one, renamed over it: both the file
    // and its folder must take writes.
    const QFileInfo info(file);
    if (info.exists()) {
        QFile probe(file);
        if (!probe.open(QIODevice::ReadWrite)) {
            return probe.errorString();
        }
    }
    return whyFolderNotWritable(info.absolutePath());
}

std::optional<QString> SettingsStore::stored(QStringView section, QStringView key) const
{
    return m_shared->value(FoldedName(section), FoldedName(key));
}

std::optional<QString> SettingsStore::stored(QLatin1StringView section, QLatin1StringView key) const
{
    return m_shared->value(FoldedName(section), FoldedName(key));
}

QString SettingsStore::read(QStringView section, QStringView key, const QString& fallback) const
{
    std::optional<QString> text = stored(section, key);
    return text ? *std::move(text) : fallback;
}

QHash<QString, QString> SettingsStore::readSection(QStringView section) const
{
    return m_shared->section(FoldedName(section));
}

bool SettingsStore::contains(QStringView section, QStringView key) const
{
    return m_shared->contains(FoldedName(section), FoldedName(key));
}

bool SettingsStore::write(QStringView section, QStringView key, const QString& value) const
{
    return m_shared->change(section, key,
                            [&](QSettings& s, const QString& path) { s.setValue(path, value); });
}

bool SettingsStore::remove(QStringView section, QStringView key) const
{
    return m_shared->change(section, key, [](QSettings& s, const QString& path) { s.remove(path); });
}

std::optional<int> SettingsStore::intIn(const std::optional<QString>& text, double low, double high)
{
    bool ok = false;
    const int v = text ? text->trimmed().toInt(&ok) : 0;
    if (!ok || v < low || v > high) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> SettingsStore::doubleIn(const std::optional<QString>& text, double low, double high)
{
    bool ok = false;
    const double v = text ? text->trimmed().toDouble(&ok) : 0;
    // "inf" and "nan" parse too.
    if (!ok || !std::isfinite(v) || v < low || v > high) {
        return std::nullopt;
    }
    return v;
}

int SettingsStore::readInt(QStringView section, QStringView key, int fallback) const
{
    return intIn(stored(section, key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .value_or(fallback);
}

double SettingsStore::readDouble(QStringView section, QStringView key, double fallback) const
{
    return doubleIn(stored(section, key), std::numeric_limits<double>::lowest(),
                    std::numeric_limits<double>::max())
        .value_or(fallback);
}

bool SettingsStore::readBool(QStringView section, QStringView key, bool fallback) const
{
    const std::optional<double> v = doubleIn(stored(section, key), std::numeric_limits<double>::lowest(),
                                             std::numeric_limits<double>::max());
    return v ? *v != 0 : fallback;
}

QString SettingsStore::read(const SettingKey& k) const
{
    std::optional<QString> text = stored(QLatin1StringView(k.section), QLatin1StringView(k.key));
    return text ? *std::move(text) : latin(k.fallback);
}

int SettingsStore::readInt(const SettingKey& k) const
{
    if (const auto v = intIn(stored(QLatin1StringView(k.section), QLatin1StringView(k.key)), k.low, k.high)) {
        return *v;
    }
    return QByteArray(k.fallback).toInt();
}

double SettingsStore::readDouble(const SettingKey& k) const
{
    if (const auto v =
            doubleIn(stored(QLatin1StringView(k.section), QLatin1StringView(k.key)), k.low, k.high)) {
        return *v;
    }
    return QByteArray(k.fallback).toDouble();
}

bool SettingsStore::readBool(const SettingKey& k) const
{
    const std::optional<double> v =
        doubleIn(stored(QLatin1StringView(k.section), QLatin1StringView(k.key)),
                 std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    return v ? *v != 0 : QByteArray(k.fallback).toInt() != 0;
}

QColor SettingsStore::readColour(const SettingKey& k) const
{
    return colourFromStored(readInt(k));
}

bool SettingsStore::write(const SettingKey& k, const QString& value) const
{
    return write(latin(k.section), latin(k.key), value);
}

bool SettingsStore::writeInt(const SettingKey& k, int value) const
{
    return write(k, QString::number(value));
}

bool SettingsStore::writeBool(const SettingKey& k, bool checked) const
{
    return write(k, checked ? u"-1"_s : u"0"_s);
}

bool SettingsStore::writeColour(const SettingKey& k, const QColor& colour) const
{
    return writeInt(k, colourToStored(colour));
}

std::optional<QString> SettingsStore::openSecret(const SettingKey& k) const
{
    const QString stored = read(k);
    if (!stored.isEmpty() && !SecretBox::isProtected(stored)) {
        // Kept in clear by an older version: protected now, so that it leaves the file.
        if (const auto sealed = m_secrets.protect(stored)) {
            write(k, *sealed);
        }
        return stored;
    }
    return m_secrets.unprotect(stored);
}

QString SettingsStore::readSecret(const SettingKey& k) const
{
    return openSecret(k).value_or(QString());
}

bool SettingsStore::writeSecret(const SettingKey& k, const QString& plain) const
{
    if (plain.isEmpty()) {
        return write(k, QString());
    }
    const auto stored = m_secrets.protect(plain);
    return stored && write(k, *stored);
}

int SettingsStore::backdropMode() const
{
    const int mode = readInt(keys::BackdropMode);
    return mode >= 0 && mode <= 2 ? mode : 0;
}

QPointF SettingsStore::dialogPosition(const DialogPositionKeys& k, QSizeF screenTwips,
                                      QSizeF dialogTwips) const
{
    const auto coordinate = [&](const char* key, double centred) {
        return doubleIn(stored(QLatin1StringView(keys::PositionSection), QLatin1StringView(key)),
                        -keys::kMaxPositionTwips, keys::kMaxPositionTwips)
            .value_or(centred);
    };
    return {coordinate(k.left, (screenTwips.width() - dialogTwips.width()) / 2),
            coordinate(k.top, (screenTwips.height() - dialogTwips.height()) / 2)};
}

void SettingsStore::writeDialogPosition(const DialogPositionKeys& k, QPointF topLeftTwips) const
{
    // Stored as a single-precision number, as the positions always were.
    const QString section = latin(keys::PositionSection);
    write(section, latin(k.left), QString::number(static_cast<float>(topLeftTwips.x())));
    write(section, latin(k.top), QString::number(static_cast<float>(topLeftTwips.y())));
}

QColor colourFromStored(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int colourToStored(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QString webLinkKey(int slot)
{
    // The number takes a sign position, a blank for positive numbers: "L 1", never "L1".
    return u"L "_s + QString::number(slot);
}

void ensureDefaultWebLinks(const SettingsStore& store)
{
    if (!store.read(u"WebLinks", webLinkKey(0), QString()).isEmpty()) {
        return;
    }
    const QStringList links = defaultWebLinks(store);
    for (int i = 0; i < links.size(); ++i) {
        store.write(u"WebLinks", webLinkKey(i + 1), links[i]);
    }
    store.write(u"WebLinks", webLinkKey(0), u"O"_s);
}

QStringList storedWebLinks(const SettingsStore& store)
{
    QStringList links;
    const QHash<QString, QString> stored = store.readSection(u"WebLinks");
    for (int slot = 1; slot <= kWebLinkSlots && !stored.isEmpty(); ++slot) {
        const QString link = stored.value(webLinkKey(slot).toLower());
        if (!link.isEmpty()) {
            links << link;
        }
    }
    return links;
}

}  // namespace pochetto
