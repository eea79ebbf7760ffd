#pragma once
// Owns one bonus per tag (spring, ghost, rocket) for the whole run and ticks them every frame. Seconds are granted
// through AddBonus by the death screen, the bonus promotion, the developer tools and the store's rewards; the
// HUD switches them on and off through SetActiveBonus. The bonuses exist once Initialize has run.
//
// Every list it returns is in tag order: spring, ghost, rocket.
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "player/bonuses/Bonus.h"
#include "player/bonuses/BonusTag.h"

namespace game {

class PlayerBikeStats;
class UpdateContext;

class BonusService : public IGameService {
public:
    ///@name Resource paths of the configuration assets
    static constexpr const char* SPRING_CONFIG_PATH = "Bonuses/Spring Bonus Config";
    static constexpr const char* GHOST_CONFIG_PATH = "Bonuses/Ghost Bonus Config";
    static constexpr const char* ROCKET_CONFIG_PATH = "Bonuses/Rocket Bonus Config";
    /// What GetAvailableBonusIndex answers for a bonus that is not owned.
    static constexpr int NOT_AVAILABLE_INDEX = INT_MAX;

    /// A bonus became owned or ran out.
    engine::Event<> onAvalableBonusesCountChanged;

    /// Keeps the frame callbacks and the bike stats the spring and rocket change.
    BonusService(UpdateContext& updateContext, PlayerBikeStats& playerBikeStats);
    ~BonusService() override;

    /// Loads the three configurations (a missing one is logged and a neutral one stands in), makes the bonuses,
    /// starts ticking them and reports ready.
    void Initialize() override;

    ///@name Bonuses (null or empty before Initialize)
    Bonus* GetBonus(BonusTag bonusTag) const;
    /// The owned ones.
    std::vector<Bonus*> GetAvailableBonuses() const;
    /// The ones not owned.
    std::vector<Bonus*> GetUnavailableBonuses() const;
    std::array<Bonus*, 3> GetAllBonuses() const;
    /// The bonus's place among the owned ones, or NOT_AVAILABLE_INDEX when it is not owned.
    int GetAvailableBonusIndex(const Bonus* bonus) const;

    ///@name Granting and switching
    /// Grants seconds; a bonus that was not owned is switched on at once and the count event raised.
    void AddBonus(BonusTag bonusTag, int timeInSeconds);
    /// Switches a bonus on or off (ignored when it is not owned).
    void SetActiveBonus(BonusTag bonusTag, bool active);
    /// Switches every bonus off without touching the scene.
    void DisableAllBonuses();

private:
    void Tick();

    std::map<BonusTag, std::unique_ptr<Bonus>> _bonuses;
    engine::Ref<UpdateContext> _updateContext;
    PlayerBikeStats& _bikeStats;
    // Last member: ends first, so no handler runs on a half-destroyed service.
    engine::Lifetime _lifetime;
};

}  // namespace game
