#pragma once
// A button that asks for a rewarded ad when pressed. Its placement is the override when one is set, else its own
// id. With no rewarded ad ready a press raises onRewardedShowFailed; otherwise onShowAdCalled, then, from the ad,
// onRewardGranted when the reward is earned and onAdClosed when it is hidden. It listens to the Button on its own
// object from its first frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"

namespace game {

class RewardedAdButton : public engine::Component {
    ENGINE_COMPONENT(RewardedAdButton)

public:
    ///@name Events (wirable in the scene)
    engine::SceneEvent<> onRewardGranted;
    engine::SceneEvent<> onRewardedShowFailed;
    engine::SceneEvent<> onShowAdCalled;
    engine::SceneEvent<> onAdClosed;

    /// The placement the next press asks under.
    const std::string& Placement() const { return _overridedPlacement.empty() ? _placementId : _overridedPlacement; }
    /// Asks under `placement` from now on (empty goes back to the button's own id).
    void OverridePlacement(const std::string& placement) { _overridedPlacement = placement; }
    /// A press: asks the ad policy for a rewarded ad, or raises onRewardedShowFailed when none is ready.
    void ShowAd();

    void Start() override;

private:
    std::string _placementId;
    std::string _overridedPlacement;
};

}  // namespace game
