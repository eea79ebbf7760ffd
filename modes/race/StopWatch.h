#pragma once
// The run's stopwatch: while counting it adds each frame's scaled time step (so it slows with the time scale and
// stands still at 0) and raises onTimeChanged. The race starts and stops it at the first and last checkpoints;
// a restored run sets it with Setup, and the party modes start it with ToggleCount.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class StopWatch : public engine::Component {
    ENGINE_COMPONENT(StopWatch)

public:
    /// Raised on every frame while counting, and by Setup.
    engine::Event<> onTimeChanged;

    /// Time counted, seconds of game time.
    float TimeInSeconds() const { return _timeInSeconds; }
    /// TimeInSeconds in whole milliseconds, cut toward zero.
    int TimeInMilliseconds() const { return int(_timeInSeconds * 1000.0f); }
    bool IsCounting() const { return _count; }

    /// Sets the time and whether it counts, then raises onTimeChanged.
    void Setup(int timeInMilliseconds, bool enable);
    /// Starts or stops counting.
    void ToggleCount(bool count) { _count = count; }

    void Update() override;

private:
    bool _count = false;
    float _timeInSeconds = 0;
};

}  // namespace game
