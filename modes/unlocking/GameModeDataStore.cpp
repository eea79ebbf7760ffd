/*
 * Decides which paid modes are open by combining three sources: the catalogue's configs, the
 * store's purchases and the saved countdowns kept by the unlocker. Initialize has to run first,
 * because it fetches the services, builds the unlocker and fills the countdown lengths that
 * everything else relies on. Start-up and a late arrival of the remote values follow the same
 * path: settle the lengths, start the timers, then unlock whatever has already run out. A
 * completion reported by the unlocker is recorded first and only then passed on to outside
 * listeners.
 */
#include "modes/unlocking/GameModeDataStore.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "modes/unlocking/GameModeConfig.h"
#include "modes/unlocking/GameModeConfigsCatalog.h"
#include "modes/unlocking/TimeBasedGameModeUnlocker.h"
#include "monetization/iap/IIAPService.h"

namespace game {

GameModeDataStore::GameModeDataStore(SaveLoadService& saveLoad, UpdateContext& updateContext)
    : _saveLoad(saveLoad), _updateContext(&updateContext) {}

// The handlers added with _lifetime capture this, so the lifetime ends while the members they use
// still exist.
GameModeDataStore::~GameModeDataStore() {
    _lifetime.End();
}

void GameModeDataStore::Initialize() {
    _iapService = &ServiceLocator::GetService<IIAPService>();
    _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    LoadCatalogue();

    std::vector<std::string> unboughtProducts;
    for (const GameModeConfig* config : _gameModeConfigs) {
        if (!config->isPaid) continue;
        // A config with 3600 counts an hour; one with 0 or less gets 86400. Bought modes get a
        // length too, but are left out of the list that asks for new records.
        _secondsToUnlockPerMode[config->productId] =
            config->defaultUnlockSeconds > 0 ? config->defaultUnlockSeconds : _defaultSecondsToUnlock;
        if (!ModeIsBought(config->gameMode)) unboughtProducts.push_back(config->productId);
    }
    UpdateContext* context = _updateContext.Get();
    if (!context) throw engine::InvalidOperationError("GameModeDataStore: the update context is gone.");
    _modeUnlocker = std::make_unique<TimeBasedGameModeUnlocker>(_saveLoad, unboughtProducts, *context);
    // Subscribed before any timer starts, so that no completion is missed.
    _modeUnlocker->onTimeisUp.Add(_lifetime, [this](const std::string& productId) { OnTimeIsUp(productId); });

    // Lengths already known remotely go in before the first start. Otherwise the countdowns run on
    // the built-in lengths until Loaded is raised.
    if (_remoteConfig->IsLoaded()) {
        ApplyRemoteSeconds();
        _modeUnlocker->StartTimers(_secondsToUnlockPerMode);
    } else {
        _modeUnlocker->StartTimers(_secondsToUnlockPerMode);
        _remoteConfig->Loaded.Add(_lifetime, [this] { OnRemoteConfigLoaded(); });
    }
    // Before onInitialized, so that listeners find countdowns that ended while the app was closed
    // already unlocked.
    UnlockExpiredModes();
    onInitialized.Invoke();
}

void GameModeDataStore::LoadCatalogue() {
    _gameModeConfigs.clear();
    const GameModeConfigsCatalog* catalogue =
        engine::Resources::Load<GameModeConfigsCatalog>(GameModeConfigsCatalog::RESOURCE_PATH);
    if (!catalogue) {
        engine::Debug::LogError(std::string("GameModeDataStore: no mode catalogue at Resources/") +
                                GameModeConfigsCatalog::RESOURCE_PATH + "; every mode counts as free.");
        return;
    }
    // An entry whose asset could not be read was reported by the loader.
    for (const GameModeConfig* config : catalogue->configs)
        if (config) _gameModeConfigs.push_back(config);
}

// The record is unlocked before the event goes out, so a listener asking ModeIsUnlocked sees the
// new state. A mode bought meanwhile keeps its record as it is, but the event is still raised.
void GameModeDataStore::OnTimeIsUp(const std::string& productId) {
    const GameModeConfig* config = FindByProduct(productId);
    if (config && !ModeIsBought(config->gameMode)) _modeUnlocker->UnlockMode(productId);
    onModeUnlockTimeIsUp.Invoke(productId);
}

void GameModeDataStore::OnRemoteConfigLoaded() {
    ApplyRemoteSeconds();
    _modeUnlocker->StartTimers(_secondsToUnlockPerMode);
    UnlockExpiredModes();
}

// An absent, zero or negative remote value leaves the length set by Initialize in place.
void GameModeDataStore::ApplyRemoteSeconds() {
    for (const GameModeConfig* config : _gameModeConfigs) {
        if (!config->isPaid) continue;
        const int seconds = _remoteConfig->GetInt(SECONDS_TO_UNLOCK_KEY_PREFIX + config->productId);
        if (seconds > 0) _secondsToUnlockPerMode[config->productId] = seconds;
    }
}

void GameModeDataStore::UnlockExpiredModes() {
    for (const GameModeConfig* config : _gameModeConfigs) {
        // A bought mode may have no countdown and would then read 0 seconds below, so it must be
        // skipped before that test. ModeIsUnlocked also covers the subscription, which therefore
        // leaves the records untouched.
        if (!config->isPaid || ModeIsBought(config->gameMode) || ModeIsUnlocked(config->gameMode)) continue;
        if (GetSecondsToUnlock(config->gameMode) <= 0) _modeUnlocker->UnlockMode(config->productId);
    }
}

const GameModeConfig* GameModeDataStore::GetMode(GameModeType mode) const {
    for (const GameModeConfig* config : _gameModeConfigs)
        if (config->gameMode == mode) return config;
    return nullptr;
}

const GameModeConfig* GameModeDataStore::FindByProduct(const std::string& productId) const {
    for (const GameModeConfig* config : _gameModeConfigs)
        if (config->productId == productId) return config;
    return nullptr;
}

std::vector<const GameModeConfig*> GameModeDataStore::GetAllPaidModes() const {
    std::vector<const GameModeConfig*> paid;
    for (const GameModeConfig* config : _gameModeConfigs)
        if (config->isPaid) paid.push_back(config);
    return paid;
}

bool GameModeDataStore::ModeIsBought(GameModeType mode) {
    const GameModeConfig* config = GetMode(mode);
    return config && config->isPaid && _iapService && _iapService->ProductIsBought(config->productId);
}

bool GameModeDataStore::ModeIsUnlocked(GameModeType mode) {
    const GameModeConfig* config = GetMode(mode);
    // The menu asks about its free modes too; a mode the catalogue does not list is one of them.
    if (!config || !config->isPaid) return true;
    if (_iapService && _iapService->ProductIsBought(VIP_PRODUCT_ID)) return true;
    return _modeUnlocker && _modeUnlocker->ModeIsUnlock(config->productId);
}

// 0 does not tell a finished countdown from one that never ran or a mode without a config.
int GameModeDataStore::GetSecondsToUnlock(GameModeType mode) const {
    const GameModeConfig* config = GetMode(mode);
    return config && _modeUnlocker ? _modeUnlocker->GetRemainingSeconds(config->productId) : 0;
}

// Only starts the purchase; no state changes here. Owning the subscription does not block it,
// since ModeIsBought looks at the mode's own product alone.
void GameModeDataStore::PurchaseMode(GameModeType mode) {
    const GameModeConfig* config = GetMode(mode);
    if (!config || !_iapService || ModeIsBought(mode)) return;
    _iapService->StartPurchase(config->productId);
}

}  // namespace game
