#pragma once
// A keyboard shortcut for an on-screen control: while its object is active, each press of the key submits the
// control as Return would. It hides its own object on its first frame; whoever shows the object again arms it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

namespace game {

class PCButton : public engine::Component {
    ENGINE_COMPONENT(PCButton)
protected:
    void Start() override;
    void Update() override;

private:
    engine::KeyCode _keyCode = engine::KeyCode::None;
    engine::Ref<engine::Selectable> _button;
};

}  // namespace game
