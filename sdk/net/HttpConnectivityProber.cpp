#include "sdk/net/HttpConnectivityProber.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"

namespace sdk {

namespace {

// Only a guard against a worker that would otherwise never end; the engine's timer decides the probe.
constexpr long kSafetyTimeoutSeconds = 60;
// How often a waiting worker looks at its abort flag.
constexpr int kAbortPollMilliseconds = 20;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One HEAD request, run on a worker; gives up when `abort` is raised.
HeadResponse Perform(const std::string& url, const std::atomic<bool>& abort) {
    HeadResponse response;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        return response;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // The addresses come from a settings file: a probe speaks HTTP(S) and nothing else (no file://, no ftp://).
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kSafetyTimeoutSeconds);
    // A proxy of the environment must not stand between us and a server on this machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_multi_add_handle(multi, easy);

    int running = 1;
    while (!abort.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
        curl_multi_poll(multi, nullptr, 0, kAbortPollMilliseconds, nullptr);
    }
    if (!abort.load() && running == 0) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE || message->easy_handle != easy) continue;
            if (message->data.result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                response = HeadResponse{status > 0, status};
            }
        }
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return response;
}

}  // namespace

HttpConnectivityProber::HttpConnectivityProber() {
    InitCurlOnce();
}

HttpConnectivityProber::~HttpConnectivityProber() {
    for (Worker& worker : workers_)
        worker.abort->store(true);
    for (Worker& worker : workers_)
        if (worker.thread.joinable()) worker.thread.join();
    // Still-pending tasks are cancelled as their sources go with the inbox.
}

engine::Task<HeadResponse> HttpConnectivityProber::Head(const std::string& url, double timeoutSeconds) {
    engine::Application& app = engine::Application::Require();
    ReapFinishedWorkers();

    const uint64_t id = ++lastId_;
    engine::TaskCompletionSource<HeadResponse> source;
    inbox_->pending.emplace(id, source);

    Worker worker{{}, std::make_shared<std::atomic<bool>>(false), std::make_shared<std::atomic<bool>>(false)};
    const std::weak_ptr<Inbox> inbox = inbox_;
    app.AddTimer(
        app.GetClock().Now() + timeoutSeconds,
        [inbox, id, abort = worker.abort] {
            abort->store(true);
            Deliver(inbox, id, HeadResponse{});
        },
        // The application shuts down first: the task is cancelled now, while the main-thread queue still runs.
        [inbox, id, abort = worker.abort] {
            abort->store(true);
            Cancel(inbox, id);
        });

    ++activeWorkers_;
    worker.thread = std::thread([this, inbox, id, url, abort = worker.abort, done = worker.done] {
        const HeadResponse response = Perform(url, *abort);
        if (!abort->load()) engine::MainThreadQueue::Post([inbox, id, response] { Deliver(inbox, id, response); });
        done->store(true);
        --activeWorkers_;
    });
    workers_.push_back(std::move(worker));
    return source.GetTask();
}

void HttpConnectivityProber::Deliver(const std::weak_ptr<Inbox>& inbox, uint64_t id, HeadResponse response) {
    const std::shared_ptr<Inbox> alive = inbox.lock();
    if (!alive) return;
    auto it = alive->pending.find(id);
    if (it == alive->pending.end()) return;  // the other of answer and time-out came first
    const engine::TaskCompletionSource<HeadResponse> source = it->second;
    alive->pending.erase(it);
    source.TrySetResult(response);
}

void HttpConnectivityProber::Cancel(const std::weak_ptr<Inbox>& inbox, uint64_t id) {
    const std::shared_ptr<Inbox> alive = inbox.lock();
    if (!alive) return;
    auto it = alive->pending.find(id);
    if (it == alive->pending.end()) return;
    const engine::TaskCompletionSource<HeadResponse> source = it->second;
    alive->pending.erase(it);
    source.TrySetCanceled();
}

void HttpConnectivityProber::ReapFinishedWorkers() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.done->load()) return false;
        worker.thread.join();
        return true;
    });
}

}  // namespace sdk
