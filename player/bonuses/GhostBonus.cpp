/*
 * Passes the ghost bonus's state to the ghost interactor found through the holder. Refreshing the
 * view repeats only the switched-on state, and without a holder or interactor nothing happens.
 */
#include "player/bonuses/GhostBonus.h"

#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/bonuses/GhostBonusInteractor.h"

namespace game {

GhostBonus::GhostBonus(BonusConfig& config, PlayerService* playerService) : Bonus(config, playerService) {}

void GhostBonus::UpdateViewState() {
    if (!Active()) return;
    if (BonusInteractorsHolder* holder = Holder()) SwitchSceneEffect(*holder, true);
}

void GhostBonus::SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) {
    if (GhostBonusInteractor* interactor = holder.GhostBonusInteractor()) interactor->SwitchBonusEffect(active);
}

}  // namespace game
