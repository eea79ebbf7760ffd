#pragma once
// Square cells that follow the container's width: with a fixed column count the grid's cells become as wide as
// the columns can be (padding and spacing taken off), and as tall. Checked every frame; only a width change acts.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FlexibleCellSize : public engine::Component {
    ENGINE_COMPONENT(FlexibleCellSize)
public:
    void Update() override;

private:
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    engine::Ref<engine::RectTransform> _container;
    float _lastWidth = 0;
};

}  // namespace game
