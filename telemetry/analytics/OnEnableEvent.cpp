#include "telemetry/analytics/OnEnableEvent.h"

#include "telemetry/analytics/Analytics.h"

namespace game {

void OnEnableEvent::OnEnable() {
    Analytics::Event(_event);
}

}  // namespace game
