#pragma once
// Saves and restores one skin store, and grants in-app skins the store reports as owned. Built by the start-up
// once every service is ready, not registered. Its handlers on the store, the skins and the store facade do
// nothing once it is gone, so either may go first.
//
// Every change is saved at once: each skin's purchase, grant, removal and counted ad rewrites the skin data, each
// selection the selected id. Saved records of skins the catalogue no longer lists are kept and written after the
// known ones, so a catalogue that leaves a skin out for a while loses nobody's purchase. Saved data that cannot be
// read is logged and left in place until the next write; the store keeps its catalogue state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "skins/store/SkinSaveData.h"
#include "skins/store/SkinType.h"

namespace game {

class IIAPService;
class ISkinStore;
class SaveLoadService;

class SkinStoreInteractor {
public:
    /// Key prefix of the selected skin ("selected-bike").
    static constexpr const char* SELECTED_SKIN_KEY = "selected-";
    /// Key suffix of the skin data ("bike-skins-data").
    static constexpr const char* SKINS_DATA_KEY = "-skins-data";

    /// Subscribes to the store, loads its saved state and grants owned in-app skins (now, or once the store
    /// facade is ready). Takes SaveLoadService from the service locator.
    SkinStoreInteractor(ISkinStore& skinStore, SkinType skinType, IIAPService& iapService);
    SkinStoreInteractor(const SkinStoreInteractor&) = delete;
    SkinStoreInteractor& operator=(const SkinStoreInteractor&) = delete;

private:
    void Load();
    void SaveSkinsData();
    void SaveSelected();
    void CheckInAppSkins();

    ISkinStore& _skinStore;
    SaveLoadService& _saveLoadService;
    IIAPService& _iapService;
    std::string _skinsKey;
    std::string _selectedKey;
    std::vector<SkinSaveData> _unknownRecords;
    // The events its handlers sit on may outlive it; last, so it ends before the members they touch.
    engine::Lifetime _lifetime;
};

}  // namespace game
