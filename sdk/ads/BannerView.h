#pragma once
// The ads stand-in's view ads (banner and medium rectangle): created with a unit id, a size and a position, then
// loaded, shown, hidden and destroyed. On the screen a view is a strip of its size (device-independent units at the
// screen's density) at its position, on a canvas above the game's, drawn while it is shown and loaded; without a
// window the same object is built undrawn. The format for the settings and ads.jsonl is "mrec" for the medium
// rectangle's size and "banner" for any other. See MobileAds for the threading: events come on a worker thread.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/ads/MobileAds.h"

namespace engine {
class GameObject;
}

namespace sdk {

class BannerView {
public:
    /// Creates the view (hidden until it is shown). Needs a running application (throws without one).
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    ///@name Events (worker thread)
    engine::Event<> OnBannerAdLoaded;
    engine::Event<LoadAdError> OnBannerAdLoadFailed;
    engine::Event<AdValue> OnAdPaid;

    /// Requests an ad; one event follows after the format's latency (and a paid event after a load).
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Removes the view from the screen; its events go silent.
    void Destroy();
    /// What the network said of the ad on show now (empty before a load).
    ResponseInfo GetResponseInfo() const;

    AdSize GetSize() const { return size_; }
    AdPosition GetPosition() const { return position_; }
    bool IsShown() const { return shown_; }
    bool IsLoaded() const { return loaded_; }
    /// The strip's object, or null once destroyed.
    engine::GameObject* Strip() const;

    /// Name of the canvas object that holds every view's strip.
    static constexpr const char* CANVAS_NAME = "TestAdViews";
    /// Sorting order of that canvas: above the game, under a full-screen ad.
    static constexpr int SORTING_ORDER = 29000;

private:
    void Record(const char* name) const;
    void UpdateStrip();

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdFormat format_;
    bool shown_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
    engine::Ref<engine::GameObject> strip_;
    // Shared with pending loads, which may complete after the view is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
