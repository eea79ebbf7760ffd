#pragma once
// Lets an animation drive a scroll view: after each frame's updates the scroll view on this object takes
// `normalized` as its vertical position (1 is the top), so animating that one field scrolls the view.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class ScrollRectAnimProxy : public engine::Component {
    ENGINE_COMPONENT(ScrollRectAnimProxy)
public:
    void Awake() override;
    void LateUpdate() override;

    float normalized = 1;  ///< written by an animation
    engine::Ref<engine::ScrollRect> sr;
};

}  // namespace game
