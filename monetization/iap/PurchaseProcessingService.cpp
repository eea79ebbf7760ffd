/*
 * Grants purchases from a static table of products, each a list of small typed steps. GiveValue
 * looks the id up there first and has Apply carry out the steps one after another; an id without a
 * row goes to the purchase event manager instead. That manager and the two handler objects
 * registered with it exist only after Initialize, while the table rows need nothing but the
 * services passed to the constructor.
 */
#include "monetization/iap/PurchaseProcessingService.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "modes/levels/SkipStoreService.h"
#include "modes/worlds/WorldSelector.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/iap/ModePurchaseHandler.h"
#include "monetization/iap/PurchaseEventManager.h"
#include "monetization/iap/SkinPurchaseHandler.h"
#include "player/bonuses/BonusService.h"
#include "skins/store/SkinManager.h"

namespace game {

namespace {

using Kind = PurchaseGrantStep::Kind;

// The defaults fill fields that a kind does not use. `skinType` is the exception to leaving them
// unread: Apply looks up a skin store for every step, so it must hold a valid type even in a bonus
// or skip step.
PurchaseGrantStep Step(Kind kind, BonusTag bonus = BonusTag::Spring, int amount = 0, SkinType skinType = SkinType::Bike,
                       std::string_view skinId = {}) {
    PurchaseGrantStep step;
    step.kind = kind;
    step.bonus = bonus;
    step.amount = amount;
    step.skinType = skinType;
    step.skinId = skinId;
    return step;
}
// The amount is in seconds here, 86400, whereas in a Skips step the same field is a count.
PurchaseGrantStep DayOf(BonusTag tag) {
    return Step(Kind::Bonus, tag, PurchaseProcessingService::BONUS_SECONDS);
}
PurchaseGrantStep Skips(int count) {
    return Step(Kind::Skips, BonusTag::Spring, count);
}
PurchaseGrantStep AdsOff() {
    return Step(Kind::DisableAds);
}
PurchaseGrantStep Free(SkinType type, std::string_view id) {
    return Step(Kind::FreeSkin, BonusTag::Spring, 0, type, id);
}
// Differs from Free in the store call it leads to: Apply unlocks by id through the pack route
// instead of passing the skin object to the free grant.
PurchaseGrantStep PackUnlock(SkinType type, std::string_view id) {
    return Step(Kind::PackUnlockSkin, BonusTag::Spring, 0, type, id);
}
PurchaseGrantStep Select(SkinType type, std::string_view id) {
    return Step(Kind::SelectSkin, BonusTag::Spring, 0, type, id);
}
PurchaseGrantStep WorldPass() {
    return Step(Kind::WorldPass);
}
PurchaseGrantStep Flag() {
    return Step(Kind::Flag);
}

constexpr SkinType kBike = SkinType::Bike;
constexpr SkinType kRider = SkinType::Player;

}  // namespace

const std::vector<PurchaseGrant>& PurchaseProcessingService::GrantTable() {
    // Built on the first call and shared from then on. The rows hold string views, so product and
    // skin ids must be literals or other text that lives as long as the table. Within a row, a
    // Select comes after the step that grants the same skin.
    static const std::vector<PurchaseGrant> table = {
        {"bonus_rocket_24_hours", {DayOf(BonusTag::Rocket)}},
        {"bonus_ghost_24_hours", {DayOf(BonusTag::Ghost)}},
        {"bonus_coil_24_hours", {DayOf(BonusTag::Spring)}},
        {"skip_5", {Skips(5)}},
        // The subscription's ownership comes from its receipt, so it leaves no flag.
        {"vip_club", {AdsOff()}},
        {"no_ads", {AdsOff(), Flag()}},
        {"pack_1",
         {DayOf(BonusTag::Spring), DayOf(BonusTag::Ghost), DayOf(BonusTag::Rocket), Skips(10), AdsOff(),
          PackUnlock(kBike, "Bike7"), Select(kBike, "Bike7"), PackUnlock(kRider, "Player19"),
          Select(kRider, "Player19"), Flag()}},
        {"magic_pack",
         {DayOf(BonusTag::Rocket), Skips(10), AdsOff(), Free(kBike, "Bike29"), Select(kBike, "Bike29"), Flag()}},
        {"magic_pack_without_no_ads",
         {DayOf(BonusTag::Rocket), Skips(10), Free(kBike, "Bike29"), Select(kBike, "Bike29"), Flag()}},
        {"fire_horse_no_ads", {Free(kBike, "Bike39"), Select(kBike, "Bike39"), AdsOff(), Flag()}},
        {"brainrot_pack",
         {Free(kBike, "Bike33"), Free(kBike, "Bike35"), Select(kBike, "Bike35"), Free(kRider, "Player21"),
          Free(kRider, "Player20"), Select(kRider, "Player20"), Flag()}},
        {"chicken_rider_pack",
         {Free(kBike, "Bike32"), Select(kBike, "Bike32"), Free(kRider, "Player18"), Select(kRider, "Player18"),
          Flag()}},
        {"vehicle_pack",
         {Free(kBike, "Bike31"), Free(kBike, "Bike26"), Free(kBike, "Bike23"), Free(kBike, "Bike27"),
          Free(kBike, "Bike22"), Select(kBike, "Bike22"), Flag()}},
        {"christmas_pack",
         {Free(kRider, "Player25"), Free(kRider, "Player26"), Free(kBike, "Bike24"), Free(kBike, "Bike37"),
          Free(kBike, "Bike38"), Select(kBike, "Bike38"), Select(kRider, "Player26"), Flag()}},
        {"world_pass", {WorldPass(), Flag()}},
    };
    return table;
}

PurchaseProcessingService::PurchaseProcessingService(BonusService& bonusService, SkipStoreService& skipService,
                                                     IAdManager& adManager, SkinManager& skinService,
                                                     GameModeDataStore& gameModeDataStore)
    : _bonusService(bonusService),
      _skipService(skipService),
      _adManager(adManager),
      _skinService(skinService),
      _gameModeDataStore(gameModeDataStore) {}

// Defined here, where the handler classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
PurchaseProcessingService::~PurchaseProcessingService() = default;

void PurchaseProcessingService::Initialize() {
    // The manager comes first because both handlers register with it while they are being
    // constructed. Readiness is announced last, when dispatch by product id already works.
    _purchaseEventManager = std::make_unique<PurchaseEventManager>();
    _skinPurchaseHandler = std::make_unique<SkinPurchaseHandler>(*_purchaseEventManager, _skinService);
    _modePurchaseHandler = std::make_unique<ModePurchaseHandler>(*_purchaseEventManager, _gameModeDataStore);
    onInitialized.Invoke();
}

void PurchaseProcessingService::GiveValue(const std::string& productId) {
    for (const PurchaseGrant& grant : GrantTable()) {
        // The match is exact and case-sensitive: "pack_1" finds its row, "PACK_1" does not.
        if (grant.productId != productId) continue;
        for (const PurchaseGrantStep& step : grant.steps)
            Apply(step, productId);
        // A fixed product ends here, so a handler registered under the same id would not be
        // called.
        return;
    }
    // Null until Initialize has run; until then an id outside the table has no effect.
    if (_purchaseEventManager) _purchaseEventManager->ProcessPurchase(productId);
}

void PurchaseProcessingService::Apply(const PurchaseGrantStep& step, const std::string& productId) {
    ISkinStore* skins = _skinService.GetManager(step.skinType);
    ISkin* skin = nullptr;
    // Resolving the skin before the switch lets the three skin cases use `skins` and `skin`
    // without checks of their own. A missing store and an unknown id both end up as a null skin.
    if (step.kind == Kind::FreeSkin || step.kind == Kind::PackUnlockSkin || step.kind == Kind::SelectSkin) {
        skin = skins ? skins->GetSkin(step.skinId) : nullptr;
        if (!skin) {
            engine::Debug::LogError("Purchase " + productId + ": there is no skin " + std::string(step.skinId) +
                                    "; that part of the grant is skipped");
            // Leaves this step only; the loop in GiveValue carries on. If Bike29 is missing,
            // magic_pack logs twice, for Free and for Select, and still stores its flag.
            return;
        }
    }
    switch (step.kind) {
        case Kind::Bonus:
            _bonusService.AddBonus(step.bonus, step.amount);
            break;
        case Kind::Skips:
            _skipService.AddSkips(step.amount);
            break;
        case Kind::DisableAds:
            _adManager.DisableAds();
            break;
        case Kind::FreeSkin:
            skins->GetSkinForFree(skin);
            break;
        case Kind::PackUnlockSkin:
            skins->UnlockSkinFromPack(step.skinId);
            break;
        case Kind::SelectSkin:
            skins->Select(skin);
            break;
        case Kind::WorldPass:
            // Searched for at grant time. Without a selector this step does nothing, and the Flag
            // step after it in the world_pass row still records the purchase.
            if (WorldSelector* selector = engine::GameObject::FindObjectOfType<WorldSelector>())
                selector->ActivateWorldPass();
            break;
        case Kind::Flag:
            engine::PlayerPrefs::SetInt(productId, 1);
            break;
    }
}

}  // namespace game
