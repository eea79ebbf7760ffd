#pragma once
// What every bonus shows and sells: its icon, its tag and the store product that grants it (read by the store
// offers). Loaded from "Bonuses/... Bonus Config"; the ghost bonus uses this plain form.
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "player/bonuses/BonusTag.h"

namespace game {

class BonusConfig : public engine::ScriptableObject {
    ENGINE_ASSET(BonusConfig)

public:
    /// The bonus's icon.
    engine::Ref<engine::Sprite> sprite;
    BonusTag bonusTag = BonusTag::Spring;
    /// Store product id of the bonus.
    std::string ProductId;
};

}  // namespace game
