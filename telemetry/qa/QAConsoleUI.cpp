/*
 * Connects a panel of buttons to the ad, consent and preference code and shows their state in a
 * text. Start attaches one handler to each button and begins a repeating refresh that rebuilds the
 * text from scratch. The handlers look the ad service up on each press instead of keeping a
 * pointer, so they also work with a service that appears after the console.
 */
#include "telemetry/qa/QAConsoleUI.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "monetization/ads/AdMobConsent.h"
#include "monetization/ads/AdMobService.h"
#include "monetization/agegate/AgeGatePopup.h"
#include "sdk/consent/ConsentInformation.h"
#include "telemetry/attribution/AppUpdateService.h"
#include "telemetry/qa/QALog.h"

namespace game {

FW_REGISTER_COMPONENT(QAConsoleUI, FW_FIELD(btnShowBannerTop), FW_FIELD(btnHideBanner), FW_FIELD(btnShowMREC),
                      FW_FIELD(btnHideMREC), FW_FIELD(btnShowInterstitial), FW_FIELD(btnShowRewarded),
                      FW_FIELD(btnResetSaves), FW_FIELD(btnResetConsent), FW_FIELD(btnCheckUpdate), FW_FIELD(stateText))

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// Accepts null, which counts as not ready, so callers can pass the service unchecked. Both a
// rewarded ad object and the service's own consent to show it are needed.
bool RewardedReady(const AdMobService* ads) {
    return ads && ads->rewardedAd() && ads->CanShowRewarded();
}

// Shared by every console: they hold nothing of the console, which may go before the service.
void LogInterstitialClosed() {
    QALog::Log("Interstitial closed");
}
void LogRewardedClosed() {
    QALog::Log("Rewarded closed");
}
void LogUserEarnedReward() {
    QALog::Log("User earned reward");
}

}  // namespace

// Looks before it creates, so a scene that already has an event system does not get a second one.
void QAConsoleUI::Awake() {
    // The buttons need an event system in any scene the console is put into.
    if (!engine::GameObject::FindObjectOfType<engine::EventSystem>(true))
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

void QAConsoleUI::Start() {
    // A button left unset is skipped, so a panel may carry only some of them.
    auto wire = [this](engine::Ref<engine::Button>& button, void (QAConsoleUI::*handler)()) {
        if (engine::Button* b = button.Get()) b->onClick.AddListener(this, handler);
    };
    wire(btnShowBannerTop, &QAConsoleUI::ShowBannerTop);
    wire(btnHideBanner, &QAConsoleUI::HideBanner);
    wire(btnShowMREC, &QAConsoleUI::ShowMREC);
    wire(btnHideMREC, &QAConsoleUI::HideMREC);
    wire(btnShowInterstitial, &QAConsoleUI::ShowInterstitial);
    wire(btnShowRewarded, &QAConsoleUI::ShowRewarded);
    wire(btnResetSaves, &QAConsoleUI::ResetSaves);
    wire(btnResetConsent, &QAConsoleUI::ResetConsent);
    wire(btnCheckUpdate, &QAConsoleUI::CheckUpdate);
    // Attached here and nowhere else: if the service appears after Start, the buttons reach it but
    // these three event lines are not logged.
    if (AdMobService* ads = AdMobService::Instance()) {
        ads->OnInterstitialClosed.Add(&LogInterstitialClosed);
        ads->OnRewardedClosed.Add(&LogRewardedClosed);
        ads->OnUserEarnedReward.Add(&LogUserEarnedReward);
    }
    // The first refresh comes after half a second and the next ones a second apart; until then the
    // text keeps what the scene gave it.
    InvokeRepeating(
        "UpdateState", [this] { UpdateState(); }, 0.5f, 1.0f);
}

void QAConsoleUI::ShowBannerTop() {
    QALog::Log("Show Banner (Top)");
    if (AdMobService* ads = AdMobService::Instance()) ads->ShowBanner(sdk::AdPosition::Top);
}

void QAConsoleUI::HideBanner() {
    QALog::Log("Hide Banner");
    AdMobService* ads = AdMobService::Instance();
    // The view is checked apart from the service, which can be there while it has no banner view.
    if (ads && ads->bannerView()) ads->bannerView()->Hide();
}

void QAConsoleUI::ShowMREC() {
    QALog::Log("Show MREC (BottomRight)");
    if (AdMobService* ads = AdMobService::Instance()) ads->ShowMREC(sdk::AdPosition::BottomRight);
}

void QAConsoleUI::HideMREC() {
    QALog::Log("Hide MREC");
    AdMobService* ads = AdMobService::Instance();
    if (ads && ads->mrecView()) ads->mrecView()->Hide();
}

void QAConsoleUI::ShowInterstitial() {
    QALog::Log("Try Show Interstitial");
    AdMobService* ads = AdMobService::Instance();
    if (!ads) {
        QALog::Log("AdMobService == null");
        return;
    }
    // This only adds a log line. The show call below goes ahead even when the ad is not ready,
    // leaving the outcome to the service.
    if (!ads->CanShowInterstitial()) QALog::Log("Interstitial not ready or cooldown");
    ads->ShowInterstitial();
}

void QAConsoleUI::ShowRewarded() {
    QALog::Log("Try Show Rewarded");
    AdMobService* ads = AdMobService::Instance();
    if (!ads) {
        QALog::Log("AdMobService == null");
        return;
    }
    // As with the interstitial, the line does not stop the call that follows.
    if (!RewardedReady(ads)) QALog::Log("Rewarded not ready");
    ads->ShowRewarded();
}

void QAConsoleUI::ResetSaves() {
    QALog::Log("Reset saved age gate (age_group)");
    // Removes this one key and leaves other preferences alone; the save after it stores the
    // deletion at once.
    engine::PlayerPrefs::DeleteKey(AgeGatePopup::Key);
    engine::PlayerPrefs::Save();
}

void QAConsoleUI::ResetConsent() {
    QALog::Log("Reset UMP consent and re-request");
    // The reset comes before the component is looked for, so consent is forgotten even when there
    // is nothing in the scene to gather it again.
    sdk::ConsentInformation::Reset();
    AdMobConsent* consent = engine::GameObject::FindObjectOfType<AdMobConsent>();
    if (!consent) {
        QALog::Log("AdMobConsent not found in scene");
        return;
    }
    // The callback captures nothing of the console, so it does not depend on the console still
    // being there when it runs. An error is logged first, and the CanRequestAds line follows in
    // either case.
    consent->GatherConsent([](const std::optional<std::string>& error) {
        if (error) QALog::Log("[UMP] " + *error);
        QALog::Log(std::string("UMP CanRequestAds=") + Flag(sdk::ConsentInformation::CanRequestAds()));
    });
}

void QAConsoleUI::CheckUpdate() {
    QALog::Log("CheckForUpdate()");
    // The update service checks once, on its first frame, and takes no further request: finding it is all.
    if (!engine::GameObject::FindObjectOfType<AppUpdateService>()) QALog::Log("AppUpdateService not found");
}

// Static and read from the services and preferences alone, so it needs no console. Without an ad
// service both readiness lines say False.
std::string QAConsoleUI::StateText() {
    AdMobService* ads = AdMobService::Instance();
    std::string text = std::string("Consent CanRequestAds: ") + Flag(sdk::ConsentInformation::CanRequestAds()) + "\n";
    text += std::string("Interstitial ready: ") + Flag(ads && ads->CanShowInterstitial()) + "\n";
    text += std::string("Rewarded ready: ") + Flag(RewardedReady(ads)) + "\n";
    text += "Age group: ";
    // HasKey makes the choice, so the first refresh after ResetSaves turns a saved group into
    // "(not selected)".
    text += engine::PlayerPrefs::HasKey(AgeGatePopup::Key) ? engine::PlayerPrefs::GetString(AgeGatePopup::Key)
                                                           : std::string("(not selected)");
    return text;
}

void QAConsoleUI::UpdateState() {
    if (engine::Text* text = stateText.Get()) text->SetText(StateText());
}

}  // namespace game
