#pragma once
// A number that counts to its new value: SetCoins tweens the shown integer over 0.5 s on unscaled time, so it
// still counts while the game is paused (time scale 0).
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IntFieldView : public engine::Component {
    ENGINE_COMPONENT(IntFieldView)

public:
    /// Seconds the count takes.
    static constexpr float COUNT_DURATION = 0.5f;

    /// Counts from the value shown now to `coins`, writing each step into the text; a new call takes over from
    /// where the running count is.
    void SetCoins(int coins);
    /// The value shown now.
    int CurrentCoins() const { return _currentCoins; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> coins;
    int _currentCoins = 0;
    RuntimeOnly<engine::Tween> _count;
};

}  // namespace game
