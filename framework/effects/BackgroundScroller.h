#pragma once
// An endless strip of background tiles drifting left: each frame every tile moves left by `_scrollSpeed` × the
// game's frame time, and a tile that has gone a whole width past the left jumps two widths to the right, behind
// its partner. Lay out two tiles of equal width side by side.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BackgroundScroller : public engine::Component {
    ENGINE_COMPONENT(BackgroundScroller)
public:
    void Update() override;

private:
    std::vector<engine::Ref<engine::RectTransform>> _backs;  ///< the tiles
    float _scrollSpeed = 0;                                  ///< layout units per second
};

}  // namespace game
