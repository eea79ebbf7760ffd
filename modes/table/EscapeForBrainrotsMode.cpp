/*
 * Tunes the bike for the mode and manages the lifetime of two services in the ServiceLocator.
 * PrepareEnterMode builds them before the entry, and CleanupAfterExitMode removes them after the
 * exit. The stat changes are separate, made and undone by OnEnterMode and OnExitMode.
 */
#include "modes/table/EscapeForBrainrotsMode.h"

#include <memory>

#include "escape/brainrots/BrainrotCollectionService.h"
#include "escape/brainrots/BrainrotConfigService.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

void EscapeForBrainrotsMode::PrepareEnterMode() {
    ServiceLocator& locator = *ServiceLocator::Current();
    // A re-entry prepares while the services of the previous visit are still registered, so the
    // old one goes first.
    if (ServiceLocator::HasService<BrainrotConfigService>()) locator.Unregister<BrainrotConfigService>();
    locator.Register<BrainrotConfigService>(std::make_unique<BrainrotConfigService>());
    ServiceLocator::GetService<BrainrotConfigService>().Initialize();

    if (ServiceLocator::HasService<BrainrotCollectionService>()) locator.Unregister<BrainrotCollectionService>();
    locator.Register<BrainrotCollectionService>(
        std::make_unique<BrainrotCollectionService>(ServiceLocator::GetService<SaveLoadService>()));
    ServiceLocator::GetService<BrainrotCollectionService>().Initialize();
}

void EscapeForBrainrotsMode::OnEnterMode() {
    TunedBikeMode::OnEnterMode();
    // These two are plain fields without a base value to restore, so OnExitMode resets them to 0
    // itself.
    _playerBikeStats.responsiveness = RESPONSIVENESS_IN_MODE;
    _playerBikeStats.speedPercentageDenominator = SPEED_PERCENTAGE_DENOMINATOR_IN_MODE;
}

void EscapeForBrainrotsMode::OnExitMode() {
    TunedBikeMode::OnExitMode();
    _playerBikeStats.responsiveness = 0;
    _playerBikeStats.speedPercentageDenominator = 0;
}

void EscapeForBrainrotsMode::CleanupAfterExitMode() {
    ServiceLocator& locator = *ServiceLocator::Current();
    // The checks let the clean-up run when a service is not registered.
    if (ServiceLocator::HasService<BrainrotConfigService>()) locator.Unregister<BrainrotConfigService>();
    if (ServiceLocator::HasService<BrainrotCollectionService>()) locator.Unregister<BrainrotCollectionService>();
}

}  // namespace game
