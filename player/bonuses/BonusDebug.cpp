/*
 * Passes the developer buttons on to the bonus and skip services and prints the spring's remaining
 * seconds. Each call looks its service up first and does nothing when it is not registered.
 */
#include "player/bonuses/BonusDebug.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/SkipStoreService.h"
#include "player/bonuses/BonusService.h"

namespace game {

FW_REGISTER_COMPONENT(BonusDebug, FW_FIELD(timeLeft), FW_METHOD(AddCoilBonus), FW_METHOD(AddGhostBonus),
                      FW_METHOD(AddRocketBonus), FW_METHOD(SetActiveBonus), FW_METHOD(AddSkip))

namespace {

void Grant(BonusTag tag, int seconds) {
    if (ServiceLocator::HasService<BonusService>()) ServiceLocator::GetService<BonusService>().AddBonus(tag, seconds);
}

}  // namespace

void BonusDebug::Start() {
    // The pointer is fetched once. If the service has not made its bonuses by now, it stays null
    // and Update never writes the text.
    if (ServiceLocator::HasService<BonusService>())
        _bonus = ServiceLocator::GetService<BonusService>().GetBonus(BonusTag::Spring);
}

void BonusDebug::Update() {
    if (!_bonus || !timeLeft) return;
    // Rounding up keeps a started second visible: 0.2 s left shows 1, and 0 appears only when
    // nothing is left.
    timeLeft->SetText(std::to_string(static_cast<int>(std::ceil(_bonus->LeftTimeInSeconds()))));
}

void BonusDebug::AddCoilBonus(int seconds) {
    Grant(BonusTag::Spring, seconds);
}

void BonusDebug::AddGhostBonus(int seconds) {
    Grant(BonusTag::Ghost, seconds);
}

void BonusDebug::AddRocketBonus(int seconds) {
    Grant(BonusTag::Rocket, seconds);
}

void BonusDebug::SetActiveBonus(bool active) {
    if (ServiceLocator::HasService<BonusService>())
        ServiceLocator::GetService<BonusService>().SetActiveBonus(BonusTag::Spring, active);
}

void BonusDebug::AddSkip(int count) {
    if (ServiceLocator::HasService<SkipStoreService>()) ServiceLocator::GetService<SkipStoreService>().AddSkips(count);
}

}  // namespace game
