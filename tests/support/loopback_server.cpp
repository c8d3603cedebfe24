#include "support/loopback_server.h"

#include <QFile>
#include <QTcpServer>

#include <chrono>

namespace pochetto::test {

LoopbackServer::LoopbackServer(const std::optional<Tls>& tls)
{
    if (tls) {
        // The certificate and key paths are passed in the file system's encoding.
        m_server = std::make_unique<httplib::SSLServer>(QFile::encodeName(tls->certificateFile).constData(),
                                                        QFile::encodeName(tls->keyFile).constData());
        m_scheme = QStringLiteral("https");
    } else {
        m_server = std::make_unique<httplib::Server>();
        m_scheme = QStringLiteral("http");
    }
    if (!m_server->is_valid()) {
        qFatal("cannot set up the loopback server");
    }
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // The waiting handlers are woken before stop and join, so join does not wait on a handler
    // blocked for up to its full limit.
    m_released.notify_all();
    m_server->stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void LoopbackServer::start()
{
    // A port of zero or below means the bind failed.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        qFatal("cannot bind a loopback port");
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Polls every millisecond for up to 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            qFatal("the loopback server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QString LoopbackServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_port).arg(path);
}

void LoopbackServer::waitUntilReleased(int limitSeconds)
{
    std::unique_lock lock(m_mutex);
    // Returns once m_stopping is set or the time is up; the predicate also covers spurious
    // wake-ups.
    m_released.wait_for(lock, std::chrono::seconds(limitSeconds), [this] { return m_stopping; });
}

int closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // A port that was free a moment ago, chosen by the system.
    return probe.serverPort();  // closed again when `probe` goes
}

}  // namespace pochetto::test
