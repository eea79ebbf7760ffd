#pragma once
// Turns touch drags on the right of the screen into orbit of the follow rig, so the left stays free for the
// joystick. Fingers that begin over the UI or on the left 40 % are never listened to; a drag that ends makes the
// next listed move be skipped (its delta would jump from the old finger's place). The settings screen sets the
// turning speed through ICameraSensitivity. Buttons reach the rig's target lock through the operations below.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "framework/settings/ICameraSensitivity.h"

namespace engine {
class EventSystem;
class FollowOrbitCamera;
}  // namespace engine

namespace game {

class VyzoController : public engine::Component, public ICameraSensitivity {
    ENGINE_COMPONENT(VyzoController)

public:
    /// Turning speed factor, the settings' slider value.
    float sensitivity = 0.5f;

    ///@name For the settings screen and buttons
    void SetSensitivity(float value) override { sensitivity = value; }
    void SetControlledCamera(engine::FollowOrbitCamera* rig);
    /// Toggles the rig's target lock when the rig allows it.
    void ToggleLockOn();
    void CycleTargets();
    void CycleRight();
    void CycleLeft();

    /// The finger ids listened to, as decimal strings.
    const std::vector<std::string>& ListedTouches() const { return m_AvailableTouchesId; }

    ///@name Lifecycle
    void Start() override;
    void Update() override;

private:
    /// This frame's drag: the negated sum of the listed fingers' moves, or zero.
    engine::Vector2 TouchDelta(const std::vector<engine::Touch>& touches);
    bool IsTouchAvailable(const engine::Touch& touch) const;

    engine::Ref<engine::FollowOrbitCamera> _controlledCamera;
    int32_t m_TouchLimit = 10;
    bool _isDesktop = false;
    engine::Ref<engine::EventSystem> m_EventStytem;
    std::vector<std::string> m_AvailableTouchesId;
    bool _touchEndedInPrevFrame = false;
    float _mobileSensitivity = -0.05f;
    engine::Vector2 _lastMousePosition{0, 0};
};

}  // namespace game
