// Fetches one web address as bytes, synchronously, for the catalogue and partner downloads.
// A server that goes silent, or a transfer that outlasts its deadline, ends with error 35761; a
// body past "Web"/"MaxBytes" (counted as it comes out decompressed) is cut off at once; proxy
// credentials are given per call and offered once, to a proxy the fetch goes through and to
// nothing else.
#pragma once

#include "core/settings_store.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>

#include <functional>
#include <optional>

class QUrl;

namespace pochetto {

namespace i18n {
class Traduction;
}

struct WebError
{
    int number = 0;
    QString description;
};

struct FetchResult
{
    QByteArray bytes;  // the whole body; empty whenever `error` is set
    std::optional<WebError> error;

    bool ok() const { return !error; }
};

class WebFetch
{
public:
    // No byte arrived for "Web"/"TimeoutSeconds", or the transfer outlasted "Web"/"DeadlineSeconds":
    // the callers tell the user to try again later.
    static constexpr int TimedOut = 35761;
    // The body passed "Web"/"MaxBytes".
    static constexpr int TooLarge = 35762;
    // The address, or one the server redirected to, was refused by the caller's check.
    static constexpr int Refused = 35763;
    // Any other failure carries the number of QNetworkReply::NetworkError; a proxy that still asks
    // for credentials after the ones offered (or when none were) says where they are set.

    // `proxy` nothing = the system's proxy configuration.
    WebFetch(SettingsStore store, const i18n::Traduction& texts,
             std::optional<QNetworkProxy> proxy = std::nullopt);

    // Offered to an authenticating proxy; an empty user name offers nothing.
    void setUserName(const QString& user) { m_user = user; }
    void setPassword(const QString& password) { m_password = password; }
    // What every download from the catalogue service offers the proxy: the stored user name and
    // password, trimmed, when "Proxy"/"Util" is -1; nothing when it is not, nor when the stored
    // password cannot be opened (the first proxy that asks for it then says so, once a run).
    void useStoredProxyCredentials();
    const QString& userName() const { return m_user; }
    const QString& password() const { return m_password; }

    // Why an address must not be fetched, "" when it may.
    using AddressCheck = std::function<QString(const QUrl&)>;

    // Returns when the transfer has ended; the calling thread runs a local event loop meanwhile.
    // Only http and https addresses are fetched. Error statuses of the server are failures. With
    // `check`, the address and every address a server redirects to are put to it first, and the
    // first it refuses ends the fetch (error Refused, with its reason).
    FetchResult fetch(const QString& address, const AddressCheck& check = {}) const;

private:
    SettingsStore m_store;
    const i18n::Traduction& m_texts;
    std::optional<QNetworkProxy> m_proxy;
    QString m_user;
    QString m_password;
    bool m_passwordUnreadable = false;
};

}  // namespace pochetto
