/*
 * Start hides the object when the current portal is in _disactivatePlatforms; an empty list leaves
 * it as it was.
 */
#include "framework/platform/SetterActiveByPlatform.h"

#include <algorithm>

namespace game {

FW_REGISTER_COMPONENT(SetterActiveByPlatform, FW_FIELD(_disactivatePlatforms))

void SetterActiveByPlatform::Start() {
    if (std::ranges::find(_disactivatePlatforms, sdk::WebPlatform::GetPlatformType()) != _disactivatePlatforms.end())
        GetGameObject()->SetActive(false);
}

}  // namespace game
