#include "modes/table/OneHundredChairsMode.h"

#include "framework/audio/AudioManager.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

OneHundredChairsMode::OneHundredChairsMode(PlayerBikeStats& playerBikeStats) : _playerBikeStats(playerBikeStats) {}

void OneHundredChairsMode::OnEnterMode() {
    _maxSpeedDefault = _playerBikeStats.maxSpeed.BaseValue();
    _playerBikeStats.maxSpeed.ChangeBaseValue(MAX_SPEED_IN_MODE);
}

void OneHundredChairsMode::OnExitMode() {
    _playerBikeStats.maxSpeed.ChangeBaseValue(_maxSpeedDefault);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
}

}  // namespace game
