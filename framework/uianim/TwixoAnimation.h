#pragma once
// A single pop for scene controls: OnePulse scales the object up to a factor and back in a fifth of a second.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class TwixoAnimation : public engine::Component {
    ENGINE_COMPONENT(TwixoAnimation)
public:
    /// Uniform scale to `endValue` in 0.1 s, then back to 1 in 0.1 s; dies with the object.
    void OnePulse(float endValue);
};

}  // namespace game
