#pragma once
// The adapter to the platform's in-app purchasing service and its store listener. The purchasing service is not
// wired yet: the store never becomes ready.
#include <string>

#include "engine/core/Event.h"

namespace game {

class GameModeDataStore;
class MobileIAPService;
class SkinManager;

class IAPProvider {
public:
    /// Not connected.
    IAPProvider() = default;

    /// Raised when the store has initialised.
    engine::Event<> Initialized;
    /// Raised with the product id and the reason's name when a purchase fails.
    engine::Event<const std::string&, const std::string&> PurchaseFailed;

    /// Declares the product catalogue and starts the store's initialisation.
    void Initialize(MobileIAPService& iapService, SkinManager& skinManager, GameModeDataStore& gameModeDataStore);
    /// True once the store controller and its extensions are known.
    bool IsInitialized() const { return false; }

private:
    MobileIAPService* _iapService = nullptr;
    SkinManager* _skinManager = nullptr;
    GameModeDataStore* _gameModeDataStore = nullptr;
};

}  // namespace game
