#pragma once
// Fades a canvas group on request, for scene controls ("Fade" wired to a button or a toggle).
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class GroupAlphaAnimation : public engine::Component {
    ENGINE_COMPONENT(GroupAlphaAnimation)
public:
    /// Fades the group's alpha to `amount` (clamped to 0..1) over `_duration`; the fade dies with the group.
    void Fade(float amount);

private:
    engine::Ref<engine::CanvasGroup> _group;
    float _duration = 0;
};

}  // namespace game
