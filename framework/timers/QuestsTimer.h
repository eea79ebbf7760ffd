#pragma once
// A countdown in seconds ticked every frame by the update context, with an end event and an optional periodic
// callback; quests, timed mode unlocks and offers count down with it.
//
// The countdown runs from construction until Dispose. It stops at zero and raises onQuestsTimeLeft once; setting
// secondsUntilQuestsUpdateLeft above zero again restarts it (the periodic marks are not re-armed by that; call
// RegisterTimeIntervalCallback again for them). Users that replace a timer dispose the old one first; the
// destructor disposes as well. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace game {

class UpdateContext;

class QuestsTimer {
public:
    /// Raised on the tick that takes the countdown to zero or below.
    engine::Event<> onQuestsTimeLeft;
    /// Seconds left; users read it and may set it to restart the countdown.
    double secondsUntilQuestsUpdateLeft;

    /// Starts counting `secondsUntilQuestsUpdateLeft` down on `updateContext`'s frames, on real time when
    /// `unscaledTime`, else on scaled game time.
    QuestsTimer(UpdateContext& updateContext, int secondsUntilQuestsUpdateLeft, bool unscaledTime);
    ~QuestsTimer();
    QuestsTimer(const QuestsTimer&) = delete;
    QuestsTimer& operator=(const QuestsTimer&) = delete;

    /// Calls `callback` each time the seconds left fall below the next mark, at most once a frame; the first mark
    /// is the whole seconds left now minus `intervalInSeconds`, each later one `intervalInSeconds` lower.
    void RegisterTimeIntervalCallback(int intervalInSeconds, std::function<void()> callback);
    /// Stops the countdown and drops the end event's subscribers and the periodic callback.
    void Dispose();

private:
    void Tick();

    engine::Ref<UpdateContext> _updateContext;
    int _callbackInterval = 0;
    int _nextCallbackTime = 0;
    std::function<void()> _callback;
    bool _unscaledTime;
    engine::EventToken _tick;
    // Ended by Dispose: a raise of onUpdate that already started still holds our handler, which it then skips.
    engine::Lifetime _lifetime;
};

}  // namespace game
