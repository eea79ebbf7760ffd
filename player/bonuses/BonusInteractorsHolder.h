#pragma once
// The holder of the player's bonus effects, a child of the player object. The player registry finds it there and
// the bonuses switch their scene effects through the interactors it names (each may be missing).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class GhostBonusInteractor;
class RocketBonusInteractor;
class SpringBonusInteractor;

class BonusInteractorsHolder : public engine::Component {
    ENGINE_COMPONENT(BonusInteractorsHolder)

public:
    ///@name Interactors (null when unset or destroyed)
    game::SpringBonusInteractor* SpringBonusInteractor() const;
    game::GhostBonusInteractor* GhostBonusInteractor() const;
    game::RocketBonusInteractor* RocketBonusInteractor() const;

private:
    engine::Ref<game::SpringBonusInteractor> _springBonus;
    engine::Ref<game::GhostBonusInteractor> _ghostBonus;
    engine::Ref<game::RocketBonusInteractor> _rocketBonus;
};

}  // namespace game
