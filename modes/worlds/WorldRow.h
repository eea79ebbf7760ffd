#pragma once
// One row of the world list: the world's name and a button that reads and looks like the world's status and
// travels only to a world the player may go to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/worlds/WorldButtonStatus.h"

namespace game {

class WorldRow : public engine::Component {
    ENGINE_COMPONENT(WorldRow)

public:
    /// "World 3" and the like.
    void SetWorld(int world);
    /// Text by status name, colour from the status colours (the last one when they run short), clickable for
    /// Teleport only.
    void SetStatus(WorldButtonStatus status);
    engine::Button* Button() const { return _button.Get(); }

private:
    engine::Ref<engine::Text> _world;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<engine::Image> _buttonImage;
    engine::Ref<engine::Button> _button;
    std::vector<engine::Color> _statusColors;
};

}  // namespace game
