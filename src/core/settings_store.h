// The per-user settings store: string values by section and key, names compared without
// regard to case, written at once. Every store of one file shares one reading of it, made again
// whenever the file changed on disk, so that hand edits show and a command parses the file once.
#pragma once

#include "core/secret_box.h"
#include "core/settings_keys.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace pochetto {

// Why a settings file is not used at all: the defaults stand in for it and nothing is written
// through it or over it.
enum class SettingsRefusal {
    None,
    NotRegularFile,  // a FIFO, a device, a socket or a folder: reading could block or never end
    TooLarge,        // past kMaxSettingsBytes: no hand-kept settings file comes near it
};

// A settings file is a few kilobytes.
inline constexpr qint64 kMaxSettingsBytes = 1 << 20;

class SettingsStore
{
public:
    // `iniFile` "" = the platform's per-user store (the registry on Windows, an INI file elsewhere).
    explicit SettingsStore(QString iniFile = {}, SecretBox secrets = SecretBox());

    // The store for this run: --settings FILE, else POCHETTO_SETTINGS, else the per-user store.
    static SettingsStore forRun(const QString& settingsOption);

    QString read(QStringView section, QStringView key, const QString& fallback) const;
    // Every key of a section with its value, from one reading of the file: keys in lower case,
    // as lookups ignore case. For sections read key by key in long runs (the web links).
    QHash<QString, QString> readSection(QStringView section) const;
    bool write(QStringView section, QStringView key, const QString& value) const;
    bool remove(QStringView section, QStringView key) const;
    bool contains(QStringView section, QStringView key) const;

    // Numbers that do not parse, or are not finite, count as the fallback. The keyed readers
    // below also count a number outside the key's range as one that does not parse.
    int readInt(QStringView section, QStringView key, int fallback) const;
    double readDouble(QStringView section, QStringView key, double fallback) const;
    // Check states: any non-zero number is checked.
    bool readBool(QStringView section, QStringView key, bool fallback) const;

    QString read(const SettingKey& k) const;
    int readInt(const SettingKey& k) const;
    double readDouble(const SettingKey& k) const;
    bool readBool(const SettingKey& k) const;
    QColor readColour(const SettingKey& k) const;
    bool write(const SettingKey& k, const QString& value) const;
    bool writeInt(const SettingKey& k, int value) const;
    bool writeBool(const SettingKey& k, bool checked) const;  // "-1" or "0"
    bool writeColour(const SettingKey& k, const QColor& colour) const;

    // A secret stored protected. Nothing when the stored value cannot be opened (changed outside
    // the program, its key missing or another user's); reading never makes a key. A value still
    // in clear from an older version reads as it is, and is stored protected in its place.
    std::optional<QString> openSecret(const SettingKey& k) const;
    // The same, "" when the value cannot be opened.
    QString readSecret(const SettingKey& k) const;
    // Refuses (false) rather than store the secret readable when it cannot be protected.
    bool writeSecret(const SettingKey& k, const QString& plain) const;
    const SecretBox& secrets() const { return m_secrets; }

    // The backdrop fitting mode 0..2; anything else reads as 0.
    int backdropMode() const;

    // A dialog's saved top-left corner in twips, or centred on the screen when a key is missing.
    QPointF dialogPosition(const DialogPositionKeys& k, QSizeF screenTwips, QSizeF dialogTwips) const;
    void writeDialogPosition(const DialogPositionKeys& k, QPointF topLeftTwips) const;

    const QString& fileName() const { return m_file; }
    // The file that holds the settings, the per-user one included; "" for the registry.
    QString location() const;
    // Why values written now would not be kept, in the system's words; "" when they would.
    // Reading still works either way.
    QString whyNotKept() const;
    // Whether the file is refused as it is on disk now.
    SettingsRefusal refusal() const;

private:
    // The reading of one file that its stores share, behind a lock of its own.
    class Shared;

    // The stored text; nothing when the key is missing.
    std::optional<QString> stored(QStringView section, QStringView key) const;
    std::optional<QString> stored(QLatin1StringView section, QLatin1StringView key) const;
    // The stored number when there is one, it parses, is finite and lies within [low, high].
    static std::optional<int> intIn(const std::optional<QString>& text, double low, double high);
    static std::optional<double> doubleIn(const std::optional<QString>& text, double low, double high);

    QString m_file;
    SecretBox m_secrets;
    std::shared_ptr<Shared> m_shared;
};

// Colours are stored as 0x00BBGGRR decimal text.
QColor colourFromStored(int bgr);
int colourToStored(const QColor& colour);

// Web links: "L 0" marks that the defaults were written; slots "L 1" .. "L 999".
inline constexpr int kWebLinkSlots = 999;
QString webLinkKey(int slot);
// On the first run writes the six default links to slots 1..6 and then "L 0" = "O".
void ensureDefaultWebLinks(const SettingsStore& store);
// The non-empty links of slots 1..999 in slot order.
QStringList storedWebLinks(const SettingsStore& store);

}  // namespace pochetto
