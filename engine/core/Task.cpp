#include "engine/core/Task.h"

#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine {

uint64_t detail::NextEventToken() {
    static std::atomic<uint64_t> next{1};
    return next++;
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
