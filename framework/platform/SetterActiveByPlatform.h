#pragma once
// Hides its object on the listed portals of the web build (the phone build reports None). Decides once, on its
// first frame, and never shows an object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

class SetterActiveByPlatform : public engine::Component {
    ENGINE_COMPONENT(SetterActiveByPlatform)
protected:
    void Start() override;

private:
    std::vector<sdk::WebPlatformType> _disactivatePlatforms;
};

}  // namespace game
