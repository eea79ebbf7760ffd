#pragma once
// The ads stand-in's full-screen test ad: a screen-space canvas above every other one, kept across scene loads,
// showing the format, the ad-unit id and a countdown on unscaled time; at its end the reward (rewarded ads) and a
// close button. A click button is there from the start. Without a window the same objects are built undrawn, so
// scripts click "TestAd/Panel/Close" and "TestAd/Panel/Click" by path.
//
// Unless it waits for the player, it ends by itself: watched to the end and closed, closed half-way, or clicked at a
// quarter and then watched. Internal to the stand-in.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/ads/MobileAds.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class TestAdOverlay : public engine::Component {
public:
    /// Name of the root object, and of the buttons under "TestAd/Panel/".
    static constexpr const char* OBJECT_NAME = "TestAd";
    static constexpr const char* CLOSE_BUTTON = "Close";
    static constexpr const char* CLICK_BUTTON = "Click";
    /// Sorting order of its canvas: above the game's overlays.
    static constexpr int SORTING_ORDER = 30000;

    struct Callbacks {
        std::function<void()> onEnd;    ///< the countdown reached 0
        std::function<void()> onClick;  ///< the click button was pressed
        std::function<void()> onClose;  ///< the ad was closed (the overlay is gone)
    };

    /// Builds and shows a test ad of `format`.
    static TestAdOverlay* Open(AdFormat format, const std::string& unitId, double durationSeconds, AdAutoAction action,
                               Callbacks callbacks);

    /// Closes the ad: its object is destroyed and onClose runs.
    void Close();
    /// Closes the ad without onClose (the ad was destroyed).
    void Dismiss();
    /// Presses the click button.
    void Click();
    /// True once the countdown has ended.
    bool MayClose() const { return ended_; }
    /// Seconds left of the countdown.
    double Remaining() const { return remaining_; }

    void Update() override;

private:
    void Build(AdFormat format, const std::string& unitId);
    void ShowCountdown();
    void End();

    Callbacks callbacks_;
    AdFormat format_ = AdFormat::Interstitial;
    AdAutoAction action_ = AdAutoAction::Watch;
    double duration_ = 0;
    double remaining_ = 0;
    bool ended_ = false;
    bool clicked_ = false;
    bool closed_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::GameObject> rewardLabel_;
};

}  // namespace sdk
