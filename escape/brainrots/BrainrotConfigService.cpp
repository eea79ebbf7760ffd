/*
 * Loads the kinds, resolves their sprites and builds two indexes that point at the same
 * configurations as the full list.
 */
#include "escape/brainrots/BrainrotConfigService.h"

#include "engine/assets/Resources.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

void BrainrotConfigService::Initialize() {
    _allConfigs = engine::Resources::LoadAll<BrainrotConfig>(CONFIGS_FOLDER);
    _byId.clear();
    _byRarity.clear();
    for (BrainrotConfig* config : _allConfigs) {
        // Resolved before indexing; an error here leaves Initialize without reporting ready.
        config->_sprite =
            ServiceLocator::GetService<AssetProvider>().GetRequiredLoaded<engine::Sprite>(config->_spriteReference);
        // Assignment lets a repeated id replace the earlier one here, while both stay in the
        // rarity and full lists.
        _byId[config->_id] = config;
        _byRarity[config->_rarity].push_back(config);
    }
    onInitialized.Invoke();
}

BrainrotConfig* BrainrotConfigService::GetById(int id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

const std::vector<BrainrotConfig*>* BrainrotConfigService::GetByRarity(Rarity rarity) const {
    const auto found = _byRarity.find(rarity);
    // Points into the map, so the next Initialize invalidates it.
    return found == _byRarity.end() ? nullptr : &found->second;
}

}  // namespace game
