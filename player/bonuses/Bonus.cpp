/*
 * Counts a timer up towards a total of owned seconds; ownership is simply a total above zero. Tick
 * moves the timer on and, once it reaches the total, switches the bonus off, clears the state and
 * raises the run-out events. SetActive sets the flag, tells listeners, then hands the scene effect
 * and the stats to the subclass hooks.
 */
#include "player/bonuses/Bonus.h"

#include "engine/core/Time.h"
#include "player/bonuses/BonusConfig.h"
#include "player/registry/PlayerService.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

Bonus::Bonus(BonusConfig& config, PlayerService* playerService) : _config(config), _playerService(playerService) {}

BonusTag Bonus::Tag() const {
    return _config.bonusTag;
}

engine::Sprite* Bonus::Sprite() const {
    return _config.sprite.Get();
}

void Bonus::AddBonus(int32_t extraTimeInSeconds) {
    if (_activeTimeInSeconds <= 0) {
        _reciveTime = sdk::WebPlatform::GetServerTime();
        _activeTimeInSeconds = extraTimeInSeconds;
    } else {
        _activeTimeInSeconds += extraTimeInSeconds;
    }
    onActiveTimeChanged.Invoke();
}

void Bonus::Tick() {
    if (!HasBonus()) return;
    _timer += engine::Time::unscaledDeltaTime();
    if (_timer >= static_cast<float>(_activeTimeInSeconds)) {
        // This must come before the total is cleared: SetActive ignores a bonus that is not owned,
        // so in the other order the flag, the scene effect and the stats would stay on.
        if (_active) SetActive(false);
        _activeTimeInSeconds = 0;
        _timer = 0;
        _reciveTime = engine::DateTime::MinValue;
        onTimeIsUp.Invoke();
        onActiveTimeChanged.Invoke();
    }
    onLeftTimeUpdated.Invoke();
}

void Bonus::Setup(engine::DateTime reciveTime, int32_t activeTimeInSeconds) {
    _reciveTime = reciveTime;
    _activeTimeInSeconds = activeTimeInSeconds;
    _timer = 0;
}

void Bonus::SetActive(bool active) {
    if (!CanChangeActive(active)) return;
    _active = active;
    onActiveChange.Invoke();
    if (BonusInteractorsHolder* holder = Holder()) SwitchSceneEffect(*holder, active);
    ApplyStats(active, false);
}

void Bonus::SetActiveWithoutEffectInScene(bool active) {
    _active = active;
    ApplyStats(active, true);
}

BonusInteractorsHolder* Bonus::Holder() const {
    return _playerService ? _playerService->BonusInteractorsHolder() : nullptr;
}

}  // namespace game
