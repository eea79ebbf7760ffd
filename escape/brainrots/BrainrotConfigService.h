#pragma once
// The brainrot kinds of Escape For Brainrots, indexed by id and by rarity. The mode builds, registers and
// initialises a fresh instance on every entry and unregisters it when the mode is cleaned up; Initialize takes
// the sprites synchronously, so the mode's label "mode_escape_for_brainrots" must be preloaded first.
#include <map>
#include <vector>

#include "escape/brainrots/BrainrotConfig.h"
#include "framework/startup/IGameService.h"

namespace game {

class BrainrotConfigService : public IGameService {
public:
    /// Resource folder of the configurations.
    static constexpr const char* CONFIGS_FOLDER = "Escape Brainrots";

    BrainrotConfigService() = default;
    /// Loads every configuration of the folder, resolves its sprite from the preloaded label and indexes it,
    /// then reports ready. A sprite that is not preloaded is an error that stops the initialisation.
    void Initialize() override;

    ///@name Lookups
    /// The configuration with `id` (the last one loaded with it), or null.
    BrainrotConfig* GetById(int id) const;
    /// The configurations of a rarity in load order, or null when there are none.
    const std::vector<BrainrotConfig*>* GetByRarity(Rarity rarity) const;
    /// Every configuration in load order.
    const std::vector<BrainrotConfig*>& GetAll() const { return _allConfigs; }

private:
    std::vector<BrainrotConfig*> _allConfigs;
    std::map<int, BrainrotConfig*> _byId;
    std::map<Rarity, std::vector<BrainrotConfig*>> _byRarity;
};

}  // namespace game
