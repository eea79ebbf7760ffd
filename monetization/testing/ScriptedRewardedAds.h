#pragma once
// Test support: an ad manager whose rewarded ads the test makes ready, pays out and closes by hand.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/startup/IGameService.h"
#include "monetization/ads/IAdManager.h"

namespace game::testing {

/// A rewarded ad the test lets pay out and close; `ready` says whether one can show.
class ScriptedRewardedAds : public IAdManager, public IGameService {
public:
    bool ready = true;
    std::vector<std::string> placements;
    std::function<void()> rewarded, closed;

    void Initialize() override { onInitialized.Invoke(); }
    void ShowInterstitial(const std::string&, std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement,
                      std::function<void()> onClosed) override {
        if (!ready) return;
        placements.push_back(placement);
        rewarded = std::move(onRewarded);
        closed = std::move(onClosed);
    }
    void DisableAds() override {}
    bool RewardedIsReady() override { return ready; }
    bool InterstitialIsReady() override { return false; }
    void SetActiveBanner(bool) override {}
    /// The shown ad pays out, then closes.
    void Watch() {
        if (rewarded) std::exchange(rewarded, nullptr)();
        if (closed) std::exchange(closed, nullptr)();
    }
    /// An ad has loaded: one can show, and listeners hear of it.
    void Load() {
        ready = true;
        onRewardedAdLoaded.Invoke();
    }
};

}  // namespace game::testing
