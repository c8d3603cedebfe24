#include "core/settings_store.h"

#include "core/output_file.h"
#include "core/sites.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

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

QString matching(const QStringList& names, QStringView wanted)
{
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return {};
}

// The "Section/Key" path under which the store already holds this key in some case, or the
// names as given when it holds none.
QString storedPath(QSettings& s, QStringView section, QStringView key)
{
    QString group = matching(s.childGroups(), section);
    if (group.isEmpty()) {
        return section.toString() + u'/' + key.toString();
    }
    s.beginGroup(group);
    QString stored = matching(s.childKeys(), key);
    s.endGroup();
    return group + u'/' + (stored.isEmpty() ? key.toString() : stored);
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

}  // namespace

SettingsStore::SettingsStore(QString iniFile, SecretBox secrets)
    : m_file(std::move(iniFile)), m_secrets(std::move(secrets))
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
    const auto s = open(m_file);
    return s->format() == QSettings::IniFormat ? s->fileName() : QString();
}

QString SettingsStore::whyNotKept() const
{
    const QString file = location();
    if (file.isEmpty()) {
        return {};
    }
    // The settings are saved into a new file beside the old one, renamed over it: both the file
    // and its folder must take writes.
    const QFileInfo info(file);
    if (info.exists()) {
        QFile probe(file);
        if (!info.isFile() || !probe.open(QIODevice::ReadWrite)) {
            return info.isFile() ? probe.errorString() : u"not a file"_s;
        }
    }
    return whyFolderNotWritable(info.absolutePath());
}

QString SettingsStore::read(QStringView section, QStringView key, const QString& fallback) const
{
    auto s = open(m_file);
    const QVariant v = s->value(storedPath(*s, section, key));
    return v.isValid() ? valueText(v) : fallback;
}

QHash<QString, QString> SettingsStore::readSection(QStringView section) const
{
    QHash<QString, QString> values;
    auto s = open(m_file);
    const QString group = matching(s->childGroups(), section);
    if (group.isEmpty()) {
        return values;
    }
    s->beginGroup(group);
    const QStringList keys = s->childKeys();
    // A key stored in two cases: the first in Qt's order wins, as `read` finds it.
    for (const QString& key : keys) {
        const QString folded = key.toLower();
        if (!values.contains(folded)) {
            values.insert(folded, valueText(s->value(key)));
        }
    }
    s->endGroup();
    return values;
}

bool SettingsStore::contains(QStringView section, QStringView key) const
{
    auto s = open(m_file);
    return s->contains(storedPath(*s, section, key));
}

bool SettingsStore::write(QStringView section, QStringView key, const QString& value) const
{
    auto s = open(m_file);
    s->setValue(storedPath(*s, section, key), value);
    s->sync();
    return s->status() == QSettings::NoError;
}

bool SettingsStore::remove(QStringView section, QStringView key) const
{
    auto s = open(m_file);
    s->remove(storedPath(*s, section, key));
    s->sync();
    return s->status() == QSettings::NoError;
}

std::optional<int> SettingsStore::readIntIn(QStringView section, QStringView key, double low,
                                            double high) const
{
    bool ok = false;
    const int v = read(section, key, QString()).trimmed().toInt(&ok);
    if (!ok || v < low || v > high) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> SettingsStore::readDoubleIn(QStringView section, QStringView key, double low,
                                                  double high) const
{
    bool ok = false;
    const double v = read(section, key, QString()).trimmed().toDouble(&ok);
    // "inf" and "nan" parse too.
    if (!ok || !std::isfinite(v) || v < low || v > high) {
        return std::nullopt;
    }
    return v;
}

int SettingsStore::readInt(QStringView section, QStringView key, int fallback) const
{
    return readIntIn(section, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .value_or(fallback);
}

double SettingsStore::readDouble(QStringView section, QStringView key, double fallback) const
{
    return readDoubleIn(section, key, std::numeric_limits<double>::lowest(),
                        std::numeric_limits<double>::max())
        .value_or(fallback);
}

bool SettingsStore::readBool(QStringView section, QStringView key, bool fallback) const
{
    const std::optional<double> v =
        readDoubleIn(section, key, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    return v ? *v != 0 : fallback;
}

QString SettingsStore::read(const SettingKey& k) const
{
    return read(latin(k.section), latin(k.key), latin(k.fallback));
}

int SettingsStore::readInt(const SettingKey& k) const
{
    return readIntIn(latin(k.section), latin(k.key), k.low, k.high).value_or(latin(k.fallback).toInt());
}

double SettingsStore::readDouble(const SettingKey& k) const
{
    return readDoubleIn(latin(k.section), latin(k.key), k.low, k.high).value_or(latin(k.fallback).toDouble());
}

bool SettingsStore::readBool(const SettingKey& k) const
{
    return readBool(latin(k.section), latin(k.key), latin(k.fallback).toInt() != 0);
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
    const QString section = latin(keys::PositionSection);
    const auto coordinate = [&](const char* key, double centred) {
        return readDoubleIn(section, latin(key), -keys::kMaxPositionTwips, keys::kMaxPositionTwips)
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
