#pragma once
// The advertising SDK's layer: a component of a persistent object of the boot scene, reachable as Instance.
// The first one created becomes the instance and survives scene loads; a later one destroys its own object. Before
// its first frame it gathers consent with the AdMobConsent of its object. The SDK itself is not wired yet: nothing
// ever loads, so no ad can show.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class AdMobConsent;

class AdMobService : public engine::Component {
    ENGINE_COMPONENT(AdMobService)

public:
    /// The live instance, or null when there is none.
    static AdMobService* Instance() { return _instance.Get(); }

    /// Raised once the ads SDK has started.
    engine::Event<> OnSDKInitialized;
    /// True when an interstitial is loaded and its cooldown is over.
    bool CanShowInterstitial() const { return false; }
    /// True when a rewarded ad is loaded.
    bool CanShowRewarded() const { return false; }

    /// Becomes the instance, or destroys its object when there is one already.
    void Awake() override;
    /// Gathers consent before the first frame.
    void Start() override;

private:
    void OnConsentGathered(const std::optional<std::string>& error);

    engine::Ref<AdMobConsent> consentController;
    static inline engine::Ref<AdMobService> _instance;
};

}  // namespace game
