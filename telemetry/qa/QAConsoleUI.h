#pragma once
// A testers' panel: buttons that drive the advertising service directly (banner, medium rectangle, interstitial,
// rewarded), forget the saved age group, reset the ad consent and gather it again, and look for the update service;
// plus a state text refreshed every second. Every action writes its line to the log first and tolerates a missing
// service, view, consent component or update service.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class QAConsoleUI : public engine::Component {
    ENGINE_COMPONENT(QAConsoleUI)

public:
    /// The state text: consent, interstitial and rewarded readiness, the saved age group.
    static std::string StateText();
    /// Writes StateText into stateText, when set.
    void UpdateState();

    ///@name Button handlers
    void ShowBannerTop();
    void HideBanner();
    void ShowMREC();
    void HideMREC();
    void ShowInterstitial();
    void ShowRewarded();
    void ResetSaves();
    void ResetConsent();
    void CheckUpdate();

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> btnShowBannerTop;
    engine::Ref<engine::Button> btnHideBanner;
    engine::Ref<engine::Button> btnShowMREC;
    engine::Ref<engine::Button> btnHideMREC;
    engine::Ref<engine::Button> btnShowInterstitial;
    engine::Ref<engine::Button> btnShowRewarded;
    engine::Ref<engine::Button> btnResetSaves;
    engine::Ref<engine::Button> btnResetConsent;
    engine::Ref<engine::Button> btnCheckUpdate;
    engine::Ref<engine::Text> stateText;
};

}  // namespace game
