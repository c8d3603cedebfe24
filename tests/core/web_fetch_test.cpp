// Fetches from real HTTP servers on 127.0.0.1: what arrives whole, what fails and how.
#include "core/web_fetch.h"
#include "i18n/traduction.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>

#include <sys/resource.h>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// `bytes` bytes at `path`, one every 100 ms: never silent for long, done only at the end. Not a
// text type: the server would gzip it and hold the pieces back.
void serveTrickle(httplib::Server& http, const char* path, std::size_t bytes)
{
    // Registers a handler that streams the body with chunked transfer encoding, so no
    // Content-Length is sent and the client cannot learn the size ahead of time. The provider's
    // offset is the number of bytes written so far.
    http.Get(path, [bytes](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [bytes](std::size_t offset, httplib::DataSink& sink) {
                                             // The offset counts the bytes already written. With
                                             // bytes = 15 the provider writes 15 single bytes, and
                                             // on the sixteenth call the offset is 15, so the
                                             // stream ends.
                                             if (offset >= bytes) {
                                                 sink.done();
                                                 return true;
                                             }
                                             // The pause comes before each byte. So 15 bytes take
                                             // about 1.5 s, and 600 bytes take about 60 s.
                                             std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                             // If the client has gone, write returns false. The
                                             // provider passes that on, which ends the response.
                                             return sink.write("x", 1);
                                         });
    });
}

// Each test gets a fresh temporary directory, a settings store inside it, English texts and a
// loopback server. Members are destroyed in reverse order of declaration.
class WebFetchTest : public testing::Test
{
protected:
    // The tests compare error descriptions with exact English sentences, so the language is set
    // before any WebFetch is built.
    WebFetchTest() { texts.choisirLangue(u"GB"_s); }

    // Tests talk to the loopback server directly, whatever proxy the machine is set up with.
    WebFetch direct() const { return WebFetch(store, texts, QNetworkProxy(QNetworkProxy::NoProxy)); }

    // Settings that hold the proxy login "pochetto" / "s3cret", protected with the key file "key".
    SettingsStore storedLogin() const
    {
        // Uses a separate file, proxy.ini, with a SecretBox on the key file "key". A later test
        // deletes that key file so that the stored password can no longer be opened.
        const SettingsStore settings(dir.filePath(u"proxy.ini"_s), SecretBox(dir.filePath(u"key"_s)));
        settings.writeBool(keys::ProxyUse, true);
        settings.write(keys::ProxyUser, u"pochetto"_s);
        // This is EXPECT, not ASSERT, because the helper returns a value. A failed write is
        // recorded and the test goes on.
        EXPECT_TRUE(settings.writeSecret(keys::ProxyPassword, u"s3cret"_s));
        return settings;
    }

    // Declared before store, because store's initialiser takes its path from dir.
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(u"settings.ini"_s)};
    i18n::Traduction texts;
    LoopbackServer server;  // last, so that it stops first and releases its waiting handlers
};

// Bytes 0..255 over and over: NULs, CR and LF included.
std::string pattern(std::size_t size)
{
    // Multiplying by 7, which is odd, modulo 256 visits every byte value once in each run of 256.
    // For example, i = 1 gives 7 and i = 37 gives 259 % 256 = 3.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 % 256);
    }
    return bytes;
}

TEST_F(WebFetchTest, BodyArrivesWholeAndUnchanged)
{
    // At 300 KiB the body arrives over several reads, so a byte lost, altered or reordered between
    // reads would show up in the comparison.
    const std::string body = pattern(300 * 1024);
    server.http().Get("/film.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/zip");
    });
    server.start();

    // direct() builds a new WebFetch with NoProxy on every call, so no state is shared with other
    // fetches.
    const FetchResult r = direct().fetch(server.url(u"/film.zip"_s));
    // The streamed message is evaluated only when the assertion fails, and only then is error
    // present to dereference.
    ASSERT_TRUE(r.ok()) << r.error->description.toStdString();
    EXPECT_EQ(r.bytes, QByteArray::fromStdString(body));
}

TEST_F(WebFetchTest, FailuresAreErrorsWithNoBytes)
{
    // A 404 that still has a body: the HTML must not come back as bytes.
    server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>Not here</html>", "text/html");
    });
    server.http().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // Declares 100000 bytes but delivers only 1000 of them, so the body ends short of its
        // declared length.
        res.set_content_provider(100000, "application/zip",
                                 [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write(std::string(1000, 'x').data(), 1000);
                                         return true;
                                     }
                                     return false;  // drops the connection half-way
                                 });
    });
    // Redirects to itself forever, so only the client's redirect limit can end the fetch.
    server.http().Get("/loop",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.start();

    // Each case pairs an address with the QNetworkReply error number that FetchResult::error must
    // carry.
    const struct
    {
        QString address;
        int number;
    } cases[] = {
        {server.url(u"/missing"_s), QNetworkReply::ContentNotFoundError},
        {u"http://127.0.0.1:%1/x"_s.arg(closedLoopbackPort()), QNetworkReply::ConnectionRefusedError},
        {server.url(u"/cut"_s), QNetworkReply::RemoteHostClosedError},
        {server.url(u"/loop"_s), QNetworkReply::TooManyRedirectsError},
        {u"file:///etc/passwd"_s, QNetworkReply::ProtocolUnknownError},
        {u"not an address"_s, QNetworkReply::ProtocolUnknownError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // A new WebFetch for each case, so one failure cannot leave state behind for the next.
        const FetchResult r = direct().fetch(c.address);
        ASSERT_FALSE(r.ok());
        // On failure bytes stay empty, even for /cut, where 1000 bytes had already arrived, and
        // for /missing, which has a body.
        EXPECT_TRUE(r.bytes.isEmpty());
        EXPECT_EQ(r.error->number, c.number) << r.error->description.toStdString();
        // Each failure must come with a description that can be shown to the user.
        EXPECT_FALSE(r.error->description.isEmpty());
    }
}

TEST_F(WebFetchTest, SilentServerEndsWithTheTimeOutError)
{
    // The timeout is stored as text in seconds. The expected message below repeats "0.5" as
    // written.
    store.write(keys::WebTimeoutSeconds, u"0.5"_s);
    // Blocks until the server releases its handlers, so no answer at all arrives before the
    // timeout.
    server.http().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        server.waitUntilReleased();
        res.set_content("late", "text/plain");
    });
    // Sends 19 of its 1000 declared bytes and then blocks. This checks that silence in the middle
    // of the body also triggers the timeout.
    server.http().Get("/stall-in-body", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write("first hundred bytes", 19);
                                         return true;
                                     }
                                     server.waitUntilReleased();
                                     return false;
                                 });
    });
    server.start();

    // Silence before the headers and silence within the body must end with the same error and
    // message.
    for (const QString& path : {u"/stall"_s, u"/stall-in-body"_s}) {
        SCOPED_TRACE(path.toStdString());
        QElapsedTimer clock;
        clock.start();
        const FetchResult r = direct().fetch(server.url(path));
        const qint64 elapsed = clock.elapsed();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->number, WebFetch::TimedOut);
        EXPECT_EQ(r.error->description,
                  u"The server did not answer for 0.5 seconds: the transfer was stopped."_s);
        EXPECT_TRUE(r.bytes.isEmpty());
        // The lower bound is a little under 0.5 s to allow for timer slack. The upper bound shows
        // that the client gave up on its own rather than waiting for the server.
        EXPECT_GE(elapsed, 400);
        EXPECT_LT(elapsed, 5000);
    }
}

TEST_F(WebFetchTest, TheTimeOutCountsSilenceNotTheWholeTransfer)
{
    // One second of allowed silence, while the whole 15-byte trickle takes about 1.5 s. Each gap
    // is only 100 ms, so the fetch must succeed if the timer counts silence and not total time.
    store.write(keys::WebTimeoutSeconds, u"1"_s);
    serveTrickle(server.http(), "/slow", 15);
    server.start();

    const FetchResult r = direct().fetch(server.url(u"/slow"_s));
    ASSERT_TRUE(r.ok()) << r.error->description.toStdString();
    EXPECT_EQ(r.bytes, QByteArray(15, 'x'));
}

TEST_F(WebFetchTest, BodyPastTheLimitIsCutOffWhileItArrives)
{
    // 1 MiB is 1048576 bytes, the number the expected message quotes.
    constexpr std::size_t limit = 1024 * 1024;
    store.write(keys::WebMaxBytes, QString::number(limit));
    // Written by server threads and reset by the test, hence atomic.
    std::atomic<std::size_t> sent{0};
    // Sends `total` bytes in pieces, declaring no length, and counts what the client took.
    const auto stream = [&](std::size_t total) {
        return [&, total](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/zip", [&, total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    // Pieces are at most 64 KiB, and the last one is the remainder. For limit + 1
                    // that is 16 full pieces and then a single byte.
                    const std::string piece(std::min<std::size_t>(64 * 1024, total - offset), 'z');
                    // A failed write means the client has closed. The provider stops without
                    // counting that piece.
                    if (!sink.write(piece.data(), piece.size())) {
                        return false;
                    }
                    // Counted only after a successful write, so sent measures what the server
                    // managed to hand to the connection.
                    sent += piece.size();
                    return true;
                });
        };
    };
    // Exactly at the limit must succeed and one byte more must fail, so the limit itself is
    // allowed.
    server.http().Get("/exact", stream(limit));
    server.http().Get("/one-more", stream(limit + 1));
    // 1 GiB with no declared length, so only counting while the body arrives can stop it.
    server.http().Get("/endless", stream(std::size_t(1) << 30));
    // Declares 1 GiB in Content-Length up front, then streams 64 KiB pieces for as long as writes
    // succeed.
    server.http().Get("/declared", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(std::size_t(1) << 30, "application/zip",
                                 [&](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     const std::string piece(64 * 1024, 'z');
                                     // Here the piece is counted before the write, so a failed
                                     // write is counted as well.
                                     sent += piece.size();
                                     return sink.write(piece.data(), piece.size());
                                 });
    });
    server.start();

    const FetchResult exact = direct().fetch(server.url(u"/exact"_s));
    ASSERT_TRUE(exact.ok()) << exact.error->description.toStdString();
    // The body of exactly the limit arrives whole.
    EXPECT_EQ(exact.bytes.size(), qsizetype(limit));

    for (const QString& path : {u"/one-more"_s, u"/endless"_s, u"/declared"_s}) {
        SCOPED_TRACE(path.toStdString());
        // Reset for each path, because all the handlers add to the same counter.
        sent = 0;
        const FetchResult r = direct().fetch(server.url(path));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->number, WebFetch::TooLarge);
        EXPECT_EQ(r.error->description,
                  u"The server sent more than 1048576 bytes: the transfer was stopped."_s);
        EXPECT_TRUE(r.bytes.isEmpty());
        // The transfer stopped near the limit: socket buffers, not the gigabyte on offer.
        EXPECT_LT(sent.load(), 16 * limit);
    }
}

TEST_F(WebFetchTest, CertificateProblemsAreNeverIgnored)
{
    // A TLS server using the fixture certificate. This configuration adds no certificate authority
    // for it, so the handshake must fail.
    LoopbackServer tls(LoopbackServer::Tls{u"" POCHETTO_FIXTURES "/tls/loopback.crt"_s,
                                           u"" POCHETTO_FIXTURES "/tls/loopback.key"_s});
    tls.http().Get("/film.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("from a server nobody vouches for", "application/zip");
    });
    tls.start();

    // direct() adds no trust of its own, so the rejected certificate becomes the error rather than
    // a warning that is ignored.
    const FetchResult r = direct().fetch(tls.url(u"/film.zip"_s));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->number, QNetworkReply::SslHandshakeFailedError) << r.error->description.toStdString();
    // Nothing the server sent may reach bytes.
    EXPECT_TRUE(r.bytes.isEmpty());
}

// The loopback server as an authenticating proxy: 407 until "pochetto:s3cret" comes, then the
// address asked for. It counts its challenges and the credentials it was offered.
struct ProxyCounts
{
    // Number of 407 answers sent.
    std::atomic<int> challenges{0};
    // Number of requests that carried any Proxy-Authorization header, right or wrong.
    std::atomic<int> offers{0};
};

void actAsProxy(LoopbackServer& server, ProxyCounts& counts)
{
    // ".*" matches every path. Through an HTTP proxy the request target is the full address, which
    // the final answer echoes back.
    server.http().Get(".*", [&counts](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("Proxy-Authorization")) {
            // Counted before the cap below, so offers made after five challenges are still seen.
            ++counts.offers;
        }
        // A client that keeps offering credentials gets an answer after a while, so that the
        // test fails rather than hangs.
        if (counts.challenges >= 5) {
            // Past five challenges it answers 200 with a body that differs from the "via proxy:"
            // answer, so the test fails on its comparisons.
            res.set_content("still asking", "text/plain");
            return;
        }
        // Only the exact Basic header for pochetto:s3cret passes. No header, or any other value,
        // earns a 407.
        if (req.get_header_value("Proxy-Authorization") !=
            "Basic " + QByteArray("pochetto:s3cret").toBase64().toStdString()) {
            ++counts.challenges;
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"loopback\"");
            res.set_content("Proxy credentials, please", "text/plain");
            return;
        }
        // Echoing the target lets the tests check both that the fetch went through the proxy and
        // that it asked for the right address.
        res.set_content("via proxy: " + req.target, "text/plain");
    });
}

TEST_F(WebFetchTest, ProxyCredentialsAreOfferedOnce)
{
    ProxyCounts counts;
    // A reference, so the loop can reset the count for each case.
    std::atomic<int>& challenges = counts.challenges;
    actAsProxy(server, counts);
    server.start();
    // The proxy is handed to WebFetch directly, so the system's proxy configuration plays no part
    // here.
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, static_cast<quint16>(server.port()));
    // Nothing listens there: only the proxy can answer.
    const QString address = u"http://127.0.0.1:%1/film.zip"_s.arg(closedLoopbackPort());

    // Each case gives the login set on the fetch, whether it succeeds, and how many 407s the proxy
    // should send.
    const struct
    {
        QString user;
        QString password;
        bool ok;
        int challenges;
    } cases[] = {
        {u"pochetto"_s, u"s3cret"_s, true, 1},
        {u"pochetto"_s, u"wrong"_s, false, 2},
        {u""_s, u""_s, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        challenges = 0;
        WebFetch fetch(store, texts, proxy);
        fetch.setUserName(c.user);
        fetch.setPassword(c.password);
        const FetchResult r = fetch.fetch(address);
        EXPECT_EQ(challenges.load(), c.challenges);
        if (c.ok) {
            ASSERT_TRUE(r.ok()) << r.error->description.toStdString();
            // The echoed absolute address shows that the request went through the proxy.
            EXPECT_EQ(r.bytes, "via proxy: " + address.toUtf8());
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error->number, QNetworkReply::ProxyAuthenticationRequiredError);
            EXPECT_TRUE(r.bytes.isEmpty());
        }
    }
}

// Points the system's proxy configuration at a loopback proxy for one test (none for port -1),
// except for the hosts of `noProxy`.
class SystemProxyAt
{
public:
    // Saves the current values before changing them. qgetenv returns a null array for an unset
    // variable, which restore uses to unset it again.
    explicit SystemProxyAt(int port, const QByteArray& noProxy = {})
        : m_proxy(qgetenv("http_proxy")), m_noProxy(qgetenv("no_proxy"))
    {
        // Any port of zero or below removes http_proxy, so the system configuration has no proxy.
        if (port > 0) {
            qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(port));
        } else {
            qunsetenv("http_proxy");
        }
        // An empty noProxy removes no_proxy, so no host is exempt from the proxy.
        if (noProxy.isEmpty()) {
            qunsetenv("no_proxy");
        } else {
            qputenv("no_proxy", noProxy);
        }
    }
    // Restoring in the destructor puts the environment back even when an ASSERT leaves the test
    // early.
    ~SystemProxyAt()
    {
        restore("http_proxy", m_proxy);
        restore("no_proxy", m_noProxy);
    }
    // Copying is deleted, since two copies would each restore the variables.
    SystemProxyAt(const SystemProxyAt&) = delete;
    SystemProxyAt& operator=(const SystemProxyAt&) = delete;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        // Telling null apart from empty means a variable that was set to an empty string comes
        // back set and empty, not unset.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    QByteArray m_proxy;
    QByteArray m_noProxy;
};

TEST_F(WebFetchTest, DownloadsOfferTheStoredProxyCredentialsOnlyWhenTheProxyIsUsed)
{
    ProxyCounts counts;
    std::atomic<int>& challenges = counts.challenges;
    std::atomic<int>& offers = counts.offers;
    actAsProxy(server, counts);
    server.start();
    // Points http_proxy at the loopback proxy. The WebFetch built below with no proxy argument is
    // expected to reach it through this setting.
    const SystemProxyAt systemProxy(server.port());
    // Same file and key paths as storedLogin(); each case writes its own values.
    const SettingsStore settings(dir.filePath(u"proxy.ini"_s), SecretBox(dir.filePath(u"key"_s)));
    // Nothing listens on that port, so any answer comes from the proxy.
    const QString address = u"http://127.0.0.1:%1/DATA/movies.zip"_s.arg(closedLoopbackPort());

    const struct
    {
        bool used;
        QString user;
        QString password;
        bool ok;
        int challenges;
        int offers;
    } cases[] = {
        {true, u" pochetto "_s, u"s3cret "_s, true, 1, 1},  // as typed, blanks and all
        {true, u"pochetto"_s, u"wrong"_s, false, 2, 1},     // refused once, not offered again
        {false, u"pochetto"_s, u"s3cret"_s, false, 1, 0},   // unticked: nothing offered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        challenges = 0;
        offers = 0;
        // The settings are written before the WebFetch is built, so that the fetch reads this
        // case's values.
        settings.writeBool(keys::ProxyUse, c.used);
        settings.write(keys::ProxyUser, c.user);
        ASSERT_TRUE(settings.writeSecret(keys::ProxyPassword, c.password));
        WebFetch fetch(settings, texts);
        // Loads the login from the settings. In the third case ProxyUse is false, and the proxy
        // must see no offer at all.
        fetch.useStoredProxyCredentials();
        const FetchResult r = fetch.fetch(address);
        EXPECT_EQ(challenges.load(), c.challenges);
        EXPECT_EQ(offers.load(), c.offers);
        if (c.ok) {
            ASSERT_TRUE(r.ok()) << r.error->description.toStdString();
            EXPECT_EQ(r.bytes, "via proxy: " + address.toUtf8());
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error->number, QNetworkReply::ProxyAuthenticationRequiredError);
            // When the proxy refuses, the message points the user to the options where the proxy
            // login is set.
            EXPECT_EQ(r.error->description,
                      u"The proxy refused the connection: in Options > Other ..., check that "
                      u"the proxy is used and that its user name and password are right."_s);
        }
    }
}

}  // namespace

namespace {

// A web server that answers 407 as a proxy would, and counts the logins it is sent.
struct LoginTrap
{
    // Every request that reaches this server.
    std::atomic<int> requests{0};
    // Requests that carried either login header. The tests expect none.
    std::atomic<int> logins{0};

    void serve(httplib::Server& http)
    {
        http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            if (req.has_header("Proxy-Authorization") || req.has_header("Authorization")) {
                ++logins;
            }
            // Answers every request with 407 and a Proxy-Authenticate challenge, as a proxy would,
            // so a client that sent its proxy login to any server that asked would be caught here.
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"loopback\"");
            res.set_content("Proxy credentials, please", "text/plain");
        });
    }
};

TEST_F(WebFetchTest, TheStoredProxyLoginGoesToNoWebServer)
{
    LoginTrap trap;
    trap.serve(server.http());
    server.start();
    // Another host, which sends the fetch on to the trap.
    LoopbackServer first;
    const QString trapOnOtherHost = u"http://localhost:%1/DATA/movies.zip"_s.arg(server.port());
    first.http().Get("/movies.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(trapOnOtherHost.toStdString());
    });
    first.start();
    // A stored login with ProxyUse switched on.
    const SettingsStore settings = storedLogin();
    // No proxy in the system's configuration either.
    const SystemProxyAt none(-1);

    // The trap is fetched directly and through a redirect, each both with NoProxy given and with
    // the system configuration, which here has no proxy.
    for (const QString& address : {server.url(u"/DATA/movies.zip"_s), first.url(u"/movies.zip"_s)}) {
        for (const bool systemConfiguration : {false, true}) {
            SCOPED_TRACE(address.toStdString() + (systemConfiguration ? " system proxies" : " no proxy"));
            trap.requests = 0;
            WebFetch fetch = systemConfiguration
                                 ? WebFetch(settings, texts)
                                 : WebFetch(settings, texts, QNetworkProxy(QNetworkProxy::NoProxy));
            fetch.useStoredProxyCredentials();
            // The login was loaded, so if it is not sent, that is because of the fetch's rule and
            // not because the user name is empty.
            ASSERT_EQ(fetch.userName(), u"pochetto"_s);
            const FetchResult r = fetch.fetch(address);
            // Exactly one request: the fetch does not answer the 407 by trying again.
            EXPECT_EQ(trap.requests.load(), 1);
            EXPECT_EQ(trap.logins.load(), 0);
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error->number, QNetworkReply::ProxyAuthenticationRequiredError);
            // A 407 from a server that is not the proxy gets its own message naming the address,
            // not the proxy-refusal text.
            EXPECT_EQ(r.error->description, u"The server answered 407 for "_s + address);
        }
    }
}

TEST_F(WebFetchTest, TheProxyLoginStaysWithTheProxyWhenARedirectLeavesIt)
{
    LoginTrap trap;
    trap.serve(server.http());
    server.start();
    // The proxy (with a login or open to all) sends the fetch on to a host reached directly.
    std::atomic<bool> proxyAsks{false};
    std::atomic<int> proxyLogins{0};
    LoopbackServer proxy;
    const std::string login = "Basic " + QByteArray("pochetto:s3cret").toBase64().toStdString();
    const QString direct = u"http://localhost:%1/DATA/movies.zip"_s.arg(server.port());
    // With the right login the proxy counts it. Without it, the proxy answers 407 only while
    // proxyAsks is set. Otherwise, or once the login is counted, it redirects.
    proxy.http().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Proxy-Authorization") == login) {
            ++proxyLogins;
        } else if (proxyAsks) {
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"loopback\"");
            return;
        }
        // Redirects to localhost on the trap's port. The no_proxy setting below makes the client
        // reach that host directly.
        res.set_redirect(direct.toStdString());
    });
    proxy.start();
    // The system proxy is this loopback proxy, with localhost exempt, so the redirect's target
    // bypasses it.
    const SystemProxyAt systemProxy(proxy.port(), "localhost");
    const SettingsStore settings = storedLogin();

    for (const bool asks : {false, true}) {
        SCOPED_TRACE(asks ? "the proxy asks for the login" : "the proxy is open");
        proxyAsks = asks;
        proxyLogins = 0;
        trap.requests = 0;
        WebFetch fetch(settings, texts);
        fetch.useStoredProxyCredentials();
        // Nothing listens on that port, so the first hop can only be answered by the proxy.
        const FetchResult r = fetch.fetch(u"http://127.0.0.1:%1/movies.zip"_s.arg(closedLoopbackPort()));
        // Qt may send the request again on the proxy's connection: the login stays with the proxy.
        EXPECT_EQ(proxyLogins.load() > 0, asks);
        // The trap, reached once without a proxy, gets the request with no login in it.
        EXPECT_EQ(trap.requests.load(), 1);
        EXPECT_EQ(trap.logins.load(), 0);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->number, QNetworkReply::ProxyAuthenticationRequiredError);
    }
}

// An HTTP proxy that only opens tunnels (CONNECT), asking for the login first when told to. It
// serves from the event loop that the fetch runs.
class TunnelProxy
{
public:
    // Listens on loopback on a free port. Clients are served through Qt signals, so the proxy only
    // makes progress while the fetch runs an event loop on this thread.
    explicit TunnelProxy(QByteArray login) : m_login(std::move(login))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }
    quint16 port() const { return m_server.serverPort(); }
    void askForLogin(bool ask) { m_ask = ask; }
    int logins() const { return m_logins; }

private:
    void accept()
    {
        // Takes every pending connection. Each client gets its own upstream socket parented to it,
        // so the upstream is deleted along with the client.
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            auto* upstream = new QTcpSocket(client);
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream] {
                // Once the upstream is no longer unconnected, everything from the client is
                // forwarded unread. That way the encrypted bytes inside the tunnel are never
                // parsed.
                if (upstream->state() != QAbstractSocket::UnconnectedState) {
                    upstream->write(client->readAll());
                    return;
                }
                // Waits until the request head, which ends in a blank line, is complete within the
                // first 8192 bytes. A partial head returns and waits for the next readyRead.
                const qsizetype end = client->peek(8192).indexOf("\r\n\r\n");
                if (end < 0) {
                    return;
                }
                const QByteArray head = client->read(end + 4);
                // Only an exact Proxy-Authorization line with the configured value counts as a
                // login.
                if (head.contains("Proxy-Authorization: " + m_login + "\r\n")) {
                    ++m_logins;
                } else if (m_ask) {
                    client->write("HTTP/1.1 407 Login\r\nProxy-Authenticate: Basic realm=\"tunnel\"\r\n"
                                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
                    client->disconnectFromHost();
                    return;
                }
                const QList<QByteArray> target = head.split(' ').value(1).split(':');
                // The 200 is sent only once the upstream has connected, so the client starts TLS
                // over a tunnel that is already open.
                QObject::connect(upstream, &QTcpSocket::connected, client,
                                 [client] { client->write("HTTP/1.1 200 Connection established\r\n\r\n"); });
                upstream->connectToHost(QString::fromLatin1(target.value(0)), target.value(1).toUShort());
            });
            QObject::connect(upstream, &QTcpSocket::readyRead, client,
                             [client, upstream] { client->write(upstream->readAll()); });
            // When the upstream closes, the client is disconnected too. The client then deletes
            // itself, taking its child upstream with it.
            QObject::connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QByteArray m_login;
    // The proxy is open unless askForLogin(true) is called.
    bool m_ask = false;
    // Number of CONNECT heads that carried the exact login.
    int m_logins = 0;
};

TEST_F(WebFetchTest, TheProxyLoginDoesNotEnterAnEncryptedTunnel)
{
    // Trusts the loopback certificate for this test.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    // The default configuration is shared by the whole process, so the saved copy is put back at
    // the end.
    QSslConfiguration trusting = saved;
    // Adding the fixture certificate as an authority lets the handshake with tls succeed, so the
    // trap behind the tunnel can be reached.
    trusting.addCaCertificates(u"" POCHETTO_FIXTURES "/tls/loopback.crt"_s);
    QSslConfiguration::setDefaultConfiguration(trusting);
    LoopbackServer tls(LoopbackServer::Tls{u"" POCHETTO_FIXTURES "/tls/loopback.crt"_s,
                                           u"" POCHETTO_FIXTURES "/tls/loopback.key"_s});
    LoginTrap trap;
    trap.serve(tls.http());
    tls.start();
    // The login in header form, matched against the lines of each CONNECT head.
    TunnelProxy proxy("Basic " + QByteArray("pochetto:s3cret").toBase64());
    const SettingsStore settings = storedLogin();

    for (const bool asks : {false, true}) {
        SCOPED_TRACE(asks ? "the proxy asks for the login" : "the proxy is open");
        proxy.askForLogin(asks);
        trap.requests = 0;
        // An explicit HTTP proxy, so the https address is reached through CONNECT.
        WebFetch fetch(settings, texts,
                       QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, proxy.port()));
        fetch.useStoredProxyCredentials();
        const FetchResult r = fetch.fetch(tls.url(u"/DATA/movies.zip"_s));
        // The login goes to the proxy's CONNECT only when the proxy asks for it.
        EXPECT_EQ(proxy.logins() > 0, asks);
        // Inside the tunnel the trap's 407 arrives once, and the fetch answers it with no login.
        EXPECT_EQ(trap.requests.load(), 1);
        EXPECT_EQ(trap.logins.load(), 0);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->number, QNetworkReply::ProxyAuthenticationRequiredError)
            << r.error->description.toStdString();
    }
    QSslConfiguration::setDefaultConfiguration(saved);
}

TEST_F(WebFetchTest, AStoredPasswordThatCannotBeOpenedIsNotSentAndIsToldOnce)
{
    ProxyCounts counts;
    actAsProxy(server, counts);
    server.start();
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, static_cast<quint16>(server.port()));
    const QString keyFile = dir.filePath(u"key"_s);
    const SettingsStore settings = storedLogin();
    const QString address = u"http://127.0.0.1:%1/DATA/movies.zip"_s.arg(closedLoopbackPort());
    {
        WebFetch fetch(settings, texts, proxy);
        fetch.useStoredProxyCredentials();
        ASSERT_TRUE(fetch.fetch(address).ok());
        EXPECT_EQ(counts.offers.load(), 1);
    }
    // The key that protected it is lost.
    ASSERT_TRUE(QFile::remove(keyFile));
    const QString unreadable =
        u"The proxy password kept in the settings cannot be read (it was changed outside the program, or its "
        u"key "_s +
        keyFile +
        u" is missing or is not the one it was saved with), so it was not sent to the proxy. Type it again "
        u"in "
        u"Options > Other ...."_s;
    const QString refused = u"The proxy refused the connection: in Options > Other ..., check that the proxy "
                            u"is used and that its user name and password are right."_s;
    // Two fetches on the same settings. The first reports the unreadable password, and the second
    // gives only the ordinary refusal, so the unreadable password is reported a single time.
    for (const QString& told : {unreadable, refused}) {
        counts.offers = 0;
        WebFetch fetch(settings, texts, proxy);
        fetch.useStoredProxyCredentials();
        // When the password cannot be opened, no user name is loaded either.
        EXPECT_EQ(fetch.userName(), QString());
        const FetchResult r = fetch.fetch(address);
        // The proxy must see no credentials at all, not the user name with an empty password.
        EXPECT_EQ(counts.offers.load(), 0);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->number, QNetworkReply::ProxyAuthenticationRequiredError);
        EXPECT_EQ(r.error->description, told);
    }
    // Reading the settings must not create a new key file.
    EXPECT_FALSE(QFileInfo::exists(keyFile));
}

TEST_F(WebFetchTest, ATricklingServerStopsAtTheDeadline)
{
    // The deadline caps the whole transfer, separately from the silence timeout.
    store.write(keys::WebDeadlineSeconds, u"1.5"_s);
    // A byte every 100 ms: never silent for long, never done.
    serveTrickle(server.http(), "/trickle", 600);
    server.start();

    QElapsedTimer clock;
    clock.start();
    const FetchResult r = direct().fetch(server.url(u"/trickle"_s));
    const qint64 elapsed = clock.elapsed();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->number, WebFetch::TimedOut);
    EXPECT_EQ(r.error->description, u"The transfer took longer than 1.5 seconds: it was stopped."_s);
    EXPECT_TRUE(r.bytes.isEmpty());
    // The lower bound leaves slack around 1.5 s. The upper bound shows that the fetch stopped well
    // before the trickle would have ended.
    EXPECT_GE(elapsed, 1400);
    EXPECT_LT(elapsed, 10000);
}

// Qt's warnings while it lives.
class QtWarnings
{
public:
    // A message handler is a plain function pointer with no state, so the messages go to a static
    // list, cleared here and read through seen().
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::note)) { s_seen.clear(); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    const QStringList& seen() const { return s_seen; }

private:
    static void note(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Warnings, critical and fatal messages are kept; debug and info messages are ignored.
        if (type != QtDebugMsg && type != QtInfoMsg) {
            s_seen << message;
        }
    }
    static inline QStringList s_seen;
    QtMessageHandler m_previous = nullptr;
};

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the process's peak resident size, in kilobytes on Linux. It never falls, so a
    // difference shows how much the peak grew.
    return usage.ru_maxrss;
}

TEST_F(WebFetchTest, ACompressedBodyIsCountedAsItInflates)
{
    // 256 MiB of zeros in a quarter of a megabyte, and an honest compressed body.
    const auto gzip = [](const std::string& piece, int times) {
        std::string out;
        httplib::detail::gzip_compressor compressor;
        for (int i = 0; i < times; ++i) {
            compressor.compress(piece.data(), piece.size(), i + 1 == times,
                                [&](const char* data, std::size_t n) {
                                    out.append(data, n);
                                    return true;
                                });
        }
        return out;
    };
    // 1 MiB of zeros repeated 256 times inflates to 256 MiB.
    const std::string bomb = gzip(std::string(1 << 20, '\0'), 256);
    const std::string honest = pattern(512 * 1024);
    // A real compressed body, which must inflate back to exactly the pattern.
    const std::string honestGzip = gzip(honest, 1);
    const auto serve = [](const std::string& body) {
        return [&body](const httplib::Request&, httplib::Response& res) {
            // Content-Encoding is set by hand, so the compressed bytes are sent as they are and
            // the client must inflate them.
            res.set_header("Content-Encoding", "gzip");
            res.set_content(body, "application/octet-stream");
        };
    };
    server.http().Get("/bomb", serve(bomb));
    server.http().Get("/honest", serve(honestGzip));
    server.start();
    // Watches Qt's messages from here on: none of the fetches may raise a warning.
    const QtWarnings warnings;

    const FetchResult fine = direct().fetch(server.url(u"/honest"_s));
    ASSERT_TRUE(fine.ok()) << fine.error->description.toStdString();
    // The honest body comes back inflated and identical to the original.
    EXPECT_EQ(fine.bytes, QByteArray::fromStdString(honest));

    // The peak before the /bomb fetches, as a baseline for the growth checked below.
    const long before = peakKilobytes();
    // Both limits, 1 MiB and 64 MiB, are far below the 256 MiB that /bomb inflates to.
    for (const qint64 limit : {qint64(1) << 20, qint64(64) << 20}) {
        SCOPED_TRACE(limit);
        store.write(keys::WebMaxBytes, QString::number(limit));
        const FetchResult r = direct().fetch(server.url(u"/bomb"_s));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->number, WebFetch::TooLarge) << r.error->description.toStdString();
        EXPECT_EQ(r.error->description,
                  u"The server sent more than %1 bytes: the transfer was stopped."_s.arg(limit));
        // Stopped near the limit, not after inflating the whole of it.
        if (limit == qint64(1) << 20) {
            // With a 1 MiB limit the peak may grow by less than 48 MiB, a small share of the 256
            // MiB body.
            EXPECT_LT(peakKilobytes() - before, 48 * 1024);
        }
    }
    // Stopping a transfer early must not make Qt warn.
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(u'\n').toStdString();
}

}  // namespace
