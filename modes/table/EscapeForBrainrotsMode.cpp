#include "modes/table/EscapeForBrainrotsMode.h"

#include <memory>

#include "escape/brainrots/BrainrotCollectionService.h"
#include "escape/brainrots/BrainrotConfigService.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

EscapeForBrainrotsMode::EscapeForBrainrotsMode(PlayerBikeStats& playerBikeStats) : _playerBikeStats(playerBikeStats) {}

void EscapeForBrainrotsMode::PrepareEnterMode() {
    ServiceLocator& locator = *ServiceLocator::Current();
    if (ServiceLocator::HasService<BrainrotConfigService>()) locator.Unregister<BrainrotConfigService>();
    locator.Register<BrainrotConfigService>(std::make_unique<BrainrotConfigService>());
    ServiceLocator::GetService<BrainrotConfigService>().Initialize();

    if (ServiceLocator::HasService<BrainrotCollectionService>()) locator.Unregister<BrainrotCollectionService>();
    locator.Register<BrainrotCollectionService>(
        std::make_unique<BrainrotCollectionService>(ServiceLocator::GetService<SaveLoadService>()));
    ServiceLocator::GetService<BrainrotCollectionService>().Initialize();
}

void EscapeForBrainrotsMode::OnEnterMode() {
    _maxSpeedDefault = _playerBikeStats.maxSpeed.BaseValue();
    _playerBikeStats.maxSpeed.ChangeBaseValue(MAX_SPEED_IN_MODE);
    _accelerationDefault = _playerBikeStats.acceleration.BaseValue();
    _playerBikeStats.acceleration.ChangeBaseValue(ACCELERATION_IN_MODE);
    _jumpHeightDefault = _playerBikeStats.jumpHeight.BaseValue();
    _playerBikeStats.jumpHeight.ChangeBaseValue(JUMP_HEIGHT_IN_MODE);
    _playerBikeStats.responsiveness = RESPONSIVENESS_IN_MODE;
    _playerBikeStats.speedPercentageDenominator = SPEED_PERCENTAGE_DENOMINATOR_IN_MODE;
}

void EscapeForBrainrotsMode::OnExitMode() {
    _playerBikeStats.maxSpeed.ChangeBaseValue(_maxSpeedDefault);
    _playerBikeStats.acceleration.ChangeBaseValue(_accelerationDefault);
    _playerBikeStats.jumpHeight.ChangeBaseValue(_jumpHeightDefault);
    _playerBikeStats.responsiveness = 0;
    _playerBikeStats.speedPercentageDenominator = 0;
}

void EscapeForBrainrotsMode::CleanupAfterExitMode() {
    ServiceLocator& locator = *ServiceLocator::Current();
    if (ServiceLocator::HasService<BrainrotConfigService>()) locator.Unregister<BrainrotConfigService>();
    if (ServiceLocator::HasService<BrainrotCollectionService>()) locator.Unregister<BrainrotCollectionService>();
}

}  // namespace game
