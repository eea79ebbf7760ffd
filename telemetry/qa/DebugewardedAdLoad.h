#pragma once
// A label that tells whether a rewarded ad is ready, then "RewardedLoaded" once one has loaded.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class DebugewardedAdLoad : public engine::Component {
    ENGINE_COMPONENT(DebugewardedAdLoad)

public:
    void Start() override;

private:
    void OnRewardedLoaded();

    engine::Ref<engine::Text> _text;
};

}  // namespace game
