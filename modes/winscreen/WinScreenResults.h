#pragma once
// The win screen's results, read on the win canvas's first frame (the canvas opens at the last checkpoint): the
// world, the run's time and the coins earned (checkpoints × `_coinsForCheckpoint`, plus the picked-up coins when
// the level has a coin manager). After a multiply it shows the multiplier and counts the coins up, then invokes
// onMultiplyAnimationCompleted 1.5 s (real time) after the multiplier settles.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Text.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/coins/CoinManager.h"
#include "modes/race/StopWatch.h"
#include "modes/race/StopwatchView.h"
#include "modes/winscreen/MultiplyCoinsButton.h"

namespace game {

class LevelService;

class WinScreenResults : public engine::Component {
    ENGINE_COMPONENT(WinScreenResults)

public:
    /// Wired in the scene.
    engine::SceneEvent<> onMultiplyAnimationCompleted;

    /// Coins earned in the run, as shown; set on the first frame.
    int EarnedCoins() const { return _earnedCoins; }

    void Start() override;
    void OnDestroy() override;

private:
    void MultiplyCoinsAnimation(float multiplier);
    void SetCoinsText(int coins);
    engine::Routine CompleteAfterDelay();

    engine::Ref<StopwatchView> _stopwatchView;
    engine::Ref<engine::Text> _coinsView;
    engine::Ref<engine::Text> _worldView;
    engine::Ref<engine::Text> _multiplier;
    engine::Ref<StopWatch> _stopWatch;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<CoinManager> _coinManager;
    engine::Ref<MultiplyCoinsButton> _multiplyCoinsButton;
    int _coinsForCheckpoint = 5;
    // A service: it lives for the whole run.
    LevelService* _levelService = nullptr;
    int _earnedCoins = 0;
};

}  // namespace game
