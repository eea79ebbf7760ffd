// The facade's queue, conversions and ad-revenue mapping, checked at the stand-ins.
#include "telemetry/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/Json.h"
#include "engine/testing/TestWorld.h"
#include "sdk/analytics/ByteBrew.h"
#include "sdk/analytics/FirebaseAnalytics.h"

using namespace game;
using engine::testing::TestWorld;
using sdk::ByteBrew;
using sdk::FirebaseAnalytics;

namespace {

// The facade and both services keep static state, so each test starts from an unready facade and
// empty records. ByteBrew is initialized again because its reset comes just before.
struct AnalyticsTest : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        Analytics::Reset();
        FirebaseAnalytics::ClearRecorded();
        ByteBrew::Reset();
        ByteBrew::InitializeByteBrew();
    }
    void TearDown() override { Analytics::Reset(); }
    static std::vector<std::string> FirebaseNames() {
        std::vector<std::string> names;
        for (auto& [name, params] : FirebaseAnalytics::Recorded())
            names.push_back(name);
        return names;
    }
    // Returns the first match in recording order, or null when the event or the key is absent. The
    // pointer leads into the recorded data, so use it before the record is cleared.
    static const sdk::FirebaseParameter* Param(const std::string& event, const std::string& key) {
        for (auto& [name, params] : FirebaseAnalytics::Recorded())
            if (name == event)
                for (auto& p : params)
                    if (p.name == key) return &p;
        return nullptr;
    }
};

}  // namespace

// Queues one event through each kind of sending call, to show that they share a single queue and
// keep their order across kinds.
TEST_F(AnalyticsTest, EventsWaitForReadinessAndLeaveTheQueueInOrder) {
    Analytics::Event("a");
    Analytics::EventWithParam("b", "p", "text");
    Analytics::EventWithParam("c", "p", 7);
    Analytics::EventWithParams("d", {{"x", 1}});
    EXPECT_TRUE(FirebaseAnalytics::Recorded().empty());
    ASSERT_EQ(ByteBrew::Recorded().size(), 1u);  // the second service is never queued
    EXPECT_EQ(ByteBrew::Recorded()[0].name, "d");
    // Flushing also switches the facade to ready, which is why "e" below goes out without a second
    // flush.
    Analytics::SendDelayedEvents();
    EXPECT_EQ(FirebaseNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Analytics::DelayedCount(), 0u);
    Analytics::Event("e");
    EXPECT_EQ(FirebaseNames().back(), "e");
    // The parameter was passed as a plain int; the record holds it as int64_t, and std::get throws
    // if the variant holds another type.
    EXPECT_EQ(std::get<int64_t>(Param("c", "p")->value), 7);
}

TEST_F(AnalyticsTest, EachServiceConvertsParametersItsOwnWay) {
    Analytics::SendDelayedEvents();
    // One parameter for each conversion rule: 0.5f becomes the text "0.5" for ByteBrew and is left
    // out for Firebase, true becomes "true" for one and "True" for the other, and 3 becomes "3" or
    // stays an integer. The empty key is dropped for ByteBrew with a log line.
    Analytics::EventWithParams("e", {{"half", 0.5f}, {"flag", true}, {"n", 3}, {"s", "v"}, {"", 1}});
    auto& bb = ByteBrew::Recorded().at(0).parameters;
    EXPECT_EQ(bb.at("half"), "0.5");
    EXPECT_EQ(bb.at("flag"), "true");
    EXPECT_EQ(bb.at("n"), "3");
    EXPECT_EQ(bb.count(""), 0u);
    EXPECT_EQ(Param("e", "half"), nullptr);  // floats reach the second service only
    EXPECT_EQ(std::get<std::string>(Param("e", "flag")->value), "True");
    EXPECT_EQ(std::get<int64_t>(Param("e", "n")->value), 3);
    EXPECT_TRUE(world.LogContains("Analytics param key is null or empty for ByteBrew event."));
}

TEST_F(AnalyticsTest, CheckpointEventSendsItsFiveParametersInOrder) {
    Analytics::SendDelayedEvents();
    // The distinct numbers stand for level 3, count 10, index 2 and checkpoint 4. The checkpoint
    // is the last argument and goes out under the key "stage_number".
    Analytics::CheckpointEvent(3, 10, 2, "ClassicObby", 4);
    auto& [name, params] = FirebaseAnalytics::Recorded().at(0);
    EXPECT_EQ(name, "checkpoint_passed");
    std::vector<std::string> keys;
    for (auto& p : params)
        keys.push_back(p.name);
    // Comparing whole vectors catches a missing, extra or reordered key, which separate lookups
    // would miss.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level_number", "level_count", "level_index", "gamemode", "stage_number"}));
}

TEST_F(AnalyticsTest, AdRevenueMapsTheFormatForBothServices) {
    struct Case {
        const char* format;
        const char* adFormat;
        const char* byteBrewType;
    };
    // The two services name formats differently: "mrec" is "Mrec" for Firebase but counts as
    // "Banner" for ByteBrew, and "REWARDED" becomes "Rewarded" and "Reward". The upper-case input
    // shows that the incoming case does not carry over.
    for (Case c : {Case{"REWARDED", "Rewarded", "Reward"}, Case{"mrec", "Mrec", "Banner"},
                   Case{"banner", "Banner", "Banner"}, Case{"interstitial", "Interstitial", "Interstitial"}}) {
        // Emptying both records for each case makes index 0 and the first match belong to the
        // current format.
        FirebaseAnalytics::ClearRecorded();
        ByteBrew::Reset();
        ByteBrew::InitializeByteBrew();
        Analytics::TrackAdRevenue({c.format, "unit-1", "net", "USD", 0.25});
        ASSERT_EQ(ByteBrew::Recorded().size(), 1u);
        EXPECT_EQ(ByteBrew::Recorded()[0].name, c.byteBrewType);
        ASSERT_NE(Param("ad_impression", "ad_format"), nullptr) << c.format;
        EXPECT_EQ(std::get<std::string>(Param("ad_impression", "ad_format")->value), c.adFormat);
        EXPECT_EQ(std::get<std::string>(Param("ad_impression", "ad_platform")->value), "AdMob");
        EXPECT_EQ(std::get<std::string>(Param("ad_impression", "ad_source")->value), "net");
        EXPECT_EQ(std::get<std::string>(Param("ad_impression", "ad_unit_name")->value), "unit-1");
        EXPECT_EQ(std::get<std::string>(Param("ad_impression", "currency")->value), "USD");
        EXPECT_DOUBLE_EQ(std::get<double>(Param("ad_impression", "value")->value), 0.25);
    }
    FirebaseAnalytics::ClearRecorded();
    ByteBrew::Reset();
    // An impression with an empty format is dropped for both services, even though its revenue is
    // 1.
    Analytics::TrackAdRevenue({"", "unit", "net", "USD", 1});
    EXPECT_TRUE(ByteBrew::Recorded().empty());
    EXPECT_TRUE(FirebaseAnalytics::Recorded().empty());
}

// The impression is revenue: it must not wait in a queue that a failed dependency check never flushes.
TEST_F(AnalyticsTest, AdImpressionGoesOutAtOnceWhetherOrNotTheServiceIsReady) {
    // Runs the same two calls before and after readiness; only the ordinary event may behave
    // differently.
    for (bool ready : {false, true}) {
        Analytics::Reset();
        FirebaseAnalytics::ClearRecorded();
        if (ready) Analytics::SendDelayedEvents();
        Analytics::Event("queued_or_sent");
        Analytics::TrackAdRevenue({"rewarded", "unit-1", "net", "USD", 0.5});
        ASSERT_NE(Param("ad_impression", "value"), nullptr) << "ready " << ready;
        EXPECT_DOUBLE_EQ(std::get<double>(Param("ad_impression", "value")->value), 0.5);
        // When ready, both events are recorded and none is queued. When not ready, the impression
        // alone is recorded and the ordinary event is the one left in the queue.
        EXPECT_EQ(FirebaseNames().size(), ready ? 2u : 1u) << "other events still wait for readiness";
        EXPECT_EQ(Analytics::DelayedCount(), ready ? 0u : 1u);
        if (!ready) {
            Analytics::SendDelayedEvents();
            // The impression comes first although it was tracked second, because it skipped the
            // queue.
            EXPECT_EQ(FirebaseNames(), (std::vector<std::string>{"ad_impression", "queued_or_sent"}))
                << "flushing the queue does not send the impression twice";
        }
    }
}

TEST_F(AnalyticsTest, TheStandInsWriteOneLinePerEventInOrder) {
    Analytics::SendDelayedEvents();
    Analytics::Event("first");
    Analytics::EventWithParam("second", "k", 2);
    std::ifstream in(world.DataDir() / "analytics.jsonl");
    std::vector<engine::Json> lines;
    // Each line must parse as a JSON document of its own, so an event split over two lines would
    // fail here.
    for (std::string line; std::getline(in, line);)
        lines.push_back(engine::ParseJson(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["service"], "firebase");
    EXPECT_EQ(lines[1]["params"]["k"], 2);
    // The large lower bound rules out a time counted from the start of the test.
    EXPECT_GT(lines[1]["time"].get<double>(), 1.7e9);
}
