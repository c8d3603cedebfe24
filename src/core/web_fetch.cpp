#include "core/web_fetch.h"

#include "core/text_util.h"
#include "i18n/traduction.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <mutex>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Every proxy that Qt was given for the requests of one fetch, redirects included: the only
// parties that may see the proxy credentials.
class ProxiesInUse
{
public:
    void add(const QList<QNetworkProxy>& proxies)
    {
        const std::lock_guard lock(m_mutex);
        m_proxies << proxies;
    }

    bool includes(const QNetworkProxy& proxy) const
    {
        const std::lock_guard lock(m_mutex);
        return std::any_of(m_proxies.cbegin(), m_proxies.cend(), [&](const QNetworkProxy& p) {
            return p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy &&
                   p.type() == proxy.type() && p.port() == proxy.port() &&
                   p.hostName().compare(proxy.hostName(), Qt::CaseInsensitive) == 0;
        });
    }

private:
    mutable std::mutex m_mutex;
    QList<QNetworkProxy> m_proxies;
};

// The proxies of the fetch (the one given, else the system's) for each request, noted as given.
class NotingProxyFactory : public QNetworkProxyFactory
{
public:
    NotingProxyFactory(std::optional<QNetworkProxy> fixed, ProxiesInUse& inUse)
        : m_fixed(std::move(fixed)), m_inUse(inUse)
    {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        QList<QNetworkProxy> proxies;
        if (!m_fixed) {
            proxies = systemProxyForQuery(query);
        } else if (m_fixed->type() == QNetworkProxy::DefaultProxy) {
            proxies = QNetworkProxyFactory::proxyForQuery(query);
        } else {
            proxies = {*m_fixed};
        }
        m_inUse.add(proxies);
        return proxies;
    }

private:
    std::optional<QNetworkProxy> m_fixed;
    ProxiesInUse& m_inUse;
};

double seconds(const SettingsStore& store, const SettingKey& key)
{
    bool ok = false;
    const double seconds = store.read(key).trimmed().toDouble(&ok);
    // A day is far past any sensible wait and keeps the milliseconds inside an int.
    if (!ok || !(seconds > 0) || seconds > 86400) {
        return QByteArray(key.fallback).toDouble();
    }
    return seconds;
}

int milliseconds(double seconds)
{
    return std::max(1, static_cast<int>(seconds * 1000));
}

qint64 maxBytes(const SettingsStore& store)
{
    bool ok = false;
    const qint64 bytes = store.read(keys::WebMaxBytes).trimmed().toLongLong(&ok);
    if (!ok || bytes <= 0) {
        return QByteArray(keys::WebMaxBytes.fallback).toLongLong();
    }
    return bytes;
}

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

// Whether the unreadable proxy password of these settings is still to be told in this run.
bool firstToTellUnreadable(const SettingsStore& store)
{
    static std::mutex mutex;
    static QSet<QString> told;
    const std::lock_guard lock(mutex);
    const QString settings = store.location().isEmpty() ? store.fileName() : store.location();
    if (told.contains(settings)) {
        return false;
    }
    told.insert(settings);
    return true;
}

enum class Stop { No, Silence, Deadline, TooLarge, Refused };

}  // namespace

WebFetch::WebFetch(SettingsStore store, const i18n::Traduction& texts, std::optional<QNetworkProxy> proxy)
    : m_store(std::move(store)), m_texts(texts), m_proxy(std::move(proxy))
{}

void WebFetch::useStoredProxyCredentials()
{
    m_user.clear();
    m_password.clear();
    m_passwordUnreadable = false;
    if (m_store.readInt(keys::ProxyUse) != -1) {
        return;
    }
    const std::optional<QString> password = m_store.openSecret(keys::ProxyPassword);
    if (!password) {
        m_passwordUnreadable = true;
        return;
    }
    m_user = trimSpaces(m_store.read(keys::ProxyUser));
    m_password = trimSpaces(*password);
}

FetchResult WebFetch::fetch(const QString& address, const AddressCheck& check) const
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        return {{}, WebError{QNetworkReply::ProtocolUnknownError, u"Not a web address: "_s + address}};
    }
    QString refusal = check ? check(url) : QString();
    if (!refusal.isEmpty()) {
        return {{}, WebError{Refused, refusal}};
    }
    const double silenceSeconds = seconds(m_store, keys::WebTimeoutSeconds);
    const double deadlineSeconds = seconds(m_store, keys::WebDeadlineSeconds);
    const qint64 limit = maxBytes(m_store);

    ProxiesInUse proxies;
    // A manager per fetch: no credentials or connections cached from an earlier call.
    QNetworkAccessManager manager;
    manager.setProxyFactory(new NotingProxyFactory(m_proxy, proxies));  // the manager owns it
    // A redirect the caller must see is followed only once it has said yes, and never from https
    // to http, as the plain policy would have it.
    manager.setRedirectPolicy(check ? QNetworkRequest::UserVerifiedRedirectPolicy
                                    : QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest request(url);
    // Qt inflates gzip itself. Its own guard would stop a compressed body at 10 MiB, whatever the
    // limit, with a bare "Decompression failed"; the body is counted here as it comes out instead
    // (Qt keeps no more than about 10 MiB inflated ahead of what is read).
    request.setDecompressedSafetyCheckThreshold(-1);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Keeps Qt from buffering far ahead of what we have checked against the limit.
    reply->setReadBufferSize(256 * 1024);

    QByteArray body;
    Stop stop = Stop::No;
    int proxyChallenges = 0;
    bool serverChallenged = false;
    bool passwordWithheld = false;
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(milliseconds(silenceSeconds));
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(milliseconds(deadlineSeconds));

    // The reply is aborted once the loop has returned, never from inside one of its own signals:
    // Qt goes on with the data it was handing over and would report a second error.
    const auto giveUp = [&](Stop why) {
        if (stop == Stop::No) {
            stop = why;
        }
        loop.quit();
    };
    const auto drain = [&] {
        while (stop == Stop::No && reply->bytesAvailable() > 0) {
            const qint64 room = limit - body.size();
            const QByteArray chunk = reply->read(std::min(reply->bytesAvailable(), room + 1));
            if (chunk.size() > room) {
                giveUp(Stop::TooLarge);
                return;
            }
            body += chunk;
        }
    };

    QObject::connect(&silence, &QTimer::timeout, &loop, [&] { giveUp(Stop::Silence); });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { giveUp(Stop::Deadline); });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&] { silence.start(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        silence.start();
        drain();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        silence.start();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A compressed body's declared length says nothing about what it inflates to.
        if (!isRedirect(status) && length.isValid() && length.toLongLong() > limit &&
            !reply->hasRawHeader("Content-Encoding")) {
            giveUp(Stop::TooLarge);
        }
    });
    // Qt asks here for a 407 from whatever sent it: a proxy of this fetch, but also a web server
    // itself (which Qt names as reached through no proxy, tunnels included). Only the proxy is
    // answered, and only its first challenge, so that wrong credentials end the fetch instead of
    // a loop.
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, &loop,
                     [&](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                         silence.start();
                         if (!proxies.includes(proxy)) {
                             serverChallenged = true;
                             return;
                         }
                         if (proxyChallenges++ > 0) {
                             return;
                         }
                         if (m_passwordUnreadable) {
                             passwordWithheld = true;
                             return;
                         }
                         if (!m_user.isEmpty()) {
                             authenticator->setUser(m_user);
                             authenticator->setPassword(m_password);
                         }
                     });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QUrl current = url;
    // Under the plain policy Qt tells of the redirects it follows on its own: nothing to check then.
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& to) {
        if (!check) {
            return;
        }
        const QUrl target = current.resolved(to);
        const QString toScheme = target.scheme().toLower();
        const bool lessSafe =
            current.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 && toScheme != u"https";
        refusal = lessSafe || (toScheme != u"http" && toScheme != u"https") || target.host().isEmpty()
                      ? m_texts.extra(i18n::Extra::RedirectRefused).arg(target.toDisplayString())
                      : check(target);
        if (!refusal.isEmpty()) {
            giveUp(Stop::Refused);
            return;
        }
        current = target;
        emit reply->redirectAllowed();
    });

    silence.start();
    deadline.start();
    if (!reply->isFinished()) {
        loop.exec();
    }
    silence.stop();
    deadline.stop();
    if (stop != Stop::No) {
        QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
        reply->abort();
    }

    switch (stop) {
    case Stop::Silence:
        return {{}, WebError{TimedOut, m_texts.extra(i18n::Extra::WebTimedOut).arg(silenceSeconds)}};
    case Stop::Deadline:
        return {{}, WebError{TimedOut, m_texts.extra(i18n::Extra::WebDeadline).arg(deadlineSeconds)}};
    case Stop::TooLarge:
        return {{}, WebError{TooLarge, m_texts.extra(i18n::Extra::WebTooLarge).arg(limit)}};
    case Stop::Refused:
        return {{}, WebError{Refused, refusal}};
    case Stop::No:
        break;
    }
    if (reply->error() == QNetworkReply::ProxyAuthenticationRequiredError) {
        const QString options = m_texts.caption(40).trimmed();
        const QString other = m_texts.caption(9).trimmed();
        if (passwordWithheld && firstToTellUnreadable(m_store)) {
            const QString keyFile = QDir::toNativeSeparators(m_store.secrets().keyFile());
            return {{},
                    WebError{reply->error(),
                             m_texts.extra(i18n::Extra::ProxySecretUnreadable).arg(keyFile, options, other)}};
        }
        if (serverChallenged && proxyChallenges == 0) {
            return {{},
                    WebError{reply->error(), u"The server answered 407 for %1"_s.arg(url.toDisplayString())}};
        }
        // Wrong credentials or none: the user is told where the proxy's are set.
        return {{}, WebError{reply->error(), m_texts.extra(i18n::Extra::ProxyRefused).arg(options, other)}};
    }
    if (reply->error() != QNetworkReply::NoError) {
        return {{}, WebError{reply->error(), reply->errorString()}};
    }
    drain();
    if (stop == Stop::TooLarge) {
        return {{}, WebError{TooLarge, m_texts.extra(i18n::Extra::WebTooLarge).arg(limit)}};
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300) {
        // Not a body: a redirect without a target, for one.
        return {{},
                WebError{QNetworkReply::UnknownContentError,
                         u"The server answered %1 for %2"_s.arg(status).arg(url.toDisplayString())}};
    }
    return {body, std::nullopt};
}

}  // namespace pochetto
