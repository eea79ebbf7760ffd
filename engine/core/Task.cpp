#include "engine/core/Task.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine {

uint64_t detail::NextEventToken() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void detail::CheckMainThread(const char* what) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    // Waiters would run on the wrong thread's view of the queue order; the completion must be posted instead.
    if (!MainThreadQueue::IsMainThread()) {
        std::fprintf(stderr, "%s off the main thread: post its completion to the main-thread queue.\n", what);
        std::abort();
    }
#else
    (void)what;
#endif
}

Task<void> Delay(double milliseconds) {
    TaskCompletionSource<void> source;
    Application& app = Application::Require();
    app.AddTimer(
        app.GetClock().Now() + milliseconds / 1000.0, [source] { source.TrySetResult(std::monostate{}); },
        [source] { source.TrySetCanceled(); });
    return source.GetTask();
}

}  // namespace engine
