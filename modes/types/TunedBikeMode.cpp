/*
 * Swaps the listed stats' base values for the mode's on entry and puts the kept ones back on exit,
 * pairing both lists by index.
 */
#include "modes/types/TunedBikeMode.h"

#include <utility>

namespace game {

TunedBikeMode::TunedBikeMode(PlayerBikeStats& playerBikeStats, std::string sceneName,
                             std::initializer_list<Tuning> tunings)
    : _playerBikeStats(playerBikeStats),
      _sceneName(std::move(sceneName)),
      _tunings(tunings),
      _defaults(_tunings.size(), 0.0f) {}

void TunedBikeMode::OnEnterMode() {
    for (size_t i = 0; i < _tunings.size(); ++i) {
        Stat& stat = _playerBikeStats.*_tunings[i].stat;
        // Must be read before the change below, or exit would restore the mode's own value.
        _defaults[i] = stat.BaseValue();
        stat.ChangeBaseValue(_tunings[i].valueInMode);
    }
}

// Relies on an earlier OnEnterMode, since the kept values start at 0.
void TunedBikeMode::OnExitMode() {
    for (size_t i = 0; i < _tunings.size(); ++i)
        (_playerBikeStats.*_tunings[i].stat).ChangeBaseValue(_defaults[i]);
}

}  // namespace game
