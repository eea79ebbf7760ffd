/*
 * Each frame, Update adds up the moves of the listed fingers, scales the sum and orbits the
 * controlled rig by it. A finger is listed when its touch begins in the allowed area and is
 * dropped when it ends, so the list and the skip flag carry state from one frame to the next. The
 * button operations go straight to the rig and do nothing while none is set.
 */
#include "player/camera/VyzoController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/FollowOrbitCamera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace game {

FW_REGISTER_COMPONENT(VyzoController, FW_FIELD(sensitivity), FW_FIELD(_controlledCamera), FW_FIELD(m_TouchLimit),
                      FW_FIELD(_mobileSensitivity), FW_METHOD(ToggleLockOn), FW_METHOD(CycleTargets),
                      FW_METHOD(CycleRight), FW_METHOD(CycleLeft))

namespace {

/// Touches must begin right of this fraction of the screen's width.
constexpr float kTouchAreaStart = 0.4f;

}  // namespace

void VyzoController::SetControlledCamera(engine::FollowOrbitCamera* rig) {
    _controlledCamera = rig;
}

void VyzoController::ToggleLockOn() {
    engine::FollowOrbitCamera* rig = _controlledCamera.Get();
    if (rig && rig->AllowsTargetLock()) rig->ToggleTargetLock();
}

void VyzoController::CycleTargets() {
    if (engine::FollowOrbitCamera* rig = _controlledCamera.Get()) rig->CycleTargets();
}

void VyzoController::CycleRight() {
    if (engine::FollowOrbitCamera* rig = _controlledCamera.Get()) rig->CycleRight();
}

void VyzoController::CycleLeft() {
    if (engine::FollowOrbitCamera* rig = _controlledCamera.Get()) rig->CycleLeft();
}

void VyzoController::Start() {
    // The mouse path is off on every device.
    _isDesktop = false;
    // Looked up once; TouchDelta lists no new finger without it.
    m_EventStytem = engine::EventSystem::current();
}

void VyzoController::Update() {
    engine::FollowOrbitCamera* rig = _controlledCamera.Get();
    // Without a rig the touches are not read either, so none is listed or dropped.
    if (!rig) return;
    const float dt = engine::Time::deltaTime();
    if (_isDesktop) {
        // Off on every device (nothing sets it): the mouse's movement while the right button is held.
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const engine::Vector2 moved(mouse.x - _lastMousePosition.x, mouse.y - _lastMousePosition.y);
        _lastMousePosition = engine::Vector2(mouse.x, mouse.y);
        if (engine::Input::GetMouseButton(1)) rig->Orbit(moved.x * sensitivity, moved.y * sensitivity, dt);
        return;
    }
    const engine::Vector2 delta = TouchDelta(engine::Input::touches());
    rig->Orbit(delta.x * _mobileSensitivity * sensitivity, delta.y * _mobileSensitivity * sensitivity, dt);
}

bool VyzoController::IsTouchAvailable(const engine::Touch& touch) const {
    return std::find(m_AvailableTouchesId.begin(), m_AvailableTouchesId.end(), std::to_string(touch.fingerId)) !=
           m_AvailableTouchesId.end();
}

// The sum is negated and _mobileSensitivity is negative by default, so the signs cancel: 100
// pixels to the right give -100 * -0.05 * 0.5 = 2.5.
engine::Vector2 VyzoController::TouchDelta(const std::vector<engine::Touch>& touches) {
    engine::Vector2 result(0, 0);
    const engine::EventSystem* events = m_EventStytem.Get();
    for (const engine::Touch& touch : touches) {
        // The place, the UI and the limit are checked only as a touch begins; a listed finger may
        // later cross to the left or over a button and still turn the camera.
        if (touch.phase == engine::TouchPhase::Began && events &&
            touch.position.x > kTouchAreaStart * float(engine::Screen::width()) &&
            !events->IsPointerOverGameObject(touch.fingerId) && int(m_AvailableTouchesId.size()) < m_TouchLimit)
            m_AvailableTouchesId.push_back(std::to_string(touch.fingerId));
        // With no finger listed, an ending touch must not arm the skip below.
        if (m_AvailableTouchesId.empty()) continue;
        const bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        if (touch.phase == engine::TouchPhase::Moved && IsTouchAvailable(touch)) {
            // The flag waits, over several frames if need be, until a listed finger moves; that
            // one move is dropped and clears it.
            if (_touchEndedInPrevFrame)
                _touchEndedInPrevFrame = false;
            else
                result = result - touch.deltaPosition;
        } else if (ended) {
            const std::string id = std::to_string(touch.fingerId);
            m_AvailableTouchesId.erase(std::remove(m_AvailableTouchesId.begin(), m_AvailableTouchesId.end(), id),
                                       m_AvailableTouchesId.end());
            _touchEndedInPrevFrame = true;
            // Also discards the moves already summed this frame.
            return engine::Vector2(0, 0);
        }
    }
    return result;
}

}  // namespace game
