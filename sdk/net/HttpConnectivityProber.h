#pragma once
// Real HEAD requests with libcurl, each on its own worker thread. The worker posts the response back through the
// engine's main-thread queue; the time-out is an engine timer, so the engine's clock decides it, never curl's
// (curl only has a long safety limit). When the time-out fires first, the worker is told to abort and its late
// answer is dropped. Destroying the prober aborts and joins every worker, so nothing outlives it; an application
// that shuts down first cancels the tasks still pending.
//
// Redirects are not followed: a 3xx answer is an answer below 400.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sdk/net/IConnectivityProber.h"

namespace sdk {

class HttpConnectivityProber : public IConnectivityProber {
public:
    HttpConnectivityProber();
    ~HttpConnectivityProber() override;
    HttpConnectivityProber(const HttpConnectivityProber&) = delete;
    HttpConnectivityProber& operator=(const HttpConnectivityProber&) = delete;

    /// Starts the request on a worker; needs a running application (its clock and queue). Main thread only.
    engine::Task<HeadResponse> Head(const std::string& url, double timeoutSeconds) override;

    ///@name State
    /// Requests started since the prober was made. Main thread only.
    uint64_t StartedCount() const { return lastId_; }
    /// Requests whose task has not completed yet. Main thread only.
    size_t PendingCount() const { return inbox_->pending.size(); }
    /// Workers still talking to the network (an aborted one until it has hung up). Any thread.
    int ActiveWorkers() const { return activeWorkers_.load(); }

private:
    // The tasks waiting for an answer, by request id; main thread only. Workers and timers reach it weakly.
    struct Inbox {
        std::unordered_map<uint64_t, engine::TaskCompletionSource<HeadResponse>> pending;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> abort;
        std::shared_ptr<std::atomic<bool>> done;
    };

    static void Deliver(const std::weak_ptr<Inbox>& inbox, uint64_t id, HeadResponse response);
    static void Cancel(const std::weak_ptr<Inbox>& inbox, uint64_t id);
    void ReapFinishedWorkers();

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::vector<Worker> workers_;
    std::atomic<int> activeWorkers_{0};  // workers are joined before the prober goes, so they may point at it
    uint64_t lastId_ = 0;
};

}  // namespace sdk
