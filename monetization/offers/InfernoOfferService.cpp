/*
 * Gives fixed answers for the offer: never active, and an error in place of a window. Initialize
 * uses none of the stored services.
 */
#include "monetization/offers/InfernoOfferService.h"

#include "engine/core/Debug.h"
#include "framework/startup/UpdateContext.h"

namespace game {

InfernoOfferService::InfernoOfferService(UpdateContext& updateContext, SaveLoadService& saveLoad,
                                         SkinManager& skinManager)
    : _updateContext(&updateContext), _saveLoad(saveLoad), _skinManager(skinManager) {}

void InfernoOfferService::Initialize() {
    onInitialized.Invoke();
}

bool InfernoOfferService::IsOfferActive() const {
    return false;
}

// Logs on each call, so a caller should ask IsOfferActive first.
void InfernoOfferService::ShowOffer() {
    engine::Debug::LogError("InfernoOffer is not initialized!");
}

}  // namespace game
