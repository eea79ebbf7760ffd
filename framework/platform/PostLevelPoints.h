#pragma once
// A budget of points that a TapCounter spends one tap at a time. Nothing reads what is left.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class PostLevelPoints : public engine::Component {
    ENGINE_COMPONENT(PostLevelPoints)
public:
    /// Points left to spend.
    int Points = 10;
};

}  // namespace game
