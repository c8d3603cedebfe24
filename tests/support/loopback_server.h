// An HTTP server on 127.0.0.1 with a port of its own, serving from a thread of its own, for
// tests that fetch. Handlers that must keep a client waiting call waitUntilReleased(), which
// the destructor releases so that the server always stops.
#pragma once

#include <QString>

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace pochetto::test {

class LoopbackServer
{
public:
    struct Tls
    {
        QString certificateFile;
        QString keyFile;
    };

    // With `tls`, serves https with that certificate.
    explicit LoopbackServer(const std::optional<Tls>& tls = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Register handlers before start().
    httplib::Server& http() { return *m_server; }
    void start();

    int port() const { return m_port; }
    QString url(const QString& path) const;

    // Blocks the calling handler until the test ends, or `limitSeconds` at most.
    void waitUntilReleased(int limitSeconds = 20);

private:
    std::unique_ptr<httplib::Server> m_server;
    QString m_scheme;
    std::thread m_thread;
    int m_port = -1;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stopping = false;
};

// A port on 127.0.0.1 where nothing listens.
int closedLoopbackPort();

}  // namespace pochetto::test
