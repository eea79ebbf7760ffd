#include "framework/timers/QuestsTimer.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/startup/UpdateContext.h"

namespace game {

QuestsTimer::QuestsTimer(UpdateContext& updateContext, int seconds, bool unscaledTime)
    : secondsUntilQuestsUpdateLeft(seconds), _updateContext(&updateContext), _unscaledTime(unscaledTime) {
    _tick = updateContext.onUpdate.Add([this, ticking = _ticking] {
        if (*ticking) Tick();
    });
}

QuestsTimer::~QuestsTimer() {
    Dispose();
}

void QuestsTimer::RegisterTimeIntervalCallback(int intervalInSeconds, std::function<void()> callback) {
    _callbackInterval = intervalInSeconds;
    _callback = std::move(callback);
    _nextCallbackTime = int(std::trunc(secondsUntilQuestsUpdateLeft)) - intervalInSeconds;
}

void QuestsTimer::Dispose() {
    *_ticking = false;
    // Without an application the context is gone (and the object store may be, at exit).
    if (_tick && engine::Application::Current())
        if (UpdateContext* context = _updateContext.Get()) context->onUpdate.Remove(_tick);
    _tick = {};
    onQuestsTimeLeft.Clear();
    _callback = nullptr;
}

void QuestsTimer::Tick() {
    if (secondsUntilQuestsUpdateLeft <= 0) return;
    secondsUntilQuestsUpdateLeft -= _unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();

    if (_callbackInterval > 0 && secondsUntilQuestsUpdateLeft < _nextCallbackTime) {
        _nextCallbackTime -= _callbackInterval;
        // Copies: the callback may dispose of the timer, or destroy it.
        if (const std::function<void()> callback = _callback) {
            const std::shared_ptr<bool> ticking = _ticking;
            callback();
            if (!*ticking) return;
        }
    }
    if (secondsUntilQuestsUpdateLeft <= 0) onQuestsTimeLeft.Invoke();
}

}  // namespace game
