#pragma once
// Keeps pace with a target along the track: every frame it takes the target's depth (z) and keeps its own x and y.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class CameraFollowTarget : public engine::Component {
    ENGINE_COMPONENT(CameraFollowTarget)

public:
    void Update() override;

private:
    engine::Ref<engine::Transform> _playerTarget;
};

}  // namespace game
