// Consent gathering against the consent SDK stand-in on a simulated clock: at once when ads are requestable, else a
// frame-stepped run that ends on the SDK's answer, on ads becoming requestable, or at its real-time limit.
#include "monetization/ads/AdMobConsent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "framework/testing/TestFields.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"

using namespace game;
using sdk::ConsentFormAnswer;
using sdk::ConsentUpdateAnswer;

namespace {

// Simulated seconds before an update is answered. Tests step 0.1 past it, 0.6 in all, far below
// the default limit of 5.
constexpr double kUpdateDelay = 0.5;

class AdMobConsentTest : public ::testing::Test {
protected:
    // The SDK's behaviour is static and outlives the fixture, so it is put back for the next test.
    void TearDown() override { sdk::ConsentInformation::Configure(sdk::ConsentBehaviour{}); }

    // What onComplete received, when and where.
    struct Outcome {
        // A count rather than a flag, so that a second completion is noticed too.
        int calls = 0;
        std::optional<std::string> error;
        double realtime = -1;
        std::thread::id thread;
    };

    // Scripts the SDK's next answers. The two error texts are always set but matter just for an
    // Error answer, where a test can tell by the text which step failed.
    static void SetSdk(ConsentUpdateAnswer status, ConsentFormAnswer form = ConsentFormAnswer::Consent) {
        sdk::ConsentBehaviour behaviour;
        behaviour.status = status;
        behaviour.form = form;
        behaviour.updateDelaySeconds = kUpdateDelay;
        behaviour.updateError = "no network";
        behaviour.formError = "form unavailable";
        sdk::ConsentInformation::Configure(behaviour);
    }

    // `fields` is JSON for the component's registered fields; "{}" leaves timeoutSec at its
    // default of 5.
    AdMobConsent* Consent(const char* fields = "{}") {
        return game::testing::AddWithFields<AdMobConsent>("AdMobService", fields);
    }

    // The callback keeps a reference to `outcome`, which must therefore outlive the run.
    static void Gather(AdMobConsent& consent, Outcome& outcome) {
        consent.GatherConsent([&outcome](const std::optional<std::string>& error) {
            ++outcome.calls;
            outcome.error = error;
            outcome.realtime = engine::Time::realtimeSinceStartup();
            outcome.thread = std::this_thread::get_id();
        });
    }

    // Consent updates requested so far (lines of consent.jsonl).
    int Updates() const {
        int n = 0;
        // If the file cannot be opened, no line is read and the count is 0.
        std::ifstream in(world->DataDir() / "consent.jsonl");
        for (std::string line; std::getline(in, line);)
            n += line.find(R"("call":"Update")") != std::string::npos;
        return n;
    }

    // A fresh application (one runs at a time).
    void Restart() {
        // The old world is destroyed first; assigning directly would build the second while the
        // first still exists.
        world.reset();
        world = std::make_unique<engine::testing::TestWorld>();
    }

    std::unique_ptr<engine::testing::TestWorld> world = std::make_unique<engine::testing::TestWorld>();
};

}  // namespace

TEST_F(AdMobConsentTest, WithAdsRequestableAlreadyItCompletesWithoutAnErrorInsideTheCall) {
    SetSdk(ConsentUpdateAnswer::Obtained);
    // Asks the SDK directly, without the component, to reach the state where ads are requestable.
    // This is the one update counted at the end.
    sdk::ConsentInformation::Update({}, nullptr);
    world->StepSeconds(kUpdateDelay + 0.1);
    ASSERT_TRUE(sdk::ConsentInformation::CanRequestAds());
    Outcome outcome;
    Gather(*Consent(), outcome);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, std::nullopt);
    // A few more frames would reveal a routine that was started in spite of the early return.
    world->Step(3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(Updates(), 1) << "no second update is asked for";
}

// Each row scripts both steps, and the expected text shows which of them ended the run.
TEST_F(AdMobConsentTest, ARunEndsWithTheSdksAnswerOnTheMainThread) {
    struct Case {
        const char* name;
        ConsentUpdateAnswer status;
        ConsentFormAnswer form;
        std::optional<std::string> error;
    };
    // Refusing is an answer and not an error. The "not required" row scripts a form error on
    // purpose: it would surface if the form were opened without need.
    const Case cases[] = {
        {"consent given", ConsentUpdateAnswer::Required, ConsentFormAnswer::Consent, std::nullopt},
        {"consent refused", ConsentUpdateAnswer::Required, ConsentFormAnswer::Decline, std::nullopt},
        {"not required", ConsentUpdateAnswer::NotRequired, ConsentFormAnswer::Error, std::nullopt},
        {"update error", ConsentUpdateAnswer::Error, ConsentFormAnswer::Consent, "no network"},
        {"form error", ConsentUpdateAnswer::Required, ConsentFormAnswer::Error, "form unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own world, so no object or consent run of the previous one is left.
        Restart();
        SetSdk(c.status, c.form);
        Outcome outcome;
        Gather(*Consent(), outcome);
        EXPECT_EQ(outcome.calls, 0) << "a run waits a frame first";
        world->StepSeconds(kUpdateDelay + 0.1);
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_LT(outcome.realtime, kUpdateDelay + 0.1) << "it does not wait for the time-out";
        // The SDK may answer on another thread; the caller must still be called on the one that
        // steps the world.
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        // The form is opened from the main thread (the SDK refuses it elsewhere).
        EXPECT_TRUE(world->Errors().empty());
        // Six seconds pass the limit of 5, so a time-out firing after the answer would show up as
        // a second call.
        world->StepSeconds(6);
        EXPECT_EQ(outcome.calls, 1);
    }
}

// A silent SDK leaves the clock as the one thing that can end the run.
TEST_F(AdMobConsentTest, ASilentSdkTimesOutAfterTheLimitOfRealTime) {
    struct Case {
        const char* fields;
        float timeScale;
        double limit;
    };
    // Time scale 0 proves that the limit counts real time. Limits of 0 and -2 are raised to 0.1,
    // while 1.5 is used as given.
    const Case cases[] = {
        {"{}", 1, 5.0},
        {"{}", 0, 5.0},
        {R"({"timeoutSec": 0})", 1, 0.1},
        {R"({"timeoutSec": -2})", 1, 0.1},
        {R"({"timeoutSec": 1.5})", 1, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " at time scale " + std::to_string(c.timeScale));
        Restart();
        SetSdk(ConsentUpdateAnswer::Silent);
        engine::Time::SetTimeScale(c.timeScale);
        AdMobConsent* consent = Consent(c.fields);
        EXPECT_FLOAT_EQ(consent->TimeLimit(), float(c.limit));
        Outcome outcome;
        Gather(*consent, outcome);
        world->Step();  // the run's first frame asks for the update and starts the clock
        // Read after the first frame, because the run takes its own start time there and not in
        // GatherConsent.
        const double start = engine::Time::realtimeSinceStartup();
        // Brackets the limit: for 5 seconds, nothing has happened at 4.95 and the run is over by
        // 5.05.
        world->StepSeconds(c.limit - 0.05);
        EXPECT_EQ(outcome.calls, 0);
        world->StepSeconds(0.1);
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.error, "timeout");
        // The run looks at the clock once per frame, so it may end slightly late; 1.5 / 60 allows
        // 0.025 seconds.
        EXPECT_NEAR(outcome.realtime - start, c.limit, 1.5 / 60);
        // The time scale is global and would carry over into the next case.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(AdMobConsentTest, AdsBecomingRequestableEndTheWaitBeforeTheFormIsDismissed) {
    // Ask leaves the form open until a button is pressed, which keeps the run unfinished.
    SetSdk(ConsentUpdateAnswer::Required, ConsentFormAnswer::Ask);
    Outcome outcome;
    Gather(*Consent(), outcome);
    world->StepSeconds(kUpdateDelay + 0.1);
    engine::GameObject* dialog = engine::GameObject::Find(sdk::ConsentForm::DIALOG);
    ASSERT_NE(dialog, nullptr) << "the form is open";
    EXPECT_EQ(outcome.calls, 0);

    // Consent reached elsewhere while the form is still up.
    SetSdk(ConsentUpdateAnswer::Obtained);
    sdk::ConsentInformation::Update({}, nullptr);
    // About 1.15 seconds have passed since the run was requested, well below 5, so the missing
    // error cannot be a time-out that was lost.
    world->StepSeconds(kUpdateDelay + 0.05);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_NE(engine::GameObject::Find(sdk::ConsentForm::DIALOG), nullptr);

    // The form's late dismissal belongs to a run that is over.
    dialog->GetTransform()
        ->Find(std::string("Panel/") + sdk::ConsentForm::DECLINE_BUTTON)
        ->GetGameObject()
        ->GetComponent<engine::Button>()
        ->Press();
    // The press is reported through a posted callback; these frames let it arrive before the count
    // is checked.
    world->Step(3);
    EXPECT_EQ(outcome.calls, 1);
}

TEST_F(AdMobConsentTest, AfterAResetANewRunAsksAgain) {
    SetSdk(ConsentUpdateAnswer::Required, ConsentFormAnswer::Consent);
    AdMobConsent* consent = Consent();
    Outcome first, second, third;
    Gather(*consent, first);
    world->StepSeconds(kUpdateDelay + 0.1);
    ASSERT_EQ(first.calls, 1);
    // No routine and no update here: the first run already made ads requestable.
    Gather(*consent, second);
    EXPECT_EQ(second.calls, 1) << "consent reached: at once";

    // Takes the reached consent back, so the next call has to go through a full run again.
    sdk::ConsentInformation::Reset();
    SetSdk(ConsentUpdateAnswer::Required, ConsentFormAnswer::Error);
    Gather(*consent, third);
    EXPECT_EQ(third.calls, 0);
    world->StepSeconds(kUpdateDelay + 0.1);
    ASSERT_EQ(third.calls, 1);
    EXPECT_EQ(third.error, "form unavailable");
    // One update each for the first and third calls; the second asked for none.
    EXPECT_EQ(Updates(), 2);
}

TEST_F(AdMobConsentTest, ARunWhoseObjectIsGoneNeverCompletesNorOpensTheForm) {
    SetSdk(ConsentUpdateAnswer::Required, ConsentFormAnswer::Ask);
    AdMobConsent* consent = Consent();
    Outcome outcome;
    Gather(*consent, outcome);
    // Enough frames for the run to send its update, but far too few for the answer, due after 0.5
    // seconds.
    world->Step(2);
    engine::Object::Destroy(consent->GetGameObject());
    // Passes both the update's answer and the 5-second limit, the two moments at which a surviving
    // run would act.
    world->StepSeconds(6);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(engine::GameObject::Find(sdk::ConsentForm::DIALOG), nullptr);
    EXPECT_TRUE(world->Errors().empty());
}
