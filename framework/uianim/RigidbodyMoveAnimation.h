#pragma once
// MoveAnimation for moving platforms: the trips go through the physics body found on the object (kinematic moves,
// advancing on physics steps), in world space. The offset is taken along the parent's axes, so a platform inside a
// turned group moves along the group's directions.
#include "engine/physics/Rigidbody.h"
#include "framework/uianim/MoveAnimation.h"

namespace game {

class RigidbodyMoveAnimation : public MoveAnimation {
    ENGINE_COMPONENT(RigidbodyMoveAnimation)
public:
    void Start() override;

protected:
    void CaptureEnds() override;
    engine::Tween MoveTo(engine::Vector3 position, float duration) override;
    void SnapTo(engine::Vector3 position) override;
    engine::UpdateType GetUpdateType() const override { return engine::UpdateType::Fixed; }

private:
    RuntimeOnly<engine::Ref<engine::Rigidbody>> _rigidbody;
};

}  // namespace game
