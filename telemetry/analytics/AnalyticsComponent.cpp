/*
 * Hands an event name set in a scene file straight to the static facade.
 */
#include "telemetry/analytics/AnalyticsComponent.h"

#include "telemetry/analytics/Analytics.h"

namespace game {

FW_REGISTER_COMPONENT(AnalyticsComponent, FW_METHOD(Event))

void AnalyticsComponent::Event(const std::string& eventName) {
    Analytics::Event(eventName);
}

}  // namespace game
