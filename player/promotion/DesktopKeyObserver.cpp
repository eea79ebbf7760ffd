/*
 * Polls the assigned key each frame and flips the toggle on the frame the key goes down.
 */
#include "player/promotion/DesktopKeyObserver.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace game {

FW_REGISTER_COMPONENT(DesktopKeyObserver, FW_FIELD(_toggle))

void DesktopKeyObserver::SetKeyKode(int key) {
    if (key < 1 || key > 3) return;
    // Relies on consecutive digit key codes: 3 gives Alpha1 + 2, which is Alpha3.
    _key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + key - 1);
}

void DesktopKeyObserver::Update() {
    if (_key == engine::KeyCode::None || !engine::Input::GetKeyDown(_key)) return;
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(!toggle->GetIsOn());
}

}  // namespace game
