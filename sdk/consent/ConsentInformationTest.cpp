// The consent SDK stand-in: updates and forms answer as set, after the delay on the engine's clock, on a worker
// thread; consent reached is kept for the next run until reset; every call and answer is recorded.
#include "sdk/consent/ConsentInformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/settings/Settings.h"

using namespace sdk;
using engine::testing::TestWorld;

namespace {

// What one callback received, and where.
struct Received {
    int calls = 0;
    std::optional<FormError> error;
    std::thread::id thread;
};

// Writes through a reference without a lock: the worker is joined before the frame goes on, so the
// test's thread reads only after it is done. The Received must outlive the callback.
ConsentCallback Into(Received& r) {
    return [&r](const std::optional<FormError>& error) {
        ++r.calls;
        r.error = error;
        r.thread = std::this_thread::get_id();
    };
}

// The records of consent.jsonl, as "call:<name>" or "answer:<name>".
std::vector<std::string> Records(const std::filesystem::path& dataDir) {
    std::vector<std::string> records;
    // A file that does not exist yields no lines and so an empty list, which the thread test
    // relies on when nothing was recorded.
    std::ifstream in(dataDir / "consent.jsonl");
    for (std::string line; std::getline(in, line);) {
        const engine::Json record = engine::ParseJson(line);
        records.push_back(record.contains("call") ? "call:" + record["call"].get<std::string>()
                                                  : "answer:" + record["answer"].get<std::string>());
    }
    return records;
}

// The form defaults to Consent here, not to Ask as in the SDK, so a test gets a dialog only by
// asking for one. The 0.5 s delay is what the tests' steps are measured against: 0.45 s falls
// short of it and 0.6 s is past it.
ConsentBehaviour Behaviour(ConsentUpdateAnswer status, ConsentFormAnswer form = ConsentFormAnswer::Consent) {
    ConsentBehaviour behaviour;
    behaviour.status = status;
    behaviour.form = form;
    behaviour.updateDelaySeconds = 0.5;
    behaviour.updateError = "no network";
    behaviour.formError = "form unavailable";
    return behaviour;
}

// The configuration is static and would carry over into the next test, so the defaults are put
// back.
struct ConsentInformationTest : ::testing::Test {
    void TearDown() override { ConsentInformation::Configure(ConsentBehaviour{}); }
};

}  // namespace

TEST_F(ConsentInformationTest, AnUpdateAnswersAsSetAfterItsDelayOnAWorkerThread) {
    struct Case {
        ConsentUpdateAnswer status;
        const char* error;
        bool canRequestAds;
        ConsentStatus after;
    };
    // The Error row expects Unknown because a failed update does not touch the status; the two
    // rows that allow ads are those ending in Obtained or NotRequired.
    const Case cases[] = {
        {ConsentUpdateAnswer::Obtained, nullptr, true, ConsentStatus::Obtained},
        {ConsentUpdateAnswer::NotRequired, nullptr, true, ConsentStatus::NotRequired},
        {ConsentUpdateAnswer::Required, nullptr, false, ConsentStatus::Required},
        {ConsentUpdateAnswer::Error, "no network", false, ConsentStatus::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.status));
        TestWorld world;
        ConsentInformation::Configure(Behaviour(c.status));
        Received r;
        ConsentInformation::Update({}, Into(r));
        // 0.45 s is short of the 0.5 s delay; the next step brings the total to 0.55 s, and the
        // answer must come within it.
        world.StepSeconds(0.45);
        EXPECT_EQ(r.calls, 0);
        EXPECT_FALSE(ConsentInformation::CanRequestAds());
        world.StepSeconds(0.1);
        ASSERT_EQ(r.calls, 1);
        EXPECT_NE(r.thread, std::this_thread::get_id());
        EXPECT_EQ(r.error.has_value(), c.error != nullptr);
        EXPECT_EQ(r.error ? r.error->Message : "", c.error ? c.error : "");
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.after);
        EXPECT_EQ(Records(world.DataDir()), (std::vector<std::string>{"call:Update", "answer:Update"}));
    }
}

TEST_F(ConsentInformationTest, ASilentUpdateNeverAnswers) {
    TestWorld world;
    ConsentInformation::Configure(Behaviour(ConsentUpdateAnswer::Silent));
    Received r;
    ConsentInformation::Update({}, Into(r));
    // Sixty times the configured delay, so an answer that was merely late would show.
    world.StepSeconds(30);
    EXPECT_EQ(r.calls, 0);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(Records(world.DataDir()), (std::vector<std::string>{"call:Update"}));
}

TEST_F(ConsentInformationTest, TheFormAnswersAsSetAndEitherChoiceAllowsAds) {
    struct Case {
        ConsentFormAnswer form;
        const char* error;
        bool canRequestAds;
    };
    // Decline expects ads to be allowed just as Consent does, since either choice sets the status
    // to Obtained; an error leaves it at Required.
    const Case cases[] = {
        {ConsentFormAnswer::Consent, nullptr, true},
        {ConsentFormAnswer::Decline, nullptr, true},
        {ConsentFormAnswer::Error, "form unavailable", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.form));
        TestWorld world;
        ConsentInformation::Configure(Behaviour(ConsentUpdateAnswer::Required, c.form));
        ConsentInformation::Update({}, nullptr);
        // The update must have answered first: until the status is Required the form is dismissed
        // without its configured answer being used.
        world.StepSeconds(0.6);
        Received r;
        ConsentForm::LoadAndShowConsentFormIfRequired(Into(r));
        // No step is needed in between: a form set to anything but Ask answers before the call
        // returns.
        ASSERT_EQ(r.calls, 1);
        EXPECT_NE(r.thread, std::this_thread::get_id());
        EXPECT_EQ(r.error.has_value(), c.error != nullptr);
        EXPECT_EQ(r.error ? r.error->Message : "", c.error ? c.error : "");
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(engine::GameObject::Find(ConsentForm::DIALOG), nullptr);
        EXPECT_EQ(Records(world.DataDir()),
                  (std::vector<std::string>{"call:Update", "answer:Update", "call:LoadAndShowConsentFormIfRequired",
                                            "answer:LoadAndShowConsentFormIfRequired"}));
    }
}

TEST_F(ConsentInformationTest, WithoutConsentRequiredTheFormIsDismissedAtOnceWithoutAnError) {
    TestWorld world;
    // The form is set to fail, so an empty error proves that its configured answer was not used at
    // all.
    ConsentInformation::Configure(Behaviour(ConsentUpdateAnswer::NotRequired, ConsentFormAnswer::Error));
    ConsentInformation::Update({}, nullptr);
    world.StepSeconds(0.6);
    Received r;
    ConsentForm::LoadAndShowConsentFormIfRequired(Into(r));
    ASSERT_EQ(r.calls, 1);
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
}

TEST_F(ConsentInformationTest, AskingShowsAModalDialogWhoseFirstChoiceCounts) {
    for (const char* choice : {ConsentForm::CONSENT_BUTTON, ConsentForm::DECLINE_BUTTON}) {
        SCOPED_TRACE(choice);
        TestWorld world;
        // Passing the struct keeps Ask as it is; reading it from settings would turn it into
        // Consent in a headless world.
        ConsentInformation::Configure(Behaviour(ConsentUpdateAnswer::Required, ConsentFormAnswer::Ask));
        ConsentInformation::Update({}, nullptr);
        world.StepSeconds(0.6);
        Received r;
        ConsentForm::LoadAndShowConsentFormIfRequired(Into(r));
        world.Step(3);
        EXPECT_EQ(r.calls, 0) << "the dialog waits for the player";
        engine::GameObject* dialog = engine::GameObject::Find(ConsentForm::DIALOG);
        ASSERT_NE(dialog, nullptr);
        const bool consent = std::string(choice) == ConsentForm::CONSENT_BUTTON;
        engine::Transform* pressed = dialog->GetTransform()->Find(std::string("Panel/") + choice);
        engine::Transform* other = dialog->GetTransform()->Find(
            std::string("Panel/") + (consent ? ConsentForm::DECLINE_BUTTON : ConsentForm::CONSENT_BUTTON));
        ASSERT_NE(pressed, nullptr);
        ASSERT_NE(other, nullptr);
        // The press answers the form before it returns, while the dialog object stays until the
        // next frame; that is why the other button can still be pressed.
        pressed->GetComponent<engine::Button>()->Press();
        // Both buttons pressed before the dialog is gone: the first choice alone is delivered.
        other->GetComponent<engine::Button>()->Press();
        ASSERT_EQ(r.calls, 1);
        EXPECT_FALSE(r.error.has_value());
        EXPECT_NE(r.thread, std::this_thread::get_id());
        EXPECT_TRUE(ConsentInformation::CanRequestAds());
        world.Step();
        EXPECT_EQ(engine::GameObject::Find(ConsentForm::DIALOG), nullptr);
        EXPECT_EQ(Records(world.DataDir()).back(), "answer:LoadAndShowConsentFormIfRequired");
    }
}

TEST_F(ConsentInformationTest, ConsentReachedIsKeptForTheNextRunUntilReset) {
    // The directory belongs to the test, not to a world, so the worlds opened one after another
    // find the same files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("fw-consent-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    std::filesystem::create_directories(dir);
    TestWorld::Options options;
    options.dataDir = dir;
    ConsentInformation::Configure(Behaviour(ConsentUpdateAnswer::Required, ConsentFormAnswer::Consent));
    {
        TestWorld world(options);
        ConsentInformation::Update({}, nullptr);
        world.StepSeconds(0.6);
        // With the status at Required, the configured Consent sets it to Obtained, which is what
        // the second world must find on disk.
        ConsentForm::LoadAndShowConsentFormIfRequired(nullptr);
        EXPECT_TRUE(ConsentInformation::CanRequestAds());
    }
    {
        TestWorld world(options);
        EXPECT_TRUE(ConsentInformation::CanRequestAds()) << "a later run starts requestable";
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
        // The server asking again does not undo the consent given.
        ConsentInformation::Update({}, nullptr);
        // The update answers Required again, but a status already Obtained is kept by
        // StatusAfterUpdate.
        world.StepSeconds(0.6);
        EXPECT_TRUE(ConsentInformation::CanRequestAds());
        ConsentInformation::Reset();
        EXPECT_FALSE(ConsentInformation::CanRequestAds());
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    }
    {
        TestWorld world(options);
        EXPECT_FALSE(ConsentInformation::CanRequestAds()) << "reset lasts";
        // The log in the directory spans the runs, and neither starting a world nor reading the
        // status adds a line, so the reset is still the last one.
        EXPECT_EQ(Records(dir).back(), "call:Reset");
    }
    // A damaged record is no consent: the form is asked again.
    engine::testing::WriteFile(dir / "consent.json", "{\"status\": ");
    {
        // The file written above breaks off in the middle of its JSON; starting must survive that
        // with a log line and no error.
        TestWorld world(options);
        EXPECT_FALSE(ConsentInformation::CanRequestAds());
        EXPECT_TRUE(world.LogContains("holds no kept consent"));
        EXPECT_TRUE(world.Errors().empty());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ConsentInformationTest, SettingsChooseTheAnswersAndAskingTakesConsentWithoutAWindow) {
    TestWorld world;
    Settings settings(engine::ParseJson(R"({"consent": {"status": "error", "update_delay_s": 2, "form": "ask",
                                                        "update_error": "offline", "form_error": "broken"}})"));
    ConsentInformation::Configure(settings);
    const ConsentBehaviour& read = ConsentInformation::Configuration();
    EXPECT_EQ(read.status, ConsentUpdateAnswer::Error);
    // The settings say "ask", but the test world is headless, so Consent takes its place.
    EXPECT_EQ(read.form, ConsentFormAnswer::Consent);
    EXPECT_EQ(read.updateDelaySeconds, 2);
    EXPECT_EQ(read.updateError, "offline");
    EXPECT_EQ(read.formError, "broken");

    ConsentInformation::Configure(Settings(engine::ParseJson(R"({"consent": {"status": "maybe", "form": "later"}})")));
    // Required is the default, not the Error read just before: each reading starts afresh. The
    // form likewise falls back to Ask and is then turned into Consent.
    EXPECT_EQ(ConsentInformation::Configuration().status, ConsentUpdateAnswer::Required);
    EXPECT_EQ(ConsentInformation::Configuration().form, ConsentFormAnswer::Consent);
    EXPECT_TRUE(world.LogContains("unknown consent.status 'maybe'"));
    EXPECT_TRUE(world.LogContains("unknown consent.form 'later'"));
}

TEST_F(ConsentInformationTest, ItsCallsRefuseAnyThreadButTheMainOne) {
    TestWorld world;
    ConsentInformation::Configure(Behaviour(ConsentUpdateAnswer::Required));
    int refused = 0;
    std::thread other([&] {
        // The plus turns each lambda into a plain function pointer, giving the three one common
        // type for the list.
        for (auto call :
             {+[] { ConsentInformation::Update({}, nullptr); },
              +[] { ConsentForm::LoadAndShowConsentFormIfRequired(nullptr); }, +[] { ConsentInformation::Reset(); }}) {
            // An exception leaving the thread's function would end the process, so each refusal is
            // caught and counted here.
            try {
                call();
            } catch (const engine::InvalidOperationError&) {
                ++refused;
            }
        }
    });
    other.join();
    EXPECT_EQ(refused, 3);
    // The thread check comes before the record in each of the three, so a refused call writes
    // nothing.
    EXPECT_TRUE(Records(world.DataDir()).empty());
}
