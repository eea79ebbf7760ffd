#pragma once
// Shows an interstitial ("component") on demand from a control or an animation, when the remote value
// "inter_ad_on_component" allows it. Until the remote values have loaded it shows nothing.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IAdManager;
class IRemoteConfig;

class InterstitialAdComponent : public engine::Component {
    ENGINE_COMPONENT(InterstitialAdComponent)
public:
    static constexpr const char* PLACEMENT = "component";
    static constexpr const char* REMOTE_KEY = "inter_ad_on_component";

    void Start() override;
    /// Asks the ad policy for an interstitial when allowed; else nothing.
    void TryShow();

private:
    RuntimeOnly<IRemoteConfig*> _remoteConfig{nullptr};
    RuntimeOnly<IAdManager*> _adManager{nullptr};
    RuntimeOnly<bool> _canShow{false};
};

}  // namespace game
