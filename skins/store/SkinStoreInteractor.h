#pragma once
// Saves and restores one skin store. Built by the start-up once every service is ready, not registered.
#include "skins/store/SkinType.h"

namespace game {

class IIAPService;
class ISkinStore;

class SkinStoreInteractor {
public:
    /// Keeps the store, its skin type and the store facade.
    SkinStoreInteractor(ISkinStore& skinStore, SkinType skinType, IIAPService& iapService);

private:
    ISkinStore& _skinStore;
    SkinType _skinType;
    IIAPService& _iapService;
};

}  // namespace game
