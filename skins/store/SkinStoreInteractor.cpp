#include "skins/store/SkinStoreInteractor.h"

namespace game {

SkinStoreInteractor::SkinStoreInteractor(ISkinStore& skinStore, SkinType skinType, IIAPService& iapService)
    : _skinStore(skinStore), _skinType(skinType), _iapService(iapService) {}

}  // namespace game
