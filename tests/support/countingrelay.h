/*
 * Forwards bytes both ways between accepted loopback clients and one server connection opened for
 * each. The constructor binds the listener and starts the thread last, so serve() finds the server
 * address and listening socket ready. From then on serve() alone touches the socket pairs, without
 * a lock, until the destructor has joined it. The test's thread meanwhile reads only the fixed
 * port and the atomic counter.
 */
#pragma once
// A TCP relay on 127.0.0.1 to a server (the test database), on a thread of
// its own until it is destroyed, that counts the connections made through
// it: what a test checks a client's connections by, as the network sees
// them.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace qeltest {

class CountingTcpRelay {
public:
    CountingTcpRelay(const QString &host, int port)
    {
        m_server.sin_family = AF_INET;
        m_server.sin_port = htons(quint16(port));
        if (::inet_pton(AF_INET, host.toLatin1().constData(), &m_server.sin_addr) != 1)
            return;
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        // The port in addr is still 0, so bind picks a free one and getsockname reads back which.
        // On failure no thread starts, and the destructor closes whatever socket was opened.
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), size) != 0 ||
            ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &size) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~CountingTcpRelay()
    {
        // serve() sees the flag within about 50 ms when idle, as its poll times out. The join must
        // come before the closing, since the thread still uses these descriptors and m_pairs.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const auto &[client, server] : m_pairs) {
            ::close(client);
            ::close(server);
        }
        if (m_listen >= 0)
            ::close(m_listen);
    }
    CountingTcpRelay(const CountingTcpRelay &) = delete;
    CountingTcpRelay &operator=(const CountingTcpRelay &) = delete;

    // The port to connect to instead of the server's; 0 when the relay
    // could not listen.
    int port() const { return m_port; }
    // The connections accepted so far.
    int connections() const { return m_connections; }

private:
    static bool sendAll(int fd, const char *bytes, ssize_t size)
    {
        while (size > 0) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed peer into an error instead of a SIGPIPE that would end the test program.
            const ssize_t n = ::send(fd, bytes, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes += n;
            size -= n;
        }
        return true;
    }

    void serve()
    {
        char buffer[64 * 1024];
        while (!m_stop) {
            // Rebuilt each round: the listener at index 0, then pair p at 1 + 2p (client) and 2 +
            // 2p (server).
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const auto &[client, server] : m_pairs) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    // Counted before the server is tried, so a connection the server refuses
                    // counts too.
                    ++m_connections;
                    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    if (server >= 0 &&
                        ::connect(server, reinterpret_cast<const sockaddr *>(&m_server), sizeof m_server) == 0) {
                        m_pairs.emplace_back(client, server);
                    } else {
                        ::close(client);
                        if (server >= 0)
                            ::close(server);
                    }
                }
            }
            // The pairs polled above; one whose side ended is closed whole.
            const std::size_t polled = (fds.size() - 1) / 2;
            std::vector<std::pair<int, int>> kept;
            for (std::size_t p = 0; p < m_pairs.size(); ++p) {
                const auto [client, server] = m_pairs[p];
                bool open = true;
                // A pair accepted in this round has no entry in fds. With two pairs polled, fds
                // holds 5 entries and polled is 2, so a new pair at index 2 is kept unread until
                // the next round.
                if (p < polled) {
                    const short fromClient = fds[1 + 2 * p].revents, fromServer = fds[2 + 2 * p].revents;
                    for (const auto &[from, to, revents] :
                         {std::tuple{client, server, fromClient}, std::tuple{server, client, fromServer}}) {
                        if (!open || !(revents & (POLLIN | POLLHUP | POLLERR)))
                            continue;
                        const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
                        // A recv of 0 (the peer closed) or an error ends the pair, and the other
                        // direction is then skipped.
                        open = n > 0 && sendAll(to, buffer, n);
                    }
                }
                if (open) {
                    kept.emplace_back(client, server);
                } else {
                    ::close(client);
                    ::close(server);
                }
            }
            m_pairs = std::move(kept);
        }
    }

    sockaddr_in m_server{};
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_connections = 0;
    std::vector<std::pair<int, int>> m_pairs;  // client, server
};

}  // namespace qeltest
