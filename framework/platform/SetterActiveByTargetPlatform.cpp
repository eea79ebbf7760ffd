/*
 * Start first sets the object active or not by the flag of the running player, then looks that
 * player up in _disactivePlatforms. The list comes second and can only hide, so it overrides the
 * flag.
 */
#include "framework/platform/SetterActiveByTargetPlatform.h"

#include <algorithm>

namespace game {

FW_REGISTER_COMPONENT(SetterActiveByTargetPlatform, FW_FIELD(_disactivePlatforms), FW_FIELD(_activeOnWebGL),
                      FW_FIELD(_activeOnAndroid))

void SetterActiveByTargetPlatform::Start() {
    const sdk::RuntimePlatform platform = sdk::WebPlatform::GetRuntimePlatform();
    GetGameObject()->SetActive(platform == sdk::RuntimePlatform::WebGLPlayer ? _activeOnWebGL : _activeOnAndroid);
    if (std::ranges::find(_disactivePlatforms, platform) != _disactivePlatforms.end())
        GetGameObject()->SetActive(false);
}

}  // namespace game
