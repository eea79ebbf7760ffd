#pragma once
// The bike and rider skin stores.
#include "framework/startup/IGameService.h"
#include "skins/store/SkinStore.h"
#include "skins/store/SkinType.h"

namespace game {

class IAdManager;
class IMoneyBank;
class IRemoteConfig;

class SkinManager : public IGameService {
public:
    /// Keeps the services it is built with; both stores start empty.
    SkinManager(IAdManager& adManager, IMoneyBank& moneyBank, IRemoteConfig& remoteConfig);
    /// Reports ready at once.
    void Initialize() override;

    /// The bike store.
    SkinStore BikeStore;
    /// The rider store.
    SkinStore PlayerStore;
    /// The store of a skin type.
    ISkinStore& GetManager(SkinType type);

private:
    IAdManager& _adManager;
    IMoneyBank& _moneyBank;
    IRemoteConfig& _remoteConfig;
};

}  // namespace game
