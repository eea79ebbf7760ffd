#pragma once
// Shows or hides its object by the player the build runs in: active as _activeOnWebGL in the web build and as
// _activeOnAndroid in the phone builds, then hidden anyway when that player is listed. Decides on its first
// frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

class SetterActiveByTargetPlatform : public engine::Component {
    ENGINE_COMPONENT(SetterActiveByTargetPlatform)
protected:
    void Start() override;

private:
    std::vector<sdk::RuntimePlatform> _disactivePlatforms;
    bool _activeOnWebGL = false;
    bool _activeOnAndroid = false;
};

}  // namespace game
