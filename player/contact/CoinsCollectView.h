#pragma once
// The "+N" label of the coins a checkpoint banks: it always shows the current coins per checkpoint, and on every
// new checkpoint slides in from the right while fading in, stays a second, and slides on while fading out. The
// label starts transparent in content; the animation belongs to the label's object and stops when that goes.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class CheckpointInteractor;
class CoinsCollector;

class CoinsCollectView : public engine::Component {
    ENGINE_COMPONENT(CoinsCollectView)

public:
    ///@name The flash
    static constexpr float SHOWN_X = -100;
    static constexpr float HIDDEN_X = -25;
    static constexpr float MOVE_DURATION = 0.25f;
    static constexpr float FADE_IN_DURATION = 0.4f;
    static constexpr float HOLD_DURATION = 1;
    static constexpr float FADE_OUT_DURATION = 0.1f;

    ///@name Lifecycle
    /// Fetches its text and rectangle and follows the collector and the checkpoints; nothing without an
    /// interactor.
    void Start() override;

private:
    void ShowCoins();
    void OnNewCheckpoint(int number);

    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<CoinsCollector> _coinsCollector;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::RectTransform> _rectTransform;
    RuntimeOnly<engine::Sequence> _flash;
};

}  // namespace game
