#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QTcpServer;

// A small HTTP/1.1 server on 127.0.0.1 for tests and tools, answering from a table of routes on a thread of
// its own, so it serves while the test thread waits. Each connection carries one request and is closed after
// the answer.
class LoopbackHttpServer {
public:
    struct Route {
        int status{200};
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool hold{false};        // answer only once releaseHeld() is called
        bool neverAnswer{false}; // keep the connection open and silent

        static Route answer(int status, QByteArray body) {
            return {status, std::move(body), {}, false, false};
        }
        static Route held(QByteArray body) { return {200, std::move(body), {}, true, false}; }
        static Route silent() { return {200, {}, {}, false, true}; }
        static Route redirect(QByteArray location) {
            return {302, {}, {{"Location", std::move(location)}}, false, false};
        }
    };

    // With a TLS configuration the server speaks HTTPS. It listens on `preferredPort` when that is free,
    // else on any free port.
    explicit LoopbackHttpServer(std::optional<QSslConfiguration> tls = std::nullopt,
                                quint16 preferredPort = 0);
    ~LoopbackHttpServer();

    // "http://127.0.0.1:<port>/", or https with TLS.
    QUrl baseUrl() const;

    // `path` is the request path as sent, percent-encoding included. Unknown paths get 404.
    void setRoute(const QByteArray& path, Route route);
    void releaseHeld();

    // Paths of every request so far, in arrival order.
    QStringList requestLog() const;
    int requestCount(const QByteArray& path) const;
    // Waits until `path` has been requested `count` times; false after `seconds` without it.
    bool waitForRequests(const QByteArray& path, int count, double seconds = 10) const;

private:
    class Worker;

    QThread m_thread;
    const bool m_tls;
    Worker* m_worker;
    quint16 m_port{0};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requested;
    std::map<QByteArray, Route> m_routes;
    QStringList m_log;

    friend class Worker;
};
