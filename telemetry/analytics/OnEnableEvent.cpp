/*
 * Passes the name set in the scene to the facade on enable.
 */
#include "telemetry/analytics/OnEnableEvent.h"

#include "telemetry/analytics/Analytics.h"

namespace game {

FW_REGISTER_COMPONENT(OnEnableEvent, FW_FIELD(_event))

void OnEnableEvent::OnEnable() {
    Analytics::Event(_event);
}

}  // namespace game
