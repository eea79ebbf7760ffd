#pragma once
// Which modes are paid and whether they can be played: bought, opened by the "vip_club" subscription, or opened
// for free once the mode's countdown has run out.
//
// Answers from the catalogue at GameModeConfigsCatalog::RESOURCE_PATH and the countdowns of its
// TimeBasedGameModeUnlocker. The countdown lengths come from each config (a day by default), replaced by the
// remote "seconds_to_unlock_" + product id when that is above 0; the countdowns are rebuilt when the remote values
// arrive. Before Initialize no mode is bought and only modes without a paid config are open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "modes/switching/GameModeType.h"

namespace game {

class GameModeConfig;
class IIAPService;
class IRemoteConfig;
class SaveLoadService;
class TimeBasedGameModeUnlocker;
class UpdateContext;

class GameModeDataStore : public IGameService {
public:
    /// The subscription product that opens every paid mode.
    static constexpr const char* VIP_PRODUCT_ID = "vip_club";
    /// Prefix of the remote countdown length of a product.
    static constexpr const char* SECONDS_TO_UNLOCK_KEY_PREFIX = "seconds_to_unlock_";
    /// Countdown length of a config that sets none.
    static constexpr int DEFAULT_SECONDS_TO_UNLOCK = 86400;

    /// Raised with the product id whose countdown has completed (after its record was saved unlocked).
    engine::Event<const std::string&> onModeUnlockTimeIsUp;

    /// Keeps the services it is built with.
    GameModeDataStore(SaveLoadService& saveLoad, UpdateContext& updateContext);
    ~GameModeDataStore() override;
    /// Loads the catalogue, starts the countdowns of the unbought paid modes and reports ready at once. Needs the
    /// store (IIAPService) and the remote configuration registered.
    void Initialize() override;

    ///@name The catalogue
    /// The first config of `mode`, or null.
    const GameModeConfig* GetMode(GameModeType mode) const;
    /// The paid configs, in catalogue order.
    std::vector<const GameModeConfig*> GetAllPaidModes() const;

    ///@name Unlock state (virtual so that the mode switch and the menu can be tested over chosen states)
    /// True when the mode is paid and its product is bought.
    virtual bool ModeIsBought(GameModeType mode);
    /// True when the mode may be played: not paid (or not in the catalogue), "vip_club" owned, or its countdown
    /// completed. A bought mode that was never counted down answers false here: ask ModeIsBought as well.
    virtual bool ModeIsUnlocked(GameModeType mode);
    /// Whole seconds left on the mode's running countdown; 0 when none runs.
    int GetSecondsToUnlock(GameModeType mode) const;
    /// Starts the store's purchase of the mode's product, unless it is bought already.
    void PurchaseMode(GameModeType mode);

    /// The countdowns (null before Initialize).
    TimeBasedGameModeUnlocker* GetUnlocker() const { return _modeUnlocker.get(); }

private:
    void LoadCatalogue();
    void OnTimeIsUp(const std::string& productId);
    void OnRemoteConfigLoaded();
    void ApplyRemoteSeconds();
    void UnlockExpiredModes();
    const GameModeConfig* FindByProduct(const std::string& productId) const;

    IIAPService* _iapService = nullptr;
    IRemoteConfig* _remoteConfig = nullptr;
    // Assets loaded by path stay loaded for the run.
    std::vector<const GameModeConfig*> _gameModeConfigs;
    SaveLoadService& _saveLoad;
    engine::Ref<UpdateContext> _updateContext;
    std::unique_ptr<TimeBasedGameModeUnlocker> _modeUnlocker;
    std::map<std::string, int> _secondsToUnlockPerMode;
    int _defaultSecondsToUnlock = DEFAULT_SECONDS_TO_UNLOCK;
    engine::Lifetime _lifetime;
};

}  // namespace game
