#pragma once
// Flips a toggle, with notification, when its digit key is pressed: the keyboard's way to switch a bonus cell.
// The cell gives it the key that matches the number it shows.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

class DesktopKeyObserver : public engine::Component {
    ENGINE_COMPONENT(DesktopKeyObserver)

public:
    /// Sets the top-row digit key `key` for 1 to 3; other values are ignored.
    void SetKeyKode(int key);
    engine::KeyCode Key() const { return _key; }

    void Update() override;

private:
    engine::Ref<engine::Toggle> _toggle;
    engine::KeyCode _key = engine::KeyCode::None;  ///< None: no key
};

}  // namespace game
