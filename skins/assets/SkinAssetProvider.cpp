#include "skins/assets/SkinAssetProvider.h"

#include "framework/startup/UpdateContext.h"

namespace game {

SkinAssetProvider::SkinAssetProvider(AssetProvider& assetProvider, UpdateContext& updateContext)
    : _assetProvider(assetProvider), _updateContext(&updateContext) {}

void SkinAssetProvider::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
