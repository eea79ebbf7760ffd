#pragma once
// The ad policy: when interstitial, rewarded and banner ads may show, and what their callers get back.
//
// Callers rely on ShowInterstitial calling onClosed at once when no interstitial may show, on ShowRewarded doing
// nothing at all (neither callback) when no rewarded ad is ready, and on pairing every SetActiveBanner(false) with
// a later SetActiveBanner(true).
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

class IAdManager {
public:
    virtual ~IAdManager() = default;

    /// Raised each time a rewarded ad has finished loading.
    engine::Event<> onRewardedAdLoaded;
    /// Shows an interstitial for `placement` when one may show; `onClosed` (may be empty) runs after it is hidden
    /// or fails to show, or at once when none may show.
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) = 0;
    /// Shows a rewarded ad when one is ready: `onRewarded` when the reward is earned, `onClosed` when it is
    /// hidden (either may be empty). With no ad ready nothing happens.
    virtual void ShowRewarded(std::function<void()> onRewarded, const std::string& placement,
                              std::function<void()> onClosed) = 0;
    /// Switches interstitials and the banner off for good (ads removed by a purchase).
    virtual void DisableAds() = 0;
    /// True when a rewarded ad can be shown now; no side effect.
    virtual bool RewardedIsReady() = 0;
    /// True when an interstitial may be shown now.
    virtual bool InterstitialIsReady() = 0;
    /// Banner-hide requests: false adds one, true withdraws one (never below 0); the banner shows at 0.
    virtual void SetActiveBanner(bool active) = 0;
};

}  // namespace game
