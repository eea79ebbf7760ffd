#include "monetization/offers/InfernoOfferService.h"

#include "framework/startup/UpdateContext.h"

namespace game {

InfernoOfferService::InfernoOfferService(UpdateContext& updateContext, SaveLoadService& saveLoad,
                                         SkinManager& skinManager)
    : _updateContext(&updateContext), _saveLoad(saveLoad), _skinManager(skinManager) {}

void InfernoOfferService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
