#pragma once
// A button entry that grants 100 seconds of a bonus.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "player/bonuses/BonusTag.h"

namespace game {

class DebugBonuses : public engine::Component {
    ENGINE_COMPONENT(DebugBonuses)

public:
    static constexpr int Seconds = 100;
    void AddBonus(BonusTag bonusTag);
};

}  // namespace game
