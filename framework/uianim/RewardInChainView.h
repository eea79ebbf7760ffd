#pragma once
// One reward tile of a reward chain: what RewardChainAnimation recolours, shrinks, unlocks and slides when the tile
// is claimed or becomes the one to claim. The tile's contents (icon, amount) are the chain owner's business.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RewardInChainView : public engine::Component {
    ENGINE_COMPONENT(RewardInChainView)
public:
    engine::Ref<engine::RectTransform> rectTransform;    ///< the tile
    std::vector<engine::Ref<engine::Image>> images;      ///< recoloured when the tile becomes current
    std::vector<engine::Ref<engine::Outline>> outlines;  ///< recoloured when the tile becomes current
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::RectTransform> checkMark;  ///< grows in once claimed
    engine::Ref<engine::RectTransform> lockImage;  ///< over a tile that is not yet current
};

}  // namespace game
