#pragma once
// One timed bonus. It is owned for a total of seconds counted from the moment it was received, and that time runs
// out on the unscaled frame clock whether the bonus is switched on or off. While switched on it changes the
// player's bike stats and shows its effect through the player's bonus interactors (when the player has them).
//
// The bonus service makes one of each kind at start-up and ticks them every frame for the whole run.
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "player/bonuses/BonusTag.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class BonusConfig;
class BonusInteractorsHolder;
class PlayerService;

class Bonus {
public:
    ///@name Events
    /// The total or the reception time changed (a grant, a run-out).
    engine::Event<> onActiveTimeChanged;
    /// Every frame while owned, the run-out frame included.
    engine::Event<> onLeftTimeUpdated;
    /// The owned time ran out.
    engine::Event<> onTimeIsUp;
    /// Switched on or off.
    engine::Event<> onActiveChange;

    /// A bonus of `config`'s kind; `playerService` (may be null) leads to the player's interactors.
    Bonus(BonusConfig& config, PlayerService* playerService);
    virtual ~Bonus() = default;
    Bonus(const Bonus&) = delete;
    Bonus& operator=(const Bonus&) = delete;

    ///@name State
    BonusTag Tag() const;
    /// Seconds left: the total minus the seconds run out.
    float LeftTimeInSeconds() const { return static_cast<float>(_activeTimeInSeconds) - _timer; }
    bool HasBonus() const { return _activeTimeInSeconds > 0; }
    /// Switched on.
    bool Active() const { return _active; }
    /// Server time of the last reception; the minimum date while not owned.
    engine::DateTime ReciveTime() const { return _reciveTime; }
    /// Total seconds owned from the reception; 0 while not owned.
    int32_t ActiveTimeInSeconds() const { return _activeTimeInSeconds; }
    engine::Sprite* Sprite() const;
    const BonusConfig& Config() const { return _config; }

    ///@name Time
    /// Grants seconds: a bonus not owned is received now with this total, an owned one has its total extended.
    void AddBonus(int32_t extraTimeInSeconds);
    /// Advances the run-out by the unscaled frame time; at the total, switches off and drops the bonus.
    void Tick();
    /// Restores a saved bonus: owned from `reciveTime` for `activeTimeInSeconds`, nothing run out, switched
    /// off, no event.
    void Setup(engine::DateTime reciveTime, int32_t activeTimeInSeconds);

    ///@name Switching
    /// Re-applies the scene effect while switched on.
    virtual void UpdateViewState() = 0;
    /// Switches on or off with the stat and scene effects; ignored when not owned or already so.
    virtual void SetActive(bool active);
    /// Sets the flag and the stats at once, leaving the scene alone.
    virtual void SetActiveWithoutEffectInScene(bool active);
    /// Owned and `active` differs from the current state.
    bool CanChangeActive(bool active) const { return HasBonus() && active != _active; }

protected:
    /// The player's interactors, or null when the player has none.
    BonusInteractorsHolder* Holder() const;
    /// Switches this bonus's interactor.
    virtual void SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) = 0;
    /// Applies the stat change of switching on or off; `instant` skips any tweening.
    virtual void ApplyStats(bool active, bool instant) = 0;

    BonusConfig& _config;
    PlayerService* _playerService;

private:
    engine::DateTime _reciveTime = engine::DateTime::MinValue;
    int32_t _activeTimeInSeconds = 0;
    float _timer = 0;
    bool _active = false;
};

}  // namespace game
