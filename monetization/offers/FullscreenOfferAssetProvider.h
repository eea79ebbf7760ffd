#pragma once
// Loads the full-screen offer templates. Idle for now: it keeps the asset service, loads nothing and only
// reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class AssetProvider;

class FullscreenOfferAssetProvider : public IGameService {
public:
    /// Keeps the services it is built with.
    explicit FullscreenOfferAssetProvider(AssetProvider& assetProvider);
    /// Reports ready at once.
    void Initialize() override;

private:
    AssetProvider& _assetProvider;
};

}  // namespace game
