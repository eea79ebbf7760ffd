#pragma once
// Turns a completed store purchase into what the player gets. The store facade calls GiveValue once for every
// completed purchase, restored ones included, and raises its own purchase event afterwards; nothing else calls it.
//
// The fixed products (bonuses, skips, ad removal, the packs, the world pass) are granted by the table below, step by
// step in its order; a non-consumable in it leaves the integer 1 under its product id, written straight to the
// preferences store (the save counter does not move) so that the store can answer for it before it is ready. Any
// other id goes to the handlers registered for it: the in-app skins and the paid modes, set up by Initialize from
// the skin catalogues and mode configurations as they are then. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/startup/IGameService.h"
#include "player/bonuses/BonusTag.h"
#include "skins/store/SkinType.h"

namespace game {

class BonusService;
class GameModeDataStore;
class IAdManager;
class ModePurchaseHandler;
class PurchaseEventManager;
class SkinManager;
class SkinPurchaseHandler;
class SkipStoreService;

/// One step of a fixed product's grant.
struct PurchaseGrantStep {
    enum class Kind {
        Bonus,           ///< `bonus` gets `amount` seconds
        Skips,           ///< `amount` free skips
        DisableAds,      ///< interstitials and the banner off for the run
        FreeSkin,        ///< `skinId` of `skinType` owned at no price
        PackUnlockSkin,  ///< `skinId` of `skinType` owned when it is sold as part of a pack
        SelectSkin,      ///< `skinId` selected in the `skinType` store
        WorldPass,       ///< every world opened on the live world selector, if there is one
        Flag,            ///< 1 stored under the product id
    };
    Kind kind = Kind::Flag;
    BonusTag bonus = BonusTag::Spring;
    int amount = 0;
    SkinType skinType = SkinType::Bike;
    std::string_view skinId;
};

/// The grant of one fixed product.
struct PurchaseGrant {
    std::string_view productId;
    std::vector<PurchaseGrantStep> steps;
};

class PurchaseProcessingService : public IGameService {
public:
    /// Seconds of every timed bonus the store sells: a day.
    static constexpr int BONUS_SECONDS = 86400;

    /// Keeps the services it is built with.
    PurchaseProcessingService(BonusService& bonusService, SkipStoreService& skipService, IAdManager& adManager,
                              SkinManager& skinService, GameModeDataStore& gameModeDataStore);
    ~PurchaseProcessingService() override;

    /// Registers the in-app skins and the paid modes for dispatch, then reports ready. The skin stores and the
    /// mode configurations must be loaded by then.
    void Initialize() override;

    /// Grants one completed purchase. Repeating it (a restore) repeats every step. A skin the table names that its
    /// catalogue lacks is logged as an error and that step skipped; the rest of the grant goes on.
    void GiveValue(const std::string& productId);

    /// The fixed products, each with its steps in grant order.
    static const std::vector<PurchaseGrant>& GrantTable();

private:
    void Apply(const PurchaseGrantStep& step, const std::string& productId);

    BonusService& _bonusService;
    SkipStoreService& _skipService;
    IAdManager& _adManager;
    SkinManager& _skinService;
    GameModeDataStore& _gameModeDataStore;
    std::unique_ptr<PurchaseEventManager> _purchaseEventManager;
    // Kept here only so that their registrations stay live; nothing calls them directly.
    std::unique_ptr<SkinPurchaseHandler> _skinPurchaseHandler;
    std::unique_ptr<ModePurchaseHandler> _modePurchaseHandler;
};

}  // namespace game
