#pragma once
// Saves and restores the owned bonus time under "bonuses-data". Built by the start-up once every service is ready
// and kept for the run, not registered: it saves all three bonuses whenever one is granted or runs out, and loads
// what is left of them once, when it is built.
//
// A restored bonus keeps running from its saved reception time, so time passed while the app was closed counts;
// it comes back switched off.
#include <array>
#include <string_view>

#include "engine/core/Lifetime.h"

namespace game {

class Bonus;
class BonusService;
class SaveLoadService;

class BonusesInteractor {
public:
    /// Preferences key of the saved bonuses.
    static constexpr std::string_view SAVE_KEY = "bonuses-data";

    /// Subscribes to the bonuses of `bonusService` (initialised) and loads the saved time.
    BonusesInteractor(BonusService& bonusService, SaveLoadService& saveLoadService);

    /// Writes all three bonuses and syncs the store.
    void SaveBonusesData();

private:
    void LoadBonusesData();

    BonusService& _bonusService;
    SaveLoadService& _saveLoadService;
    std::array<Bonus*, 3> _bonuses{};
    engine::Lifetime _lifetime;
};

}  // namespace game
