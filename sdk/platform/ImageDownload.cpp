// The web platform stand-in's image download: http and https through libcurl on a worker thread, file:// read
// here; the picture is decoded and shown on the main thread.
#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "sdk/platform/WebPlatform.h"

namespace sdk {
namespace {

// Only a guard against a worker that would otherwise never end.
constexpr long kSafetyTimeoutSeconds = 60;
// The longest a transfer waits in one poll before it looks at the abort flag again, which keeps
// the joins at program end short.
constexpr int kAbortPollMilliseconds = 20;

// What a fetch hands to Show. Bytes may be partly filled when a transfer breaks off, so the error
// has to be looked at first.
struct Fetched {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when the bytes arrived
};

// The download workers and the tasks waiting for them. Workers never hold a task (tasks are the main thread's):
// they post the bytes back under the download's number. At the end of the program they are told to stop and
// joined, so none outlives its caller.
class Downloads {
public:
    // The list is swapped out under the lock and joined outside it. The flag is set before the
    // joins, since a worker in Get leaves its transfer loop only when it sees the flag or the
    // transfer ends.
    ~Downloads() {
        std::vector<Worker> workers;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            workers.swap(workers_);
        }
        for (Worker& worker : workers)
            worker.thread.join();
    }

    /// Runs `work` on a worker and completes the returned task with what `finish` makes of its result, on the
    /// main thread.
    template <class Work, class Finish>
    engine::Task<bool> Start(Work work, Finish finish) {
        // Call this on the main thread only: the number and the pending table are used without the
        // lock, which guards just the worker list. The number is entered before the thread starts,
        // so the posted result can find its entry.
        const uint64_t id = ++lastId_;
        engine::TaskCompletionSource<bool> source;
        pending_.emplace(id, source);
        std::lock_guard lock(mutex_);
        // Finished workers are collected here, at the next start, and not when they end. Each must
        // be joined before it is removed, because destroying or overwriting a std::thread that is
        // still joinable ends the program.
        std::erase_if(workers_, [](Worker& worker) {
            if (!worker.done->load()) return false;
            worker.thread.join();
            return true;
        });
        // Shared between the thread and its list entry, because entries move inside the vector
        // while their threads run.
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([this, id, done, work = std::move(work), finish = std::move(finish)] {
            // Runs off the main thread and gets the stop flag by reference, so long work can watch
            // it. The result is dropped when the program is already stopping.
            Fetched fetched = work(stopping_);
            if (!stopping_.load())
                engine::MainThreadQueue::Post([this, id, finish, fetched = std::move(fetched)] {
                    // This part runs on the main thread. The source is copied out and its entry
                    // erased before finish runs and the task completes, so whatever follows the
                    // completion finds the table already up to date and may start another
                    // download.
                    auto it = pending_.find(id);
                    if (it == pending_.end()) return;
                    const engine::TaskCompletionSource<bool> waiting = it->second;
                    pending_.erase(it);
                    waiting.TrySetResult(finish(fetched));
                });
            // Set as the worker's last step, so the join in a later Start has next to nothing left
            // to wait for.
            done->store(true);
        });
        workers_.push_back(Worker{std::move(thread), std::move(done)});
        return source.GetTask();
    }

private:
    // A running or finished thread together with the flag that tells, without blocking, which of
    // the two it is.
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::unordered_map<uint64_t, engine::TaskCompletionSource<bool>> pending_;  // main thread only
    uint64_t lastId_ = 0;                                                       // main thread only
    std::mutex mutex_;
    std::atomic<bool> stopping_{false};
    std::vector<Worker> workers_;
};

Downloads& AllDownloads() {
    // Created by the first http download and destroyed at program exit, which is when the
    // destructor joins the workers.
    static Downloads downloads;
    return downloads;
}

// The libcurl write callback, called once for each piece of the body as it arrives, so it appends.
// Returning a number other than the bytes offered would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* context) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// Downloads the url on the calling worker. It drives the transfer in small steps through the multi
// interface, so that the abort flag is checked between them, and reports failure through the error
// text.
Fetched Get(const std::string& url, const std::atomic<bool>& abort) {
    static std::once_flag once;
    // Several workers can get here at the same time, and libcurl's global set-up must run once
    // before any handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Fetched fetched;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    // Either handle may have failed alone, so the one that exists is freed.
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        fetched.error = "no HTTP client";
        return fetched;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which does not go with transfers on
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses come from content: the HTTP code speaks http and https only, redirects included.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kSafetyTimeoutSeconds);
    // Requests to this machine go direct even when the environment names a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &fetched.bytes);
    curl_multi_add_handle(multi, easy);

    // Starts at 1 so that an abort before the first step is not mistaken for a finished transfer.
    // The loop ends on abort, on a multi error, or when no transfer is running.
    int running = 1;
    while (!abort.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
        // Returns early when the socket has something to do, so the interval delays only the look
        // at the abort flag and not the data.
        curl_multi_poll(multi, nullptr, 0, kAbortPollMilliseconds, nullptr);
    }
    // Stands for an aborted transfer or a multi error. A completed transfer replaces it below with
    // its own outcome.
    fetched.error = "no answer";
    if (!abort.load() && running == 0) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE || message->easy_handle != easy) continue;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // libcurl counts a 404 with a complete body as a success, so the status is tested
            // separately: 399 and below pass, 400 and above become an error such as "HTTP 404".
            if (message->data.result != CURLE_OK)
                fetched.error = curl_easy_strerror(message->data.result);
            else if (status >= 400)
                fetched.error = "HTTP " + std::to_string(status);
            else
                fetched.error.clear();
        }
    }
    // The easy handle has to leave the multi handle before either is cleaned up.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return fetched;
}

// The file of a file:// address ("file:///a/b%20c.png" is "/a/b c.png"), or nothing when it names another host.
std::optional<std::string> LocalPath(std::string_view rest) {
    // Removes nine of the ten characters, so the slash stays as the start of the path:
    // "localhost/a.png" becomes "/a.png".
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    // What comes before the first slash would be a host, so "server/share/picture.png" is refused,
    // and so is an empty rest.
    if (!rest.starts_with('/')) return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Only a percent sign with two hex digits after it is decoded; "%zz" or a "%2" at the end
        // stays as written. The casts matter because isxdigit is undefined for negative char
        // values.
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(uint8_t(rest[i + 1])) &&
            std::isxdigit(uint8_t(rest[i + 2]))) {
            // For "%20" this reads "20" in base 16, giving 32, a space. The two digits are then
            // skipped, and the loop's own step passes the percent sign.
            path.push_back(char(std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    return path;
}

// Reads the whole file on the calling thread. An empty file is not an error here; it is left to
// the decoding in Show.
Fetched ReadLocal(std::string_view rest) {
    Fetched fetched;
    const std::optional<std::string> path = LocalPath(rest);
    if (!path) {
        fetched.error = "not a file on this machine";
        return fetched;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        fetched.error = "cannot read " + *path;
        return fetched;
    }
    fetched.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return fetched;
}

// Returns false so that a caller can log a failure and give its result in one statement.
bool Fail(const std::string& url, const std::string& reason) {
    engine::Debug::LogError("WebPlatform stand-in: image download failed: " + url + " (" + reason + ")");
    return false;
}

bool Show(const std::string& url, const Fetched& fetched, const engine::Ref<engine::Image>& target) {
    if (!fetched.error.empty()) return Fail(url, fetched.error);
    // The reference is resolved only now, because the image may have been destroyed while the
    // download ran.
    engine::Image* image = target.Get();
    if (!image) return Fail(url, "the image is gone");
    engine::Texture2D* texture = engine::ObjectStore::Create<engine::Texture2D>();
    if (!texture->LoadImage(fetched.bytes)) {
        // No sprite uses the new texture yet, so a failed decode must destroy it here or it would
        // stay behind.
        engine::Object::DestroyImmediate(texture);
        return Fail(url, "not a picture");
    }
    texture->SetName(url);
    // The sprite takes the whole picture, so a 3 by 2 picture gives a rectangle of width 3 and
    // height 2, with its pivot in the middle.
    const engine::Rect rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight()));
    image->SetSprite(engine::Sprite::Create(texture, rect, engine::Vector2(0.5f, 0.5f)));
    return true;
}

}  // namespace

// File addresses and refused ones are settled before this returns, in a task that is already
// complete. Only http and https go to a worker and complete in a later main-thread step.
engine::Task<bool> WebPlatform::DownloadImage(const std::string& url, engine::Image* image) {
    const engine::Ref<engine::Image> target(image);
    if (!image) return engine::Task<bool>::FromResult(Fail(url, "no image to show it in"));
    constexpr std::string_view kFile = "file://";
    if (std::string_view(url).starts_with(kFile))
        return engine::Task<bool>::FromResult(Show(url, ReadLocal(std::string_view(url).substr(kFile.size())), target));
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return engine::Task<bool>::FromResult(Fail(url, "only http, https and file addresses are downloaded"));

    // Both lambdas hold their own copy of the address, since the caller's string may be gone when
    // they run. The worker's part touches only the address and the flag; the image is used in the
    // second part, on the main thread.
    return AllDownloads().Start([url](const std::atomic<bool>& stopping) { return Get(url, stopping); },
                                [url, target](const Fetched& fetched) { return Show(url, fetched, target); });
}

}  // namespace sdk
