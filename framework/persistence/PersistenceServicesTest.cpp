// The launch counter, the named dates and the run counters on top of the save service.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/CounterService.h"
#include "framework/persistence/DataExtensions.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/persistence/SessionCounter.h"
#include "framework/persistence/TimestampService.h"

using namespace game;
using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;
using engine::testing::TestWorld;

namespace {

// Pins the process time zone for one test, so local-time readings are known.
struct ZoneScope {
    std::string saved;
    // Tells an unset TZ from one set to an empty text, since the two are restored differently.
    bool had;
    explicit ZoneScope(const char* tz) {
        const char* old = std::getenv("TZ");
        had = old != nullptr;
        if (old) saved = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Restoring in the destructor also covers a test that returns early from a failed ASSERT.
    ~ZoneScope() {
        if (had)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

}  // namespace

TEST(SessionCounterTest, CountsLaunchesAcrossRunsOnOneDataDirectory) {
    auto dir = std::filesystem::temp_directory_path() / "freewheel-session-test";
    // The directory has a fixed name, so leftovers of an interrupted run would otherwise raise the
    // first count above 1.
    std::filesystem::remove_all(dir);
    for (int run = 1; run <= 2; ++run) {
        TestWorld::Options o;
        o.dataDir = dir;
        // Each pass builds a new world and new services on the same directory, which stands for
        // one launch; what carries over is the stored data.
        TestWorld world(o);
        SaveLoadService save;
        save.Initialize();
        // Read before the session counter exists, so the last check in the loop can show that a
        // launch costs exactly one write.
        const int saveIdBefore = PlayerPrefs::GetInt("save-ID", 0);
        SessionCounter sessions(save);
        bool reported = false;
        // The listener has to be added before Initialize, which raises the event during the call.
        sessions.onInitialized.Add([&] { reported = true; });
        sessions.Initialize();
        EXPECT_TRUE(reported);
        EXPECT_EQ(sessions.Count(), run);
        EXPECT_EQ(PlayerPrefs::GetInt("session_count", 0), run);
        EXPECT_EQ(PlayerPrefs::GetInt("save-ID", 0), saveIdBefore + 1);
    }
    std::filesystem::remove_all(dir);
}

TEST(CounterServiceTest, CountsFromZeroPerRun) {
    CounterService counters;
    EXPECT_EQ(counters.CounterValue("offer"), 0);
    for (int i = 0; i < 3; ++i)
        counters.IncreaseCounter("offer");
    EXPECT_EQ(counters.CounterValue("offer"), 3);
    EXPECT_EQ(counters.CounterValue("other"), 0);
}

// Members are built in this order and destroyed in reverse, so the world outlives both services
// and the save service outlives the timestamps that are constructed from it.
struct TimestampServiceTest : ::testing::Test {
    TestWorld world;
    SaveLoadService save;
    TimestampService stamps{save};
    void SetUp() override {
        save.Initialize();
        stamps.Initialize();
    }
};

TEST_F(TimestampServiceTest, SetStoresWholeSecondsInTheDictionaryShape) {
    // The extra 900 milliseconds must vanish: the stored number is the whole second, not the next
    // one up.
    stamps.Set("chest_second_ad_time", DateTime::FromUnixTimeSeconds(1767225600).AddMilliseconds(900));
    EXPECT_EQ(PlayerPrefs::GetString("timestamps_data"),
              R"({"tokens":[{"Key":"chest_second_ad_time","Value":1767225600}]})");
    auto back = stamps.Get("chest_second_ad_time", std::nullopt);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back->ToUnixTimeSeconds(), 1767225600);
    // One Set moved the counter from 0 to 1, and the Get in between left it alone.
    EXPECT_EQ(PlayerPrefs::GetInt("save-ID", 0), 1);  // each change is one save
}

TEST_F(TimestampServiceTest, UnknownNamesReadAsTheDefault) {
    EXPECT_FALSE(stamps.Get("never", std::nullopt));
    auto fallback = DateTime::FromUnixTimeSeconds(5);
    EXPECT_EQ(stamps.Get("never", fallback)->Ticks(), fallback.Ticks());
}

TEST_F(TimestampServiceTest, OldPerKeyValuesMoveIntoTheMap) {
    ZoneScope zone("UTC-2");  // two hours east of UTC
    struct Case {
        const char* key;
        const char* stored;
        int64_t expected;  // unix seconds, or -1 for "default"
    };
    const Case cases[] = {
        {"seconds", " 1767225600 ", 1767225600},
        {"local_text", "01/01/2026 02:00:00", 1767225600},  // no zone marker: local time
        {"garbage", "soon", -1},
    };
    for (const Case& c : cases) {
        // Written straight to the store under its own key, past the timestamp service, to imitate
        // a value saved the old way.
        PlayerPrefs::SetString(c.key, c.stored);
        auto got = stamps.Get(c.key, std::nullopt);
        if (c.expected < 0) {
            EXPECT_FALSE(got) << c.key;
            continue;
        }
        // With the zone two hours ahead of UTC, 02:00 on 1 January 2026 is midnight UTC,
        // 1767225600, the same instant as the row stored in seconds.
        ASSERT_TRUE(got) << c.key;
        EXPECT_EQ(got->ToUnixTimeSeconds(), c.expected) << c.key;
        // The read alone has put the entry into the saved map; no Set was called.
        EXPECT_NE(PlayerPrefs::GetString("timestamps_data").find(c.key), std::string::npos);
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.stored);  // the old value is left in place
    }
}

TEST_F(TimestampServiceTest, ACorruptSavedMapIsReportedAndReplacedAtTheNextSave) {
    // SetUp has already run Initialize, so the broken text is first met by the Get below, which
    // logs it and falls back to the default.
    PlayerPrefs::SetString("timestamps_data", "{broken");
    EXPECT_FALSE(stamps.Get("x", std::nullopt));
    EXPECT_TRUE(world.LogContains("cannot read \"timestamps_data\""));
    EXPECT_EQ(PlayerPrefs::GetString("timestamps_data"), "{broken");  // kept until something is saved
    stamps.Set("x", DateTime::FromUnixTimeSeconds(10));
    // The new text holds just "x": nothing of the broken map is carried over.
    EXPECT_EQ(PlayerPrefs::GetString("timestamps_data"), R"({"tokens":[{"Key":"x","Value":10}]})");
}

TEST(DateTimeZones, LocalAndUtcAroundADaylightSavingChange) {
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");  // central Europe: +1, +2 in summer
    struct Case {
        DateTime local;
        int64_t unix;
    };
    // Summer time starts on 29 March 2026. Noon is 11:00 UTC the day before and 10:00 UTC on the
    // day itself, so the two values differ by 82800 seconds, 23 hours instead of 24.
    const Case cases[] = {
        {DateTime(2026, 3, 28, 12, 0, 0, DateTimeKind::Local), 1774695600},  // the day before: +1
        {DateTime(2026, 3, 29, 12, 0, 0, DateTimeKind::Local), 1774778400},  // the day after: +2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtensions::ToUnixTime(c.local), c.unix);
        // The way back must give noon in both rows, which a single fixed offset could not do.
        EXPECT_EQ(DateTime::FromUnixTimeSeconds(c.unix).ToLocalTime().Hour(), 12);
    }
}
