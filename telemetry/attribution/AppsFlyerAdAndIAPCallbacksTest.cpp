// Attribution: the referrer race and its verdict, the SDK's start, ad revenue and the purchase connector, checked
// at the log, the preferences and the stand-ins' recorded calls.
#include "telemetry/attribution/AppsFlyerAdAndIAPCallbacks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/testing/TestWorld.h"
#include "framework/platform/TestFields.h"
#include "sdk/attribution/AttributionCalls.h"
#include "sdk/settings/Settings.h"

using namespace game;
using engine::PlayerPrefs;
using engine::testing::TestWorld;
using sdk::AttributionCalls;
using sdk::InstallReferrer;
using sdk::InstallReferrerAnswer;
using sdk::InstallReferrerBehaviour;

namespace {

// The two kinds of log check need different texts: the case table compares whole messages, while
// LogCount also accepts a part of one. The error and referrer texts here are therefore only
// beginnings, which the cases complete with the answer's own text.
constexpr const char* kTimeoutLine = "[AF] InstallReferrer таймаут — старт без атрибуции, повторим в следующей сессии";
constexpr const char* kErrorLine = "[AF] InstallReferrer error: ";
constexpr const char* kReferrerLine = "[AF] InstallReferrer=";
constexpr const char* kOrganicSkipLine = "[AF] Органический пользователь - AppsFlyer не будет инициализирован.";
constexpr const char* kSecondStartLine = "[AF] StartAppsFlyer повторный вызов — игнорирую";
constexpr const char* kNonOrganic = "utm_source=google-play&utm_medium=cpc&utm_campaign=spring";
// Upper-case letters in both the key and the value: the cases expect this to be saved as organic,
// so the verdict must not depend on case.
constexpr const char* kOrganicMixedCase = "utm_source=google-play&UTM_Medium=Organic";

// Builds the behaviour for InstallReferrer::Configure. The default delay of 200 ms is shorter than
// the 0.3 s the quick cases step, so such an answer falls due within their first checks.
InstallReferrerBehaviour Referrer(InstallReferrerAnswer answer, std::string text, double delayMs = 200) {
    InstallReferrerBehaviour b;
    b.answer = answer;
    // Everything except a real referrer puts its text in the error field: an Error answer's code
    // and a Throw's message both travel there, and the None cases pass an empty text.
    if (answer == InstallReferrerAnswer::Referrer)
        b.referrer = std::move(text);
    else
        b.error = std::move(text);
    b.delayMs = delayMs;
    return b;
}

// Passes the private settings as JSON fields. They are in place before Awake runs, as its log line
// already shows them, and Awake has finished when this returns; with a saved verdict the SDK is
// then already started or skipped.
AppsFlyerAdAndIAPCallbacks* Create(bool skipOrganicUsers = true, bool enablePurchaseTracking = false) {
    const std::string fields = std::string(R"({"skipOrganicUsers": )") + (skipOrganicUsers ? "true" : "false") +
                               R"(, "enablePurchaseTracking": )" + (enablePurchaseTracking ? "true" : "false") + "}";
    return game::testing::AddWithFields<AppsFlyerAdAndIAPCallbacks>("AppsFlyer", fields);
}

// Waits, without moving the engine's clock, until the referrer service's thread has delivered `count` answers in
// this process, then runs one frame for what they posted.
void AwaitAnswers(TestWorld& world, int count) {
    // A real clock, because the answer comes from a real thread that engine time doesn't drive.
    // The limit turns an answer that never comes into a failure instead of a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (InstallReferrer::AnswersDelivered() < count && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A fatal assertion in a helper leaves only the helper: the frame below is skipped, but the
    // calling test goes on to its own checks.
    ASSERT_GE(InstallReferrer::AnswersDelivered(), count) << "the referrer service never answered";
    world.Step();
}

// Plays one paid impression; true when it reached the attribution SDK with its parameters.
bool ForwardsAdRevenue() {
    // The count before the call tells a suppressed impression from a forwarded one, since back()
    // alone could return a call recorded earlier, such as StartSdk.
    const size_t before = AttributionCalls::Recorded().size();
    AppsFlyerAdAndIAPCallbacks::LogAdRevenue("AdMob", "ca-app-pub-3940/rewarded", "Rewarded", "USD", 0.0125);
    if (AttributionCalls::Recorded().size() == before) return false;
    const auto& call = AttributionCalls::Recorded().back();
    EXPECT_EQ(call.call, "LogAdRevenue");
    EXPECT_EQ(call.args["monetizationNetwork"], "AdMob");
    // The mediation network isn't among the arguments passed above, so LogAdRevenue has to supply
    // it itself.
    EXPECT_EQ(call.args["mediationNetwork"], "GoogleAdMob");
    EXPECT_EQ(call.args["currencyIso4217Code"], "USD");
    EXPECT_DOUBLE_EQ(call.args["eventRevenue"].get<double>(), 0.0125);
    EXPECT_EQ(call.args["additionalParameters"],
              (engine::Json{{"ad_type", "Rewarded"}, {"ad_unit", "ca-app-pub-3940/rewarded"}}));
    return true;
}

// The saved value of `key`, or nullopt when there is none.
std::optional<int> Saved(const char* key) {
    // A missing key must stay distinct from a saved 0: for AF_IsOrganicUser, 0 means a non-organic
    // verdict, while no key means that no run has had an answer yet.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetInt(key);
}

// Counts how often a referrer result was handled, as each outcome logs one of three texts that
// don't overlap. 1 means the race was settled once, 2 would mean that both sides got through, and
// 0 is expected when a saved verdict made the race unnecessary.
int Handlings(const TestWorld& world) {
    return world.LogCount(kTimeoutLine) + world.LogCount(kErrorLine) + world.LogCount(kReferrerLine);
}

struct AttributionTest : ::testing::Test {
    void SetUp() override {
        AttributionCalls::Clear();
        sdk::AppsFlyer::Reset();
        sdk::AppsFlyerPurchaseConnector::Reset();
    }
    // The configured referrer behaviour is static too; without this, a delayed or throwing answer
    // would carry over into the next test.
    void TearDown() override { InstallReferrer::Configure(InstallReferrerBehaviour{}); }
};

}  // namespace

// Runs each outcome of the race from creation to ad revenue. An answer, even an empty one, saves a
// verdict; a time-out, an error or a throwing request saves nothing but still starts the SDK, so
// only a known organic user with skipping on is left out.
TEST_F(AttributionTest, FirstRunsHandleTheReferrerRaceOnceAndStartOrSkipTheSdk) {
    struct Case {
        const char* name;
        InstallReferrerBehaviour referrer;
        bool skipOrganicUsers;
        // Has to exceed the referrer's delay, or the 10 s limit where the time-out should win. The
        // late answer needs both: due at 10.4 s, it loses to the time-out at 10 s but still
        // arrives within the 10.6 s stepped.
        double stepSeconds;  // engine time before the checks
        bool answerArrives;  // the service's thread delivers an answer within that time
        // Whole messages expected after the Awake line, in this order; other messages may stand
        // between them.
        std::vector<std::string> lines;
        // nullopt demands that the key is absent, not that it is 0. That absence is what makes the
        // next run ask again.
        std::optional<int> processed, organic;
        bool started, forwarded;
    };
    const Case cases[] = {
        {"non-organic referrer",
         Referrer(InstallReferrerAnswer::Referrer, kNonOrganic),
         true,
         0.3,
         true,
         {std::string(kReferrerLine) + kNonOrganic, "[AF] InitAppsFlyer",
          "[AF] Purchase tracking disabled — skipping AppsFlyerPurchaseConnector."},
         1,
         0,
         true,
         true},
        {"organic referrer in mixed case",
         Referrer(InstallReferrerAnswer::Referrer, kOrganicMixedCase),
         true,
         0.3,
         true,
         {std::string(kReferrerLine) + kOrganicMixedCase, kOrganicSkipLine},
         1,
         1,
         false,
         false},
        {"organic user with skipOrganicUsers off",
         Referrer(InstallReferrerAnswer::Referrer, kOrganicMixedCase),
         false,
         0.3,
         true,
         {std::string(kReferrerLine) + kOrganicMixedCase, "[AF] InitAppsFlyer"},
         1,
         1,
         true,
         true},
        {"empty referrer text",
         Referrer(InstallReferrerAnswer::Referrer, ""),
         true,
         0.3,
         true,
         {kReferrerLine, "[AF] InitAppsFlyer"},
         1,
         0,
         true,
         true},
        {"no answer within the time-out",
         Referrer(InstallReferrerAnswer::None, ""),
         true,
         10.2,
         false,
         {kTimeoutLine, "[AF] InitAppsFlyer"},
         std::nullopt,
         std::nullopt,
         true,
         true},
        {"organic answer after the time-out",
         Referrer(InstallReferrerAnswer::Referrer, kOrganicMixedCase, 10400),
         true,
         10.6,
         true,
         {kTimeoutLine, "[AF] InitAppsFlyer"},
         std::nullopt,
         std::nullopt,
         true,
         true},
        {"error answer",
         Referrer(InstallReferrerAnswer::Error, "SERVICE_DISCONNECTED"),
         true,
         0.3,
         true,
         {std::string(kErrorLine) + "SERVICE_DISCONNECTED", "[AF] InitAppsFlyer"},
         std::nullopt,
         std::nullopt,
         true,
         true},
        {"request that throws",
         Referrer(InstallReferrerAnswer::Throw, "binder died"),
         true,
         10.5,
         false,
         {"[AF] GetInstallReferrerInfo бросил синхронное исключение: binder died", kTimeoutLine, "[AF] InitAppsFlyer"},
         std::nullopt,
         std::nullopt,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not per case, so the calls and SDK state left
        // by the previous case are cleared by hand.
        SetUp();
        TestWorld world;
        // Must come before Create, because Awake sends the referrer request at once. The answer
        // count is read before Create for the same reason.
        InstallReferrer::Configure(c.referrer);
        const int answered = InstallReferrer::AnswersDelivered();
        AppsFlyerAdAndIAPCallbacks* attribution = Create(c.skipOrganicUsers);
        world.StepSeconds(c.stepSeconds);
        // Stepping the engine only makes the answer due; the service's thread delivers it in its
        // own time. In the late-answer case this wait ensures that the organic answer really came
        // and was ignored before the preferences are checked.
        if (c.answerArrives) AwaitAnswers(world, answered + 1);

        std::vector<std::string> expected{std::string("[AF] Awake, skipOrganicUsers=") +
                                          (c.skipOrganicUsers ? "True" : "False")};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        size_t at = 0;
        for (const std::string& line : expected) {
            // The search goes on from the last match, which enforces the order. After a missing
            // line the index stays at the end of the log, so the lines that follow are reported as
            // well.
            while (at < world.Log().size() && world.Log()[at].message != line)
                ++at;
            EXPECT_LT(at, world.Log().size()) << "missing, or out of order: " << line;
        }
        EXPECT_EQ(Handlings(world), 1) << "the race is handled exactly once";
        EXPECT_FALSE(world.LogContains(kSecondStartLine));
        EXPECT_EQ(AttributionCalls::Names("install_referrer"), std::vector<std::string>{"GetInstallReferrerInfo"});
        EXPECT_EQ(Saved("AF_InstallReferrerProcessed"), c.processed);
        EXPECT_EQ(Saved("AF_IsOrganicUser"), c.organic);
        EXPECT_FALSE(PlayerPrefs::HasKey("save-ID"));
        // True for a skipped organic user too, since the claim covers both starting and skipping;
        // IsStarted below tells the two apart.
        EXPECT_TRUE(attribution->HasStartedAppsFlyer());
        EXPECT_EQ(sdk::AppsFlyer::IsStarted(), c.started);
        const std::vector<std::string> sdkCalls =
            c.started ? std::vector<std::string>{"SetIsDebug", "InitSdk", "StartSdk"} : std::vector<std::string>{};
        EXPECT_EQ(AttributionCalls::Names("appsflyer"), sdkCalls);
        EXPECT_TRUE(AttributionCalls::Names("purchase_connector").empty());
        // Has to run before the two log checks below, which look for the line that this impression
        // writes.
        EXPECT_EQ(ForwardsAdRevenue(), c.forwarded);
        EXPECT_EQ(world.LogContains("[AF] Органика — пропускаем AdRevenue лог"), !c.forwarded);
        EXPECT_EQ(world.LogContains("[AF] LogAdRevenue"), c.forwarded);
        // Only a throwing request is logged as an error; an error answer from the service and a
        // time-out are not.
        EXPECT_EQ(world.Errors().size(), c.referrer.answer == InstallReferrerAnswer::Throw ? 1u : 0u);
    }
}

TEST_F(AttributionTest, TheTimeOutFallsAtTenSecondsOfEngineTime) {
    TestWorld world;
    // With no answer coming, only the time-out can start the SDK here.
    InstallReferrer::Configure(Referrer(InstallReferrerAnswer::None, ""));
    AppsFlyerAdAndIAPCallbacks* attribution = Create();
    // Checks at 9.9 s and then at 10.1 s, leaving 0.1 s on either side because frames need not
    // land exactly on the limit.
    world.StepSeconds(AppsFlyerAdAndIAPCallbacks::ReferrerTimeoutSeconds - 0.1);
    EXPECT_FALSE(world.LogContains(kTimeoutLine));
    EXPECT_FALSE(attribution->HasStartedAppsFlyer());
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.LogContains(kTimeoutLine));
    EXPECT_TRUE(sdk::AppsFlyer::IsStarted());
}

TEST_F(AttributionTest, LaterRunsUseTheSavedVerdictWithoutAskingAndUnansweredRunsAskAgain) {
    struct Case {
        const char* name;
        std::optional<int> processed, organic;
        const char* firstLine;  // after the Awake line
        bool asks, started;
    };
    const Case cases[] = {
        {"saved non-organic", 1, 0, "[AF] Кеш referrer: isOrganicUser=False", false, true},
        {"saved organic", 1, 1, "[AF] Кеш referrer: isOrganicUser=True", false, false},
        {"nothing saved by an unanswered run", std::nullopt, std::nullopt, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        TestWorld::Options options;
        TestWorld first;  // the earlier run, on the same data directory
        // The later world opens the same data directory, so what the first run saved, or left
        // unsaved, is all that passes between them.
        options.dataDir = first.DataDir();
        if (c.processed) {
            PlayerPrefs::SetInt("AF_InstallReferrerProcessed", *c.processed);
            PlayerPrefs::SetInt("AF_IsOrganicUser", *c.organic);
        } else {
            InstallReferrer::Configure(Referrer(InstallReferrerAnswer::None, ""));
            Create();
            first.StepSeconds(10.2);
            ASSERT_TRUE(first.LogContains(kTimeoutLine));
        }
        first.Shutdown();
        // Drops the first run's referrer request and start, so that the checks below see only what
        // the later run did.
        AttributionCalls::Clear();
        sdk::AppsFlyer::Reset();

        TestWorld later(options);
        // Non-organic for the saved cases as well: if a run with a saved organic verdict asked
        // after all, this answer would start the SDK and the case would fail.
        InstallReferrer::Configure(Referrer(InstallReferrerAnswer::Referrer, kNonOrganic));
        const int answered = InstallReferrer::AnswersDelivered();
        AppsFlyerAdAndIAPCallbacks* attribution = Create();
        ASSERT_GE(later.Log().size(), c.firstLine ? 2u : 1u);
        EXPECT_EQ(later.Log()[0].message, "[AF] Awake, skipOrganicUsers=True");
        if (c.firstLine) {
            EXPECT_EQ(later.Log()[1].message, c.firstLine);
            // Decided in the creation step, before any frame.
            EXPECT_TRUE(attribution->HasStartedAppsFlyer());
        }
        EXPECT_EQ(!AttributionCalls::Names("install_referrer").empty(), c.asks);
        later.StepSeconds(0.3);
        if (c.asks) AwaitAnswers(later, answered + 1);
        EXPECT_EQ(sdk::AppsFlyer::IsStarted(), c.started);
        EXPECT_EQ(Handlings(later), c.asks ? 1 : 0);
        // Holds in all three cases: two had it saved beforehand, and in the third the later run's
        // answer saves it.
        EXPECT_EQ(Saved("AF_InstallReferrerProcessed"), 1);
        later.Shutdown();
    }
}

TEST_F(AttributionTest, TheVerdictReachesTheFileAtOnceWithoutTheFrameFlush) {
    TestWorld world;
    InstallReferrer::Configure(Referrer(InstallReferrerAnswer::Referrer, kOrganicMixedCase, 0));
    const int answered = InstallReferrer::AnswersDelivered();
    Create();
    world.Step();  // the service's timer fires and its thread answers
    // The same wait as AwaitAnswers but without its closing frame, since a frame would flush the
    // preferences and hide whether the handling saves them itself.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (InstallReferrer::AnswersDelivered() <= answered && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Shows that the handling is still waiting in the queue, so the drain below is what performs
    // it.
    ASSERT_GT(engine::MainThreadQueue::PendingCount(), 0u);
    engine::MainThreadQueue::Drain();  // the posted handling alone, outside any frame

    EXPECT_FALSE(PlayerPrefs::Current().IsDirty());
    // A separate store opened on the file reads what has reached the disk, not the values
    // PlayerPrefs holds in memory.
    engine::PrefsStore file;
    ASSERT_TRUE(file.Open(world.DataDir() / "prefs.sqlite"));
    EXPECT_EQ(file.GetInt("AF_InstallReferrerProcessed"), 1);
    EXPECT_EQ(file.GetInt("AF_IsOrganicUser"), 1);
}

TEST_F(AttributionTest, TheAnswerAndTheTimeOutRacingOnTwoThreadsAreHandledOnceOnTheMainThread) {
    TestWorld world;
    // Keeps the service itself silent, so the only contenders are the two threads below, which
    // call the entry points directly.
    InstallReferrer::Configure(Referrer(InstallReferrerAnswer::None, ""));
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex lock;
    std::vector<std::thread::id> loggedOn;  // threads that wrote "[AF]" lines
    // Runs on whichever thread logs, so it may be called from several at once; the lock protects
    // the list.
    const int sink = engine::Debug::AddSink([&](const engine::LogEntry& e) {
        if (e.message.rfind("[AF]", 0) != 0) return;
        std::lock_guard<std::mutex> guard(lock);
        loggedOn.push_back(std::this_thread::get_id());
    });
    sdk::InstallReferrerInfo answer;
    answer.installReferrer = kNonOrganic;

    constexpr int kRounds = 200;
    int answerWon = 0, timeoutWon = 0;
    for (int round = 0; round < kRounds; ++round) {
        AttributionCalls::Clear();
        sdk::AppsFlyer::Reset();
        // A verdict saved by the previous round would make Create start the SDK at once, with no
        // race left to run.
        PlayerPrefs::DeleteAll();
        world.ClearLog();
        AppsFlyerAdAndIAPCallbacks* attribution = Create(false);

        // A starting gate: each thread reports ready and then spins, and both are released
        // together once the count is 2. Spinning rather than sleeping keeps their calls close
        // enough to collide.
        std::atomic<bool> go{false};
        std::atomic<int> ready{0};
        auto fire = [&](bool isAnswer) {
            ++ready;
            while (!go.load()) {
            }
            if (isAnswer)
                attribution->OnInstallReferrerAnswer(answer);
            else
                attribution->OnReferrerTimeout();
        };
        std::thread service(fire, true);
        std::thread timer(fire, false);
        while (ready.load() < 2) {
        }
        go = true;
        service.join();
        timer.join();
        // The winner has only claimed the race and posted its result; handling waits for the next
        // frame on the main thread.
        ASSERT_EQ(Handlings(world), 0) << "nothing is handled on the racing threads";
        ASSERT_FALSE(attribution->HasStartedAppsFlyer());

        world.Step();
        ASSERT_EQ(Handlings(world), 1) << "round " << round;
        ASSERT_TRUE(sdk::AppsFlyer::IsStarted());
        ASSERT_FALSE(world.LogContains(kSecondStartLine));
        const bool answered = world.LogContains(kReferrerLine);
        // The log shows who won, and the preferences must agree: a verdict is saved only when the
        // answer won.
        ASSERT_EQ(Saved("AF_InstallReferrerProcessed"), answered ? std::optional<int>(1) : std::nullopt);
        answerWon += answered ? 1 : 0;
        timeoutWon += answered ? 0 : 1;
        // Removes the instance at once; otherwise the next round's component would be a duplicate
        // and destroy its own object.
        engine::Object::DestroyImmediate(attribution->GetGameObject());
    }
    engine::Debug::RemoveSink(sink);
    for (const std::thread::id& id : loggedOn)
        EXPECT_EQ(id, mainThread);
    // Which side wins a round is up to the scheduler, so only the sum is checked.
    EXPECT_EQ(answerWon + timeoutWon, kRounds);
}

TEST_F(AttributionTest, ASecondStartOnlyWarns) {
    TestWorld world;
    // With a verdict saved, Create already starts the SDK, which makes the explicit call below the
    // second one.
    PlayerPrefs::SetInt("AF_InstallReferrerProcessed", 1);
    PlayerPrefs::SetInt("AF_IsOrganicUser", 0);
    AppsFlyerAdAndIAPCallbacks* attribution = Create();
    attribution->StartAppsFlyer();
    EXPECT_EQ(world.LogCount(kSecondStartLine), 1);
    EXPECT_EQ(world.Log().back().type, engine::LogType::Warning);
    EXPECT_EQ(world.LogCount("[AF] InitAppsFlyer"), 1);
    EXPECT_EQ(AttributionCalls::Names("appsflyer"), (std::vector<std::string>{"SetIsDebug", "InitSdk", "StartSdk"}));
}

TEST_F(AttributionTest, TheSdkStartsWithTheConfiguredKeysAndNoKeyReachesTheFile) {
    TestWorld world;
    // Set before Create, because empty keys are filled from the settings when the component wakes.
    sdk::AppsFlyer::Configure(sdk::Settings(
        engine::ParseJson(R"({"attribution": {"devKey": "Zz9TestKey0000000000000", "iosAppId": "987654321"}})")));
    // Only the processed flag is saved; with no organic key the user counts as non-organic, so the
    // SDK starts.
    PlayerPrefs::SetInt("AF_InstallReferrerProcessed", 1);
    Create();
    const auto& calls = AttributionCalls::Recorded();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, (engine::Json{{"isDebug", false}}));
    EXPECT_EQ(calls[1].args, (engine::Json{{"hasDevKey", true}, {"appId", "987654321"}, {"hasListener", true}}));
    world.Shutdown();
    std::ifstream in(world.DataDir() / AttributionCalls::FILE_NAME);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding a recorded call first proves that the file was written and read; otherwise the
    // missing key below would prove nothing.
    EXPECT_NE(text.find("\"StartSdk\""), std::string::npos);
    EXPECT_EQ(text.find("Zz9TestKey"), std::string::npos);
    sdk::AppsFlyer::Configure(sdk::Settings());
}

TEST_F(AttributionTest, PurchaseTrackingSetsUpTheConnectorInOrderAndItsSourcesAddTheCounts) {
    TestWorld world;
    PlayerPrefs::SetInt("AF_InstallReferrerProcessed", 1);
    AppsFlyerAdAndIAPCallbacks* attribution = Create(true, true);
    EXPECT_EQ(
        AttributionCalls::Names("purchase_connector"),
        (std::vector<std::string>{"Init", "SetStoreKitVersion", "SetAutoLogPurchaseRevenue",
                                  "SetPurchaseRevenueValidationListeners", "SetPurchaseRevenueDataSource",
                                  "SetPurchaseRevenueDataSourceStoreKit2", "Build", "StartObservingTransactions"}));
    const auto& calls = AttributionCalls::Recorded();
    // Indexes 0 to 2 hold the SDK's own calls, SetIsDebug, InitSdk and StartSdk, so the
    // connector's calls begin at 3. The saved verdict keeps a referrer request out of the list.
    EXPECT_EQ(calls[3].args, (engine::Json{{"store", "GOOGLE"}, {"hasListener", true}}));
    EXPECT_EQ(calls[4].args, (engine::Json{{"version", "SK2"}}));
    EXPECT_EQ(calls[5].args["options"], (engine::Json{"AutoRenewableSubscriptions", "InAppPurchases"}));
    EXPECT_EQ(calls[6].args, (engine::Json{{"enabled", true}}));
    const int init = world.LogCount("[AF] InitPurchaseConnector");
    EXPECT_EQ(init, 1);
    EXPECT_EQ(world.Log().back().message, "[AF] Purchase Connector initialized successfully");

    // Goes through the connector, which asks the StoreKit 2 source: two products and one
    // transaction give counts of 2 and 1. The direct call below uses one product and two
    // transactions, so swapped counts would show in either.
    EXPECT_EQ(sdk::AppsFlyerPurchaseConnector::ReportPurchase({"coins_500", "no_ads"}, {"GPA.3301"}),
              (engine::Json{{"storekit_version", "2.0"},
                            {"additional_param", "sk2_value"},
                            {"product_count", 2},
                            {"transaction_count", 1}}));
    EXPECT_EQ(attribution->PurchaseRevenueAdditionalParametersForProducts({"coins_500"}, {"GPA.1", "GPA.2"}),
              (engine::Json{{"storekit_version", "1.0"},
                            {"additional_param", "sk1_value"},
                            {"product_count", 1},
                            {"transaction_count", 2}}));
    // A destroyed source is never asked again.
    engine::Object::DestroyImmediate(attribution->GetGameObject());
    EXPECT_TRUE(sdk::AppsFlyerPurchaseConnector::ReportPurchase({"coins_500"}, {"GPA.4"}).is_null());
}

TEST_F(AttributionTest, ADuplicateDestroysItsObjectAndTheFirstStaysTheInstance) {
    TestWorld world;
    PlayerPrefs::SetInt("AF_InstallReferrerProcessed", 1);
    AppsFlyerAdAndIAPCallbacks* first = Create();
    AppsFlyerAdAndIAPCallbacks* second = Create();
    // Taken while the duplicate's object still exists: its destruction takes effect by the end of
    // the next frame, after which the reference reads null.
    engine::Ref<engine::GameObject> secondObject(second->GetGameObject());
    world.Step();
    EXPECT_EQ(secondObject.Get(), nullptr);
    EXPECT_EQ(AppsFlyerAdAndIAPCallbacks::Instance(), first);
    EXPECT_EQ(world.LogCount("[AF] Awake"), 1);
    EXPECT_EQ(world.LogCount("[AF] InitAppsFlyer"), 1);
}

TEST_F(AttributionTest, AdRevenueWithNoInstanceIsForwarded) {
    TestWorld world;
    // Confirms that no instance is left from an earlier test, as a live one that skips an organic
    // user would suppress the impression.
    EXPECT_EQ(AppsFlyerAdAndIAPCallbacks::Instance(), nullptr);
    EXPECT_TRUE(ForwardsAdRevenue());
    EXPECT_TRUE(world.LogContains("[AF] LogAdRevenue"));
}
