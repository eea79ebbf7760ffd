/*
 * Start subscribes to the counter and draws once, each counter event draws again, and OnDestroy
 * unsubscribes.
 */
#pragma once
// The HUD's death count, in decimal.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "modes/race/DeathCounter.h"

namespace game {

class DeathCounterView : public engine::Component {
    ENGINE_COMPONENT(DeathCounterView)

public:
    void Start() override;
    void OnDestroy() override;

private:
    // Changes the text only when both references resolve.
    void Refresh();

    engine::Ref<engine::Text> _text;
    engine::Ref<DeathCounter> _deathCounter;
};

}  // namespace game
