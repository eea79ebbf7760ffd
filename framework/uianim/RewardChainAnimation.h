#pragma once
// Plays the claim of one tile of a row of reward tiles: its claim button shrinks away, a check mark pops in, the
// next tile takes the current look and drops its lock, then the claimed tile falls off the screen while the tiles
// after it slide left into the gap. A horizontal layout group places the tiles; it is switched off while tiles
// move and on again once the last tile has arrived.
//
// Every tile's claim button plays the animation of the current tile (`currentRewardIndex`); granting the reward is
// left to the other listeners of those buttons. The index lives only as long as the component.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "framework/uianim/RewardInChainView.h"

namespace game {

class RewardChainAnimation : public engine::Component {
    ENGINE_COMPONENT(RewardChainAnimation)
public:
    void Start() override;
    /// Animates the claim of the current tile and moves the index on; nothing once every tile is claimed.
    void AnimateRewardChain();

    std::vector<engine::Ref<RewardInChainView>> rewardItems;  ///< left to right
    float shrinkDuration = 0.2f;
    float checkMarkScaleDuration = 0.2f;
    float colorChangeDuration = 0.4f;
    float moveDownDuration = 0.5f;
    float moveLeftDuration = 0.5f;
    float lockMoveDownDuration = 0.5f;
    int currentRewardIndex = 0;  ///< the tile to claim next
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;

private:
    engine::Color _currentRewardImageColor;
    engine::Color _currentRewardOutlineColor;
};

}  // namespace game
