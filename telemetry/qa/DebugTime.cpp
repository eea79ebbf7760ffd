/*
 * Hands the given scale to the engine clock as it is, without limiting its range.
 */
#include "telemetry/qa/DebugTime.h"

#include "engine/core/Time.h"

namespace game {

FW_REGISTER_COMPONENT(DebugTime, FW_METHOD(SetTimeScale))

void DebugTime::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

}  // namespace game
