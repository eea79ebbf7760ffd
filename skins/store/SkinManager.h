#pragma once
// The bike and rider skin stores, reached by skin type or by skin id. Initialize fills both from their catalogues;
// the start-up then builds one interactor per store to restore and save it.
#include <string_view>

#include "framework/startup/IGameService.h"
#include "skins/store/SkinStore.h"
#include "skins/store/SkinType.h"

namespace game {

class IAdManager;
class IIAPService;
class IMoneyBank;
class InfernoOfferService;
class IRemoteConfig;

class SkinManager : public IGameService {
public:
    /// Resource path of the bike catalogue.
    static constexpr std::string_view BIKE_CATALOG_PATH = "Skins/Bike/BikeSkins";
    /// Resource path of the rider catalogue.
    static constexpr std::string_view PLAYER_CATALOG_PATH = "Skins/Player/PlayerSkinsAndroid";

    /// Keeps the services it is built with; both stores start empty.
    SkinManager(IAdManager& adManager, IMoneyBank& moneyBank, IRemoteConfig& remoteConfig);
    /// Takes the store facade and the pack offer from the service locator (registered after this service, so
    /// only now), fills both stores, then reports ready.
    void Initialize() override;

    /// The bike store.
    SkinStore BikeStore;
    /// The rider store.
    SkinStore PlayerStore;

    /// The store of a skin type, or null for a value that is neither.
    ISkinStore* GetManager(SkinType type);
    /// The store of a skin id by its prefix ("Bike…", "Player…"), or null.
    ISkinStore* GetManager(const char* skinId);
    ISkinStore* GetManager(std::string_view skinId);

private:
    IAdManager& _adManager;
    IMoneyBank& _moneyBank;
    IRemoteConfig& _remoteConfig;
    IIAPService* _iapService = nullptr;
    InfernoOfferService* _infernoOfferService = nullptr;
};

}  // namespace game
