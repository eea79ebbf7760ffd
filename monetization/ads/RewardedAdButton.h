#pragma once
// A button that earns a reward through a rewarded ad for its placement. With `_firstRewardFree` the first press of
// a placement id pays without an ad, once for good (remembered by RewardedAdSaveSystem, so buttons sharing the id
// share it). Listeners give the reward on onRewardGranted; onShowAdCalled follows an ad request, onAdClosed the
// ad's close, and onRewardedShowFailed a press with no ad ready. Reward and close may come in either order.
//
// Its text shows while the press can do something (free reward, ad ready, or `_showLoadingIndicatorIfAdNotReady`
// off); otherwise the loading indicator stands in. The ad icon appears once the free reward is taken.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IAdManager;
class RewardedAdSaveSystem;

class RewardedAdButton : public engine::Component {
    ENGINE_COMPONENT(RewardedAdButton)

public:
    ///@name Events (wirable in the scene)
    engine::SceneEvent<> onRewardGranted;
    engine::SceneEvent<> onAdClosed;
    engine::SceneEvent<> onRewardedShowFailed;
    engine::SceneEvent<> onShowAdCalled;

    /// Placement sent to the ad policy and to analytics from now on (empty goes back to `_adPlacementId`). The
    /// free reward stays saved under `_adPlacementId`.
    void OverridePlacement(const std::string& placement) { *_overridedPlacement = placement; }
    /// The placement the next press asks under.
    const std::string& Placement() const {
        return _overridedPlacement->empty() ? _adPlacementId : *_overridedPlacement;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateAppearance();
    void OnClick();
    void RefreshFirstReward();
    bool FreeRewardPending() const { return _firstRewardFree && !*_hasReceivedFirstReward; }
    void ShowText(bool shown);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _loadingIndicator;
    engine::Ref<engine::GameObject> _adIcon;
    engine::Ref<engine::Text> _buttonText;
    bool _firstRewardFree = false;
    bool _showLoadingIndicatorIfAdNotReady = true;
    std::string _adPlacementId;

    RuntimeOnly<std::string> _overridedPlacement;
    RuntimeOnly<bool> _hasReceivedFirstReward{false};
    // Services: they live for the whole run.
    RuntimeOnly<IAdManager*> _adManager{nullptr};
    RuntimeOnly<RewardedAdSaveSystem*> _rewardedSave{nullptr};
};

}  // namespace game
