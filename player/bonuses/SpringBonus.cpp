/*
 * Gives the player higher jumps by putting a modifier on the shared bike stats, and passes the
 * matching view switch to the bike's interactor when there is one.
 */
#include "player/bonuses/SpringBonus.h"

#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/bonuses/SpingBonusConfig.h"
#include "player/bonuses/SpringBonusInteractor.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

SpringBonus::SpringBonus(SpingBonusConfig& config, PlayerService* playerService, PlayerBikeStats& bikeStats)
    : Bonus(config, playerService), _springConfig(config), _bikeStats(bikeStats) {}

// Shows the effect again for whichever holder is present now; an inactive bonus changes nothing
// here.
void SpringBonus::UpdateViewState() {
    if (!Active()) return;
    if (BonusInteractorsHolder* holder = Holder()) SwitchSceneEffect(*holder, true);
}

void SpringBonus::SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) {
    if (SpringBonusInteractor* interactor = holder.SpringBonusInteractor()) interactor->SwitchBonusEffect(active);
}

void SpringBonus::ApplyStats(bool active, bool) {
    // Switching off writes a factor of 1 under the same key.
    _bikeStats.jumpHeight.SetModifier(MODIFIER_KEY, active ? _springConfig.jumpHeightMultiplier : 1.0f);
}

}  // namespace game
