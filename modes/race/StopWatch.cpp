/*
 * Sums frame time in float seconds while _count is set, and stores the new time before raising
 * onTimeChanged, so listeners read the current value.
 */
#include "modes/race/StopWatch.h"

#include "engine/core/Time.h"

namespace game {

FW_REGISTER_COMPONENT(StopWatch, FW_FIELD(_count), FW_METHOD(ToggleCount))

void StopWatch::Setup(int timeInMilliseconds, bool enable) {
    _timeInSeconds = float(timeInMilliseconds) / 1000.0f;
    _count = enable;
    onTimeChanged.Invoke();
}

void StopWatch::Update() {
    if (!_count) return;
    _timeInSeconds += engine::Time::deltaTime();
    onTimeChanged.Invoke();
}

}  // namespace game
