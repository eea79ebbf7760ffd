#pragma once
// Nudges its object per build on its first frame: adds the web or the Android offset to its local position
// (iOS takes the Android one).
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"

namespace game {

class PositionOffsetByTargetPlatform : public engine::Component {
    ENGINE_COMPONENT(PositionOffsetByTargetPlatform)
protected:
    void Start() override;

private:
    engine::Vector3 _webGLLocalPositionOffset{0, -0.106f, 0.044f};
    engine::Vector3 _androidLocalPositionOffset{0, 0, 0};
};

}  // namespace game
