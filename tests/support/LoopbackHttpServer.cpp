/*
 * Answers HTTP requests on the local machine from routes that a test sets. A Worker on its own
 * thread owns the server, the sockets, the partial requests and the held answers, and no other
 * thread touches these. Routes and the request log are shared with the caller under m_mutex, and
 * m_requested wakes a waiting test after each logged request. Calls into the worker block until it
 * has run them, so they must come from another thread.
 */
#include "LoopbackHttpServer.h"

#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <vector>

class LoopbackHttpServer::Worker : public QObject {
public:
    Worker(LoopbackHttpServer& owner, std::optional<QSslConfiguration> tls)
        : m_owner(owner), m_tls(std::move(tls)) {}

    quint16 listen(quint16 preferredPort) {
        if (m_tls) {
            auto* server = new QSslServer(this);
            server->setSslConfiguration(*m_tls);
            m_server = server;
        } else {
            m_server = new QTcpServer(this);
        }
        // If the preferred port is taken, port 0 lets the system choose a free one, so the caller
        // must ask for the real port.
        if (!m_server->listen(QHostAddress::LocalHost, preferredPort))
            m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        });
        return m_server->serverPort();
    }

    void releaseHeld() {
        // The list is emptied before the first answer goes out, and a QPointer is null once its
        // socket has been destroyed.
        for (const auto& [socket, route] : std::exchange(m_held, {}))
            if (socket)
                answer(socket, route);
    }

private:
    void readRequest(QTcpSocket* socket) {
        // A request can arrive in pieces, so bytes are gathered for each socket until the blank
        // line that ends the headers.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // The request line has been copied out by now, as remove destroys the array that buffer
        // refers to.
        m_buffers.remove(socket);
        // For "GET /a HTTP/1.1" this is "/a". value gives an empty path instead of failing when
        // the line has no second part.
        const QByteArray path = requestLine.value(1);
        Route route;
        {
            // The route is copied under the lock, so setRoute can replace it while this answer is
            // still being sent or held.
            std::lock_guard lock(m_owner.m_mutex);
            m_owner.m_log.push_back(QString::fromLatin1(path));
            const auto found = m_owner.m_routes.find(path);
            route = found != m_owner.m_routes.end() ? found->second : Route::answer(404, "not found");
        }
        m_owner.m_requested.notify_all();
        // The request is logged, but the client gets no bytes and the connection stays open.
        if (route.neverAnswer)
            return;
        if (route.hold) {
            m_held.emplace_back(socket, route);
            return;
        }
        answer(socket, route);
    }

    static void answer(QTcpSocket* socket, const Route& route) {
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
        reply += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : route.headers)
            reply += name + ": " + value + "\r\n";
        reply += "\r\n" + route.body;
        socket->write(reply);
        // Closes only after the bytes written above have been sent.
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    LoopbackHttpServer& m_owner;
    const std::optional<QSslConfiguration> m_tls;
    QTcpServer* m_server{nullptr};
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::vector<std::pair<QPointer<QTcpSocket>, Route>> m_held;
};

LoopbackHttpServer::LoopbackHttpServer(std::optional<QSslConfiguration> tls, quint16 preferredPort)
    : m_tls(tls.has_value()), m_worker(new Worker(*this, std::move(tls))) {
    m_thread.setObjectName("LoopbackHttpServer");
    // Qt moves only objects without a parent, so the worker has none and is deleted by hand in the
    // destructor.
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // Listening on the worker's thread makes the server and its sockets belong to it. Blocking
    // ensures that m_port is set before the constructor returns.
    QMetaObject::invokeMethod(
        m_worker, [this, preferredPort] { m_port = m_worker->listen(preferredPort); },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The worker dies on its own thread, together with its server. This has to come before quit,
    // since the blocking call needs a running event loop.
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl LoopbackHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

void LoopbackHttpServer::setRoute(const QByteArray& path, Route route) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(route);
}

void LoopbackHttpServer::releaseHeld() {
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->releaseHeld(); }, Qt::BlockingQueuedConnection);
}

QStringList LoopbackHttpServer::requestLog() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

// Paths are compared whole, so "/a" and "/a?x=1" are counted apart.
int LoopbackHttpServer::requestCount(const QByteArray& path) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_log.count(QString::fromLatin1(path)));
}

// Counts from the server's start, not from this call: with two requests already logged, a count of
// 2 returns true at once and 3 waits for one more. Returns false when the time runs out first.
bool LoopbackHttpServer::waitForRequests(const QByteArray& path, int count, double seconds) const {
    std::unique_lock lock(m_mutex);
    return m_requested.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&] { return m_log.count(QString::fromLatin1(path)) >= count; });
}
