#pragma once
// Turns its object so that its back faces the main camera, every few frames: a label on the object's front then
// reads the right way round. With _lockX it only turns about the vertical axis (and keeps the roll).
//
// Ticks as a late receiver of the TickManager while enabled; the first late tick after being enabled turns it,
// then every _updateEveryFrames-th one (every frame below 2).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/ticking/ILateTickable.h"

namespace game {

class TickManager;

class LookAtCamera : public engine::Component, public ILateTickable {
    ENGINE_COMPONENT(LookAtCamera)
public:
    ///@name Settings
    void SetLockX(bool lockX) { _lockX = lockX; }
    void SetUpdateEveryFrames(int frames) { _updateEveryFrames = frames; }

    /// Turns the object on the frames of its cadence.
    void LateTick(float deltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _lockX = false;
    int _updateEveryFrames = 4;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Transform> _transform;
    int _framesUntilUpdate = 0;
    engine::Ref<TickManager> _tickManager;  // the one it registered with
};

}  // namespace game
