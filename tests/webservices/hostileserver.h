#pragma once
// A hostile HTTP server on 127.0.0.1 for the download limits: it answers
// every request in one of a few bad ways, on a thread of its own, until it
// is destroyed. It also keeps what it received, so that a test can tell
// whether a request reached it at all and what it carried.

#include <QByteArray>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace qeltest {

class HostileHttpServer {
public:
    enum class Behaviour {
        EndlessBody,     // 200 without a length, then bytes until the client gives up
        AnnouncedHuge,   // 200 with a Content-Length of 5 GB, then bytes
        Trickle,         // 200, then one byte every half second
        SmallAnswer,     // a short text answer at once
        ErrorPage,       // 503 with an HTML page that says why
    };

    explicit HostileHttpServer(Behaviour behaviour) : m_behaviour(behaviour)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), size) != 0 ||
            ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &size) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~HostileHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }
    HostileHttpServer(const HostileHttpServer &) = delete;
    HostileHttpServer &operator=(const HostileHttpServer &) = delete;

    int port() const { return m_port; }
    QString url(const QString &pathAndQuery = QStringLiteral("/wms")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery);
    }
    int connections() const { return m_connections; }
    // The request heads received so far.
    QByteArray received() const
    {
        const std::lock_guard guard(m_lock);
        return m_received;
    }

private:
    bool waitFor(int fd, short events, int ms) const
    {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, ms) > 0 && (p.revents & events);
    }

    bool sendAll(int fd, const QByteArray &bytes) const
    {
        qsizetype sent = 0;
        while (sent < bytes.size() && !m_stop) {
            if (!waitFor(fd, POLLOUT, 100))
                continue;
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return !m_stop;
    }

    void serve()
    {
        while (!m_stop) {
            if (!waitFor(m_listen, POLLIN, 50))
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client)
    {
        QByteArray head;
        char buffer[4096];
        while (!head.contains("\r\n\r\n") && !m_stop && waitFor(client, POLLIN, 2000)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            head.append(buffer, n);
        }
        {
            const std::lock_guard guard(m_lock);
            m_received += head;
        }
        const QByteArray chunk(64 * 1024, 'x');
        switch (m_behaviour) {
        case Behaviour::EndlessBody:
            if (sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n"))
                while (sendAll(client, chunk)) {
                }
            break;
        case Behaviour::AnnouncedHuge:
            if (sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 5000000000\r\n"
                                "Connection: close\r\n\r\n"))
                while (sendAll(client, chunk)) {
                }
            break;
        case Behaviour::Trickle:
            if (sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n"))
                while (sendAll(client, "x"))
                    for (int i = 0; i < 10 && !m_stop; ++i)
                        QThread::msleep(50);
            break;
        case Behaviour::SmallAnswer:
            sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            break;
        case Behaviour::ErrorPage: {
            const QByteArray page = "<html><head><title>Service Unavailable</title><style>p {}</style></head>"
                                    "<body><h1>Kortserveren</h1>\n<p>er lukket for <b>vedligehold</b> til kl. 14.</p>"
                                    "</body></html>";
            sendAll(client, "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html; charset=utf-8\r\n"
                            "Content-Length: " + QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
            break;
        }
        }
    }

    Behaviour m_behaviour;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_connections = 0;
    mutable std::mutex m_lock;
    QByteArray m_received;
};

}  // namespace qeltest
