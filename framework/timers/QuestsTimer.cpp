/*
 * Each raise of the context's onUpdate runs Tick, which takes the frame's time off the countdown,
 * then serves the periodic callback and finally the end event. Either handler may dispose of the
 * timer or destroy it, so Tick reads no member after the callback until a copied lifetime shows
 * the timer is still alive, and raising the end event is its last step.
 */
#include "framework/timers/QuestsTimer.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/startup/UpdateContext.h"

namespace game {

QuestsTimer::QuestsTimer(UpdateContext& updateContext, int seconds, bool unscaledTime)
    : secondsUntilQuestsUpdateLeft(seconds), _updateContext(&updateContext), _unscaledTime(unscaledTime) {
    _tick = updateContext.onUpdate.Add(_lifetime, [this] { Tick(); });
}

QuestsTimer::~QuestsTimer() {
    Dispose();
}

void QuestsTimer::RegisterTimeIntervalCallback(int intervalInSeconds, std::function<void()> callback) {
    _callbackInterval = intervalInSeconds;
    _callback = std::move(callback);
    // Truncation drops the fraction: with 9.7 s left and an interval of 3, the first mark is 9 - 3
    // = 6.
    _nextCallbackTime = int(std::trunc(secondsUntilQuestsUpdateLeft)) - intervalInSeconds;
}

void QuestsTimer::Dispose() {
    _lifetime.End();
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
        // The mark moves one interval per frame, so after a long frame that crosses several marks
        // the following frames catch up one call at a time.
        _nextCallbackTime -= _callbackInterval;
        // Copies: the callback may dispose of the timer, or destroy it.
        if (const std::function<void()> callback = _callback) {
            const engine::OwnerRef alive = _lifetime;
            callback();
            if (!alive.IsAlive()) return;
        }
    }
    if (secondsUntilQuestsUpdateLeft <= 0) onQuestsTimeLeft.Invoke();
}

}  // namespace game
