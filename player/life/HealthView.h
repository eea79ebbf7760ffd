#pragma once
// The life icons of the HUD: one "HealthPoint" image per life of the maximum under the layout parent, full for
// the lives left and empty for the rest. The icons are made on the first frame and made again whenever the
// maximum changes (a late remote maximum).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "player/life/Health.h"

namespace game {

class HealthView : public engine::Component {
    ENGINE_COMPONENT(HealthView)

public:
    /// Name of each icon's object.
    static constexpr const char* ICON_NAME = "HealthPoint";

    /// Shows the lives: icon i full when i is below the current lives, else empty.
    void UpdateView();

    ///@name Lifecycle
    /// Follows the lives, makes the icons and shows them.
    void Start() override;

private:
    void BuildIcons();

    engine::Ref<Health> _health;
    engine::Ref<engine::Transform> _hpLayout;
    engine::Ref<engine::Sprite> _fullSprite;
    engine::Ref<engine::Sprite> _emptySprite;
    std::vector<engine::Ref<engine::Image>> _hp;
};

}  // namespace game
