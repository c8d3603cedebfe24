/*
 * Seals and opens the stored form of a secret for SecretBox: on Windows through DPAPI for the
 * current user, elsewhere with libsodium secretbox under a 32-byte key read from the key file.
 * Both forms are a platform prefix followed by base64, so isProtected tells sealed from plain by
 * the prefix alone. Only protect may create the key file; unprotect only reads it, and hands back
 * any value without the prefix unchanged.
 */
#include "core/secret_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <dpapi.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <variant>
#endif

namespace pochetto {

namespace {

#ifdef Q_OS_WIN
// A value sealed on the other platform lacks this prefix, so unprotect hands it back as it stands.
constexpr QStringView kPrefix = u"dpapi:";
#else
constexpr QStringView kPrefix = u"sodium:";

// Missing only when the file cannot be opened and does not exist; Unusable covers libsodium
// failing to start, a file that exists but cannot be opened, or one of the wrong length.
enum class KeyFile { Missing, Unusable };

// The 32-byte key of the key file, or why there is none.
std::variant<QByteArray, KeyFile> loadKey(const QString& path)
{
    if (sodium_init() < 0) {
        return KeyFile::Unusable;
    }
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly)) {
        return existing.exists() ? KeyFile::Unusable : KeyFile::Missing;
    }
    // One byte past the key size is asked for, so a longer file shows as 33 bytes and is refused
    // like a shorter one; only exactly 32 bytes is a key.
    const QByteArray key = existing.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) {
        return KeyFile::Unusable;
    }
    return key;
}

// The key, created at first use with O_EXCL so that two starts never write two keys. Only storing
// a secret makes one: a key made to read would open nothing that was stored before it.
std::optional<QByteArray> loadOrCreateKey(const QString& path)
{
    const auto loaded = loadKey(path);
    if (const QByteArray* key = std::get_if<QByteArray>(&loaded)) {
        return *key;
    }
    if (std::get<KeyFile>(loaded) != KeyFile::Missing) {
        return std::nullopt;
    }
    // The folder is made first, otherwise the O_CREAT open below fails for a first key in a config
    // folder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another start created the file between the load and this open: begin again and read its
        // key instead of writing a second one.
        if (errno == EEXIST) {
            return loadOrCreateKey(path);
        }
        return std::nullopt;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    const bool written =
        ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    // The partial file is removed so that the next call finds it Missing and tries again, rather
    // than Unusable for good.
    if (!written) {
        ::unlink(native.constData());
        return std::nullopt;
    }
    return key;
}
#endif

}  // namespace

SecretBox::SecretBox(QString keyFile) : m_keyFile(std::move(keyFile))
{
    if (m_keyFile.isEmpty()) {
        m_keyFile = qEnvironmentVariable("POCHETTO_KEY_FILE");
    }
    if (m_keyFile.isEmpty()) {
        m_keyFile = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                    QStringLiteral("/secret.key");
    }
}

bool SecretBox::isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

#ifdef Q_OS_WIN

std::optional<QString> SecretBox::protect(const QString& plain) const
{
    const QByteArray utf8 = plain.toUtf8();
    DATA_BLOB in{static_cast<DWORD>(utf8.size()), reinterpret_cast<BYTE*>(const_cast<char*>(utf8.data()))};
    DATA_BLOB out{};
    // CRYPTPROTECT_UI_FORBIDDEN makes the call fail instead of showing any prompt.
    if (!CryptProtectData(&in, L"Pochetto", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return std::nullopt;
    }
    const QByteArray blob(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
    // The blob is copied out before the DPAPI buffer is freed.
    LocalFree(out.pbData);
    return kPrefix.toString() + QString::fromLatin1(blob.toBase64());
}

std::optional<QString> SecretBox::unprotect(const QString& stored) const
{
    if (!isProtected(stored)) {
        return stored;
    }
    QByteArray blob = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    DATA_BLOB in{static_cast<DWORD>(blob.size()), reinterpret_cast<BYTE*>(blob.data())};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return std::nullopt;
    }
    const QString plain =
        QString::fromUtf8(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
    // The plaintext buffer is wiped before it is freed; the QString copy is what leaves.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return plain;
}

#else

std::optional<QString> SecretBox::protect(const QString& plain) const
{
    const auto key = loadOrCreateKey(m_keyFile);
    if (!key) {
        return std::nullopt;
    }
    const QByteArray message = plain.toUtf8();
    // Layout is nonce, then MAC, then ciphertext: with a 24-byte nonce and 16-byte MAC, "abc"
    // gives a 43-byte box.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh random nonce on each call, so the same secret sealed twice gives different stored
    // text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key->constData()));
    return kPrefix.toString() + QString::fromLatin1(box.toBase64());
}

std::optional<QString> SecretBox::unprotect(const QString& stored) const
{
    if (!isProtected(stored)) {
        return stored;
    }
    const QByteArray box = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // Anything shorter than nonce plus MAC is refused before the key file is touched, which also
    // keeps the message size below from going negative.
    if (box.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) {
        return std::nullopt;
    }
    const auto loaded = loadKey(m_keyFile);
    const QByteArray* key = std::get_if<QByteArray>(&loaded);
    if (!key) {
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto cipherSize = box.size() - static_cast<qsizetype>(crypto_secretbox_NONCEBYTES);
    // A 43-byte box leaves 19 cipher bytes and 3 message bytes.
    QByteArray message(cipherSize - static_cast<qsizetype>(crypto_secretbox_MACBYTES), '\0');
    // Non-zero when the MAC does not match: the value was altered or the key is not the one it was
    // sealed with.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char*>(key->constData())) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(message);
}

#endif

}  // namespace pochetto
