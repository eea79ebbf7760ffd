/*
 * Completes at once when ads may already be requested, else starts a routine that requests a
 * consent update and polls for its end. Each run has its own Run object, held by the routine and
 * by the SDK callbacks, so a late answer writes to its own run and cannot disturb a newer one.
 */
#include "monetization/ads/AdMobConsent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "framework/threading/UThread.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"

namespace game {

// The first scene's ad object carries it, beside AdMobService.
FW_REGISTER_COMPONENT(AdMobConsent, FW_FIELD(timeoutSec))

namespace {

constexpr float kMinimumTimeout = 0.1f;

}  // namespace

float AdMobConsent::TimeLimit() const {
    // A timeoutSec of 0 or -2 gives 0.1, so a run still gets a short wait.
    return std::max(timeoutSec, kMinimumTimeout);
}

void AdMobConsent::GatherConsent(CompleteHandler onComplete) {
    if (sdk::ConsentInformation::CanRequestAds()) {
        if (onComplete) onComplete(std::nullopt);
        return;
    }
    StartRoutine(ConsentRoutine(std::make_shared<Run>(), std::move(onComplete)));
}

void AdMobConsent::RequestUpdate(std::shared_ptr<Run> run) {
    engine::Ref<AdMobConsent> self(this);
    sdk::ConsentInformation::Update({}, [self, run](const std::optional<sdk::FormError>& updateError) {
        // Moves the answer to the main thread, where the routine reads the run without a lock.
        UThread::Post([self, run, updateError] {
            if (updateError) {
                run->err = updateError->Message;
                run->finished = true;
                return;
            }
            // The form belongs to a live consent object; a run whose object is gone ends with it.
            if (sdk::ConsentInformation::GetConsentStatus() != sdk::ConsentStatus::Required || !self) {
                run->finished = true;
                return;
            }
            sdk::ConsentForm::LoadAndShowConsentFormIfRequired([run](const std::optional<sdk::FormError>& formError) {
                UThread::Post([run, formError] {
                    if (formError) run->err = formError->Message;
                    run->finished = true;
                });
            });
        });
    });
}

// Both parameters are taken by value because the routine outlives the call that started it.
engine::Routine AdMobConsent::ConsentRoutine(std::shared_ptr<Run> run, CompleteHandler onComplete) {
    co_await engine::NextFrame();
    run->err.reset();
    run->finished = false;
    RequestUpdate(run);
    const double start = engine::Time::realtimeSinceStartup();
    const double limit = TimeLimit();
    while (!run->finished && !sdk::ConsentInformation::CanRequestAds() &&
           engine::Time::realtimeSinceStartup() - start < limit)
        co_await engine::NextFrame();
    // Tested again because the loop has three exits: being allowed to request ads on the last
    // frame is not a time-out.
    if (!run->finished && !sdk::ConsentInformation::CanRequestAds()) run->err = "timeout";
    // The run is over: answers still on their way change nothing the caller sees.
    const std::optional<std::string> err = run->err;
    if (onComplete) onComplete(err);
}

}  // namespace game
