#pragma once
// A floor button: a runner rolling onto it presses it. The cap turns to the pressed material and sinks, the
// scene's OnPressed runs (what the button does is wired in the level), and after `_pressedTime` the cap rises back
// and turns to the normal material. Runners are ignored from the press until the cap is back (0.4 s plus
// `_pressedTime`).
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class TriggerButton : public engine::Component {
    ENGINE_COMPONENT(TriggerButton)

public:
    /// How far the cap sinks (local units) and how long each way takes (seconds).
    static constexpr float PRESS_DEPTH = 0.125f;
    static constexpr float PRESS_MOVE_TIME = 0.2f;

    engine::SceneEvent<> OnPressed;

    /// Presses the button: pressed look, cap down, OnPressed, wait, cap back up, normal look.
    void Press();
    bool IsPressed() const { return _isPressed; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Release();

    engine::Ref<engine::MeshRenderer> _button;
    engine::Ref<engine::Material> _normalMaterial;
    engine::Ref<engine::Material> _pressedMaterial;
    float _pressedTime = 2;
    bool _isPressed = false;
};

}  // namespace game
