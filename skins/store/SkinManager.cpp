/*
 * Fills the two skin stores with the services they sell through and finds the store for a skin
 * type or id. Construction only keeps references; Initialize must run before the stores hold
 * skins. It looks up the two locator services first, since both stores receive the same pointers,
 * and raises onInitialized last, when both are filled.
 */
#include "skins/store/SkinManager.h"

#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"
#include "monetization/offers/InfernoOfferService.h"

namespace game {

namespace {

// The service under T, or null (with the locator's error) so that the stores still fill without it.
template <class T>
T* Optional() {
    if (ServiceLocator::HasService<T>()) return &ServiceLocator::GetService<T>();
    engine::Debug::LogError(std::string(engine::TypeName<T>()) + " not registered with " +
                            std::string(engine::TypeName<ServiceLocator>()));
    return nullptr;
}

}  // namespace

SkinManager::SkinManager(IAdManager& adManager, IMoneyBank& moneyBank, IRemoteConfig& remoteConfig)
    : _adManager(adManager), _moneyBank(moneyBank), _remoteConfig(remoteConfig) {}

void SkinManager::Initialize() {
    _iapService = Optional<IIAPService>();
    _infernoOfferService = Optional<InfernoOfferService>();
    BikeStore.Initialize(BIKE_CATALOG_PATH, &_adManager, &_moneyBank, &_remoteConfig, _iapService,
                         _infernoOfferService);
    PlayerStore.Initialize(PLAYER_CATALOG_PATH, &_adManager, &_moneyBank, &_remoteConfig, _iapService,
                           _infernoOfferService);
    onInitialized.Invoke();
}

ISkinStore* SkinManager::GetManager(SkinType type) {
    switch (type) {
        case SkinType::Player:
            return &PlayerStore;
        case SkinType::Bike:
            return &BikeStore;
    }
    return nullptr;
}

ISkinStore* SkinManager::GetManager(const char* skinId) {
    // Null is answered here because building a string_view from a null pointer is undefined.
    return skinId ? GetManager(std::string_view(skinId)) : nullptr;
}

ISkinStore* SkinManager::GetManager(std::string_view skinId) {
    // The prefix test is case-sensitive and ignores the catalogue: "bike7" gives null, "Bikes" the
    // bike store.
    if (skinId.starts_with("Bike")) return &BikeStore;
    if (skinId.starts_with("Player")) return &PlayerStore;
    return nullptr;
}

}  // namespace game
