#include "core/web_fetch.h"

#include "i18n/traduction.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

class SystemProxies : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return systemProxyForQuery(query);
    }
};

double timeoutSeconds(const SettingsStore& store)
{
    bool ok = false;
    const double seconds = store.read(keys::WebTimeoutSeconds).trimmed().toDouble(&ok);
    // A day is far past any sensible wait and keeps the milliseconds inside an int.
    if (!ok || !(seconds > 0) || seconds > 86400) {
        return QByteArray(keys::WebTimeoutSeconds.fallback).toDouble();
    }
    return seconds;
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

}  // namespace

WebFetch::WebFetch(SettingsStore store, const i18n::Traduction& texts, std::optional<QNetworkProxy> proxy)
    : m_store(std::move(store)), m_texts(texts), m_proxy(std::move(proxy))
{}

void WebFetch::useStoredProxyCredentials()
{
    const bool use = m_store.readBool(keys::ProxyUse);
    m_user = use ? m_store.read(keys::ProxyUser).trimmed() : QString();
    m_password = use ? m_store.readSecret(keys::ProxyPassword).trimmed() : QString();
}

FetchResult WebFetch::fetch(const QString& address) const
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        return {{}, WebError{QNetworkReply::ProtocolUnknownError, u"Not a web address: "_s + address}};
    }
    const double seconds = timeoutSeconds(m_store);
    const qint64 limit = maxBytes(m_store);

    // A manager per fetch: no credentials or connections cached from an earlier call.
    QNetworkAccessManager manager;
    if (m_proxy) {
        manager.setProxy(*m_proxy);
    } else {
        manager.setProxyFactory(new SystemProxies);  // the manager owns it
    }
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest request(url);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Keeps Qt from buffering far ahead of what we have checked against the limit.
    reply->setReadBufferSize(256 * 1024);

    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    int proxyChallenges = 0;
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(std::max(1, static_cast<int>(seconds * 1000)));

    const auto giveUp = [&](bool& why) {
        why = true;
        reply->abort();
    };
    const auto drain = [&] {
        while (!tooLarge && reply->bytesAvailable() > 0) {
            const qint64 room = limit - body.size();
            const QByteArray chunk = reply->read(std::min(reply->bytesAvailable(), room + 1));
            if (chunk.size() > room) {
                giveUp(tooLarge);
                return;
            }
            body += chunk;
        }
    };

    QObject::connect(&silence, &QTimer::timeout, &loop, [&] { giveUp(timedOut); });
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
            giveUp(tooLarge);
        }
    });
    // Qt asks again after wrong credentials; answering only the first challenge ends the
    // fetch with an error instead of a loop.
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, &loop,
                     [&](const QNetworkProxy&, QAuthenticator* authenticator) {
                         silence.start();
                         if (proxyChallenges++ == 0 && !m_user.isEmpty()) {
                             authenticator->setUser(m_user);
                             authenticator->setPassword(m_password);
                         }
                     });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    silence.start();
    if (!reply->isFinished()) {
        loop.exec();
    }
    silence.stop();

    if (timedOut) {
        return {{}, WebError{TimedOut, m_texts.extra(i18n::Extra::WebTimedOut).arg(seconds)}};
    }
    if (tooLarge) {
        return {{}, WebError{TooLarge, m_texts.extra(i18n::Extra::WebTooLarge).arg(limit)}};
    }
    if (reply->error() == QNetworkReply::ProxyAuthenticationRequiredError) {
        // Wrong credentials or none: the user is told where the proxy's are set.
        const QString refused = m_texts.extra(i18n::Extra::ProxyRefused)
                                    .arg(m_texts.caption(40).trimmed(), m_texts.caption(9).trimmed());
        return {{}, WebError{reply->error(), refused}};
    }
    if (reply->error() != QNetworkReply::NoError) {
        return {{}, WebError{reply->error(), reply->errorString()}};
    }
    drain();
    if (tooLarge) {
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
