/*
 * Awake compares two flags, so an object with _activeOnDesktop false shows where IsDesktop is
 * false.
 */
#include "framework/platform/SetterActiveByDevice.h"

#include "sdk/platform/WebPlatform.h"

namespace game {

FW_REGISTER_COMPONENT(SetterActiveByDevice, FW_FIELD(_activeOnDesktop))

void SetterActiveByDevice::Awake() {
    GetGameObject()->SetActive(sdk::WebPlatform::IsDesktop() == _activeOnDesktop);
}

}  // namespace game
