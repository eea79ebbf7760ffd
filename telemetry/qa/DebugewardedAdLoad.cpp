/*
 * Writes the readiness of a rewarded ad into a label at start, then subscribes to the ad manager
 * so that a later load replaces the text.
 */
#include "telemetry/qa/DebugewardedAdLoad.h"

#include "framework/startup/ServiceLocator.h"
#include "monetization/ads/IAdManager.h"

namespace game {

FW_REGISTER_COMPONENT(DebugewardedAdLoad, FW_FIELD(_text))

void DebugewardedAdLoad::Start() {
    // Without an ad manager at this moment the label keeps its text and nothing is subscribed; the
    // check is not repeated.
    if (!ServiceLocator::HasService<IAdManager>()) return;
    IAdManager& ads = ServiceLocator::GetService<IAdManager>();
    if (engine::Text* text = _text.Get())
        text->SetText(std::string("Ready: ") + (ads.RewardedIsReady() ? "True" : "False"));
    ads.onRewardedAdLoaded.Add(this, &DebugewardedAdLoad::OnRewardedLoaded);
}

void DebugewardedAdLoad::OnRewardedLoaded() {
    if (engine::Text* text = _text.Get()) text->SetText("RewardedLoaded");
}

}  // namespace game
