#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the connectivity probe: each path answers with a chosen status
// (after an optional real-time delay) or hangs, keeping the connection open without a word. It listens on an
// ephemeral port on its own thread and stops by itself when destroyed or when its lifetime is over, so a test
// never leaves it running and never reaches outside the machine.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sdk {

class LocalHttpServer {
public:
    /// Starts listening; throws a runtime error when no socket can be opened.
    explicit LocalHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(60));
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// The port it listens on.
    int Port() const { return port_; }
    /// "http://127.0.0.1:<port>" followed by `path` ("/a").
    std::string Url(std::string_view path) const;

    ///@name Behaviour per path (unknown paths answer 404); any thread
    /// Answers requests for `path` with `status`, `delay` of real time after the request arrived.
    void Answer(const std::string& path, int status, std::chrono::milliseconds delay = {});
    /// Keeps requests for `path` open without answering.
    void Hang(const std::string& path);

    ///@name What it saw; any thread
    /// Requests in arrival order, as "HEAD /a".
    std::vector<std::string> Requests() const;
    /// Connections held open by Hang right now.
    int HangingCount() const { return hanging_.load(); }

private:
    struct Behaviour {
        int status = 404;
        std::chrono::milliseconds delay{};
        bool hang = false;
    };
    struct Client;

    void Run(std::chrono::steady_clock::time_point deadline);
    Behaviour BehaviourFor(const std::string& path) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> hanging_{0};
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Behaviour> behaviours_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace sdk
