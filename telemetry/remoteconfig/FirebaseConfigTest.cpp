// Typed reads before and after the load, the 32-bit cut, conversion errors, and a fetch that does not succeed.
#include "telemetry/remoteconfig/FirebaseConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/data/Json.h"
#include "engine/testing/TestWorld.h"
#include "sdk/firebase/FirebaseRemoteConfig.h"

using namespace game;
using engine::Json;

namespace {

// Gives each test a world, an unloaded config and a count of Loaded events. Serve must come before
// Load, since it sets what the fetch will find. The world is declared first, so it is destroyed
// after the config.
class FirebaseConfigTest : public ::testing::Test {
protected:
    // Serves `values` with the given fetch outcome; the fetch takes one frame.
    void Serve(const Json& values, sdk::LastFetchStatus result = sdk::LastFetchStatus::Success) {
        const auto file = world.DataDir() / "remote.json";
        engine::testing::WriteFile(file, engine::DumpJson(values));
        sdk::FirebaseRemoteConfig::Configure({file, true, 0, result});
        // Every call adds another handler, so a test that called Serve twice would count each load
        // twice.
        config.Loaded.Add([this] { ++loadedEvents; });
    }
    void Load() {
        config.LoadConfig();
        // The fetch takes a frame and the activation continues after it, so one step would not be
        // enough to rely on.
        world.Step(3);
    }

    engine::testing::TestWorld world;
    FirebaseConfig config;
    int loadedEvents = 0;
};

}  // namespace

TEST_F(FirebaseConfigTest, ReadsBeforeTheLoadGiveDefaultsAndCacheNothing) {
    Serve({{"flag", true}, {"count", 7}, {"ratio", 0.5}, {"name", "obby"}});
    // The file already holds these keys, but _config is still null, so Lookup finds nothing and
    // each getter falls back to its absent value.
    EXPECT_FALSE(config.GetBool("flag"));
    EXPECT_EQ(config.GetInt("count"), 0);
    EXPECT_EQ(config.GetFloat("ratio"), 0.0f);
    EXPECT_EQ(config.GetString("name"), "");
    Load();
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(config.GetBool("flag"));
    EXPECT_EQ(config.GetInt("count"), 7);
    EXPECT_FLOAT_EQ(config.GetFloat("ratio"), 0.5f);
    EXPECT_EQ(config.GetString("name"), "obby");
    // A key the server does not hold reads as the absent value every time.
    EXPECT_FALSE(config.GetBool("missing"));
    EXPECT_EQ(config.GetInt("missing"), 0);
    EXPECT_EQ(config.GetString("missing"), "");
}

TEST_F(FirebaseConfigTest, LogsTheFetchAndTheLoadWithTheFetchTime) {
    Serve({{"flag", true}});
    Load();
    EXPECT_TRUE(world.LogContains("Fetching data..."));
    // The world's wall clock starts at 2026-01-01 00:00:00 UTC; the fetch ends in the first frame.
    EXPECT_TRUE(world.LogContains("Remote data loaded and ready for use. Last fetch time 01/01/2026 00:00:00."));
}

TEST_F(FirebaseConfigTest, ConvertsTheRemoteTextsAsTheServiceDoes) {
    // 4294967301 is 2^32 + 5 and keeps 5 in its low 32 bits; 2147483648 is 2^31 and becomes the
    // lowest int. 1e300 lies far above the float maximum of about 3.4e38. The quoted entries check
    // conversion from text, the bare ones from JSON numbers.
    Serve({{"above", 4294967301LL},
           {"half", 2147483648LL},
           {"quarter", "0.25"},
           {"five", 5},
           {"yes", "yes"},
           {"off", "off"},
           {"empty", ""},
           {"huge", 1e300},
           {"one", "1"}});
    Load();
    EXPECT_EQ(config.GetInt("above"), 5) << "the low 32 bits, not the maximum";
    EXPECT_EQ(config.GetInt("half"), std::numeric_limits<int>::min());
    EXPECT_FLOAT_EQ(config.GetFloat("quarter"), 0.25f);
    EXPECT_FLOAT_EQ(config.GetFloat("five"), 5.0f);
    EXPECT_TRUE(std::isinf(config.GetFloat("huge")));
    EXPECT_TRUE(config.GetBool("yes"));
    EXPECT_FALSE(config.GetBool("off"));
    // An empty text is a valid boolean and reads as false; it does not raise the format error that
    // "maybe" does in the next test.
    EXPECT_FALSE(config.GetBool("empty"));
    // One key, three independent caches.
    EXPECT_TRUE(config.GetBool("one"));
    EXPECT_EQ(config.GetString("one"), "1");
    EXPECT_EQ(config.GetInt("one"), 1);
}

TEST_F(FirebaseConfigTest, AValueOfTheWrongKindRaisesOutOfTheRead) {
    Serve({{"word", "true"}, {"maybe", "maybe"}, {"pi", "3.14"}});
    Load();
    // The text "true" is a boolean but not a number, and "3.14" below is a number but not an
    // integer, so the integer view rejects both.
    EXPECT_THROW(config.GetInt("word"), engine::FormatError);
    EXPECT_THROW(config.GetFloat("word"), engine::FormatError);
    EXPECT_THROW(config.GetInt("pi"), engine::FormatError);
    try {
        config.GetBool("maybe");
        // Reached only when the read did not throw. The try block stands in place of EXPECT_THROW
        // because the message, which names the key, is checked too.
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatError& e) {
        EXPECT_STREQ(e.what(), "ConfigValue 'maybe' is not a boolean value");
    }
}

// Uses no fixture, because each outcome needs a fresh world and a config that has never loaded.
TEST(FirebaseConfigFetchTest, AFetchThatDoesNotSucceedLeavesItUnloadedForTheRun) {
    for (auto [result, name] :
         {std::pair{sdk::LastFetchStatus::Failure, "Failure"}, std::pair{sdk::LastFetchStatus::Pending, "Pending"}}) {
        engine::testing::TestWorld local;
        FirebaseConfig failing;
        int loaded = 0;
        failing.Loaded.Add([&] { ++loaded; });
        const auto file = local.DataDir() / "remote.json";
        // The flag is true in the file, so the false read at the end comes from the failed fetch
        // and not from a missing key.
        engine::testing::WriteFile(file, R"({"flag": true})");
        sdk::FirebaseRemoteConfig::Configure({file, true, 0, result});
        failing.LoadConfig();
        // Well beyond the three frames a successful load is given, so a late activation or a
        // repeated fetch would show in the checks below.
        local.Step(10);
        EXPECT_EQ(local.LogCount(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") + name), 1) << name;
        EXPECT_FALSE(failing.IsLoaded()) << name;
        EXPECT_EQ(loaded, 0) << name;
        EXPECT_FALSE(failing.GetBool("flag")) << name;
    }
}

TEST_F(FirebaseConfigTest, InitializeReportsAtOnceAndLoadsNothing) {
    int reports = 0;
    config.onInitialized.Add([&] { ++reports; });
    config.Initialize();
    EXPECT_EQ(reports, 1);
    // Gives a fetch wrongly started by Initialize the frames it would need to finish and set
    // IsLoaded.
    world.Step(3);
    EXPECT_FALSE(config.IsLoaded());
    EXPECT_FALSE(world.LogContains("Fetching data..."));
}
