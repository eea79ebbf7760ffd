#include "skins/store/SkinManager.h"

namespace game {

SkinManager::SkinManager(IAdManager& adManager, IMoneyBank& moneyBank, IRemoteConfig& remoteConfig)
    : _adManager(adManager), _moneyBank(moneyBank), _remoteConfig(remoteConfig) {}

void SkinManager::Initialize() {
    onInitialized.Invoke();
}

ISkinStore& SkinManager::GetManager(SkinType type) {
    return type == SkinType::Bike ? BikeStore : PlayerStore;
}

}  // namespace game
