/*
 * Registers with the tick manager while enabled and, on the late ticks its countdown lets through,
 * turns the object relative to the main camera. The camera's transform is looked up in Awake and
 * again on a turning tick whenever the reference is empty.
 */
#include "framework/ui/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ticking/TickManager.h"

namespace game {

FW_REGISTER_COMPONENT(LookAtCamera, FW_FIELD(_lockX), FW_FIELD(_updateEveryFrames))

namespace {

engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetTransform() : nullptr;
}

}  // namespace

void LookAtCamera::Awake() {
    _transform = GetTransform();
    _cameraTransform = MainCameraTransform();
}

void LookAtCamera::OnEnable() {
    _framesUntilUpdate = 0;
    TickManager& tickManager = ServiceLocator::GetService<TickManager>();
    tickManager.RegisterLate(this);
    _tickManager = &tickManager;
}

void LookAtCamera::OnDisable() {
    // Uses the manager remembered in OnEnable, since the locator may hold a different one by now.
    if (TickManager* tickManager = _tickManager.Get()) tickManager->UnregisterLate(this);
    _tickManager.Reset();
}

void LookAtCamera::LateTick(float /*deltaTime*/) {
    if (_framesUntilUpdate > 0) {
        --_framesUntilUpdate;
        return;
    }
    // With 4 the counter is set to 3 and the next three ticks only count down, so turns fall on
    // ticks 1, 5 and 9. It is set before the camera check, so a tick without a camera uses up its
    // turn too.
    _framesUntilUpdate = _updateEveryFrames < 2 ? 0 : _updateEveryFrames - 1;

    if (!_cameraTransform) _cameraTransform = MainCameraTransform();
    engine::Transform* camera = _cameraTransform.Get();
    engine::Transform* self = _transform.Get();
    if (!camera || !self) return;

    self->LookAt(camera->GetPosition());
    const engine::Vector3 euler = self->GetEulerAngles();
    // LookAt points the front at the camera; adding 180 to the yaw points the back there instead.
    // The half turn also reverses the sense of the pitch, hence the minus: a camera above gives a
    // pitch of -30, which becomes 30 so that the front tilts down and away.
    self->SetEulerAngles(engine::Vector3(_lockX ? 0.0f : -euler.x, euler.y + 180.0f, euler.z));
}

}  // namespace game
