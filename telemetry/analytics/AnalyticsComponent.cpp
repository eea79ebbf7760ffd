#include "telemetry/analytics/AnalyticsComponent.h"

#include "telemetry/analytics/Analytics.h"

namespace game {

void AnalyticsComponent::Event(const std::string& eventName) {
    Analytics::Event(eventName);
}

}  // namespace game
