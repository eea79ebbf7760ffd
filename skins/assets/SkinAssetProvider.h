#pragma once
// The skin model cache: loads, pins and releases the bike and rider models of the skins. Idle for now: it keeps
// its services, loads no model and only reports ready.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class AssetProvider;
class UpdateContext;

class SkinAssetProvider : public IGameService {
public:
    /// Keeps the services it is built with.
    SkinAssetProvider(AssetProvider& assetProvider, UpdateContext& updateContext);
    /// Reports ready at once.
    void Initialize() override;

private:
    AssetProvider& _assetProvider;
    engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
