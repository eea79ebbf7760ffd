/*
 * Links the paid modes to purchase dispatch. Construction subscribes one member function under
 * each paid mode's product id, and a dispatched purchase comes back through it with the id that
 * was bought.
 */
#include "monetization/iap/ModePurchaseHandler.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "modes/unlocking/GameModeConfig.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/iap/PurchaseEventManager.h"

namespace game {

ModePurchaseHandler::ModePurchaseHandler(PurchaseEventManager& purchaseEventManager,
                                         GameModeDataStore& gameModeDataStore)
    : _purchaseEventManager(purchaseEventManager), _gameModeDataStore(gameModeDataStore) {
    // The paid modes are read once, here, so a mode the data store gains later has no handler.
    for (const GameModeConfig* config : _gameModeDataStore.GetAllPaidModes())
        _purchaseEventManager.RegisterHandler(config->productId, _lifetime, this,
                                              &ModePurchaseHandler::OnModePurchased);
}

void ModePurchaseHandler::OnModePurchased(const std::string& productId) {
    // Straight to the preferences store: the store reads it before it is ready, and the save counter stays.
    engine::PlayerPrefs::SetInt(productId, 1);
    // The flag is already written, so a missing audio manager costs only the sound.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->GetClips().inAppPurchase, 1.0f, SoundChanel::First);
}

}  // namespace game
