// Protects a secret (the proxy password) for the current user before it goes into the
// settings store. Windows: DPAPI. Elsewhere: libsodium secretbox with a random key kept in a
// per-user key file readable by its owner only.
#pragma once

#include <QString>

#include <optional>

namespace pochetto {

class SecretBox
{
public:
    // `keyFile` is where the key lives (created when a secret is first protected, mode 0600); ""
    // means the per-user default, or POCHETTO_KEY_FILE when that is set. Unused on Windows.
    explicit SecretBox(QString keyFile = {});

    // The protected form to store, or nothing when protection is impossible (no key file).
    std::optional<QString> protect(const QString& plain) const;
    // The secret back from its stored form; a value that is not in protected form is a
    // legacy plain value and comes back as it is. Nothing when it cannot be opened: altered, or
    // the key missing or not the one it was protected with. Never creates the key.
    std::optional<QString> unprotect(const QString& stored) const;

    static bool isProtected(const QString& stored);
    const QString& keyFile() const { return m_keyFile; }

private:
    QString m_keyFile;
};

}  // namespace pochetto
