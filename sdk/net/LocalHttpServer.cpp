/*
 * Serves canned HTTP answers on a loopback port from one background thread. The constructor binds
 * and listens before it starts the thread, so the port is known and connections can queue as soon
 * as it returns. Answer and Hang store a behaviour per path, which Run looks up once a request's
 * header is complete, so a path must be set up before it is requested. The mutex guards the
 * behaviours and the request log; the client list belongs to the thread alone.
 */
#include "sdk/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace sdk {

namespace {

// Bounds one wait in poll, and so roughly how late a stop or a due answer is noticed.
constexpr int kPollMilliseconds = 10;

std::string ReasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

// One connection. It gathers bytes until the header is complete, then either hangs or gets an
// answer time; an fd of -1 marks it closed and ready to be erased.
struct LocalHttpServer::Client {
    int fd = -1;
    std::string received;
    bool hanging = false;
    std::optional<std::chrono::steady_clock::time_point> answerAt;
    int status = 0;
};

LocalHttpServer::LocalHttpServer(std::chrono::milliseconds lifetime) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error(std::string("LocalHttpServer: socket: ") + std::strerror(errno));
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // ephemeral
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The text is taken before close, which may change errno. The listener is closed here
        // because a throwing constructor never reaches the destructor.
        const std::string error = std::strerror(errno);
        ::close(listener_);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1: " + error);
    }
    // getsockname has replaced the zero port with the one the system picked, in network byte
    // order.
    port_ = ntohs(address.sin_port);
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    thread_ = std::thread([this, deadline] { Run(deadline); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // The thread still polls and accepts on the listener, so it must end before the descriptor is
    // closed.
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::Answer(const std::string& path, int status, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    behaviours_[path] = Behaviour{status, delay, false};
}

void LocalHttpServer::Hang(const std::string& path) {
    std::lock_guard lock(mutex_);
    behaviours_[path] = Behaviour{0, {}, true};
}

std::vector<std::string> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Returns a copy, so the caller needs no lock to use it; a path nobody set gets the default
// Behaviour.
LocalHttpServer::Behaviour LocalHttpServer::BehaviourFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = behaviours_.find(path);
    return it == behaviours_.end() ? Behaviour{} : it->second;
}

void LocalHttpServer::Run(std::chrono::steady_clock::time_point deadline) {
    std::vector<Client> clients;
    // The fd check makes a second call harmless, so a hanging client is taken off the count just
    // once.
    auto close = [this](Client& client) {
        if (client.fd < 0) return;
        ::close(client.fd);
        client.fd = -1;
        if (client.hanging) --hanging_;
    };

    while (!stop_.load() && std::chrono::steady_clock::now() < deadline) {
        // Entry 0 is the listener and client i sits at i + 1, which holds until clients are erased
        // at the end of the round.
        std::vector<pollfd> polled{{listener_, POLLIN, 0}};
        for (const Client& client : clients)
            polled.push_back({client.fd, POLLIN, 0});
        ::poll(polled.data(), polled.size(), kPollMilliseconds);

        if (polled[0].revents & POLLIN)
            while (true) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                Client client;
                client.fd = fd;
                clients.push_back(std::move(client));
            }

        const auto now = std::chrono::steady_clock::now();
        // Clients accepted just now have no poll entry and wait for the next round: with two
        // polled clients and a third accepted, i stops at 1.
        for (size_t i = 0; i + 1 < polled.size() && i < clients.size(); ++i) {
            Client& client = clients[i];
            if (polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[2048];
                // Hanging clients are read too, since this is how their hang-up is noticed and the
                // hanging count falls.
                const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    close(client);
                    continue;
                }
                if (client.hanging || client.answerAt) continue;  // what follows the request is not read
                client.received.append(buffer, size_t(got));
            }
            // A header may come in pieces, so nothing is parsed until its closing blank line is
            // in.
            if (client.hanging || client.answerAt || client.received.find("\r\n\r\n") == std::string::npos) continue;

            // "HEAD /a HTTP/1.1"
            const std::string line = client.received.substr(0, client.received.find("\r\n"));
            // For the line above, space is 4 and pathEnd is 7, so the path is the 2 characters
            // from 5: "/a".
            const size_t space = line.find(' ');
            const std::string method = line.substr(0, space);
            const size_t pathEnd = line.find(' ', space + 1);
            const std::string path = line.substr(space + 1, pathEnd - space - 1);
            {
                // The lock ends with this block because BehaviourFor takes the same mutex.
                std::lock_guard lock(mutex_);
                requests_.push_back(method + " " + path);
            }
            const Behaviour behaviour = BehaviourFor(path);
            if (behaviour.hang) {
                client.hanging = true;
                ++hanging_;
            } else {
                client.answerAt = now + behaviour.delay;
                client.status = behaviour.status;
            }
        }

        // Runs after the reading pass, so a request without delay is answered in the same round:
        // its time equals now.
        for (Client& client : clients) {
            if (client.fd < 0 || !client.answerAt || *client.answerAt > now) continue;
            // MSG_NOSIGNAL keeps a peer that has already gone from raising SIGPIPE, which by
            // default would end the process.
            const std::string response = "HTTP/1.1 " + std::to_string(client.status) + " " + ReasonFor(client.status) +
                                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(client.fd, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
        std::erase_if(clients, [](const Client& client) { return client.fd < 0; });
    }
    // Whether stopped or past the deadline, the thread hangs up on everyone left, which brings the
    // hanging count back to zero.
    for (Client& client : clients)
        close(client);
}

}  // namespace sdk
