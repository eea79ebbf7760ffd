// Dotted-key reads with defaults, overlays, and settings that never stop the game.
#include "sdk/settings/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/TestWorld.h"

using sdk::Settings;

namespace {
// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a Load on the next line reads the whole text.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}
}  // namespace

TEST(SettingsTest, ReadsDottedKeysWithDefaults) {
    Settings s(engine::ParseJson(R"({"firebase": {"delayMs": 150, "status": "Available", "on": true, "ratio": 0.5}})"));
    EXPECT_EQ(s.GetInt("firebase.delayMs", 0), 150);
    // An integral value also reads as a number: 150 gives 150.0. The reverse does not hold, as the
    // 1.5 read through GetInt in the next test shows.
    EXPECT_DOUBLE_EQ(s.GetDouble("firebase.delayMs", 0), 150.0);
    EXPECT_DOUBLE_EQ(s.GetDouble("firebase.ratio", 0), 0.5);
    EXPECT_EQ(s.GetString("firebase.status", ""), "Available");
    EXPECT_TRUE(s.GetBool("firebase.on", false));
    EXPECT_TRUE(s.Has("firebase.on"));
    EXPECT_FALSE(s.Has("firebase.off"));
    EXPECT_EQ(s.GetInt("firebase.missing", 7), 7);
    EXPECT_EQ(s.GetString("nothing.at.all", "fallback"), "fallback");
    // The path runs through a text value, which has no members, so the key counts as missing and
    // gives 3.
    EXPECT_EQ(s.GetInt("firebase.status.deeper", 3), 3);
}

TEST(SettingsTest, AValueOfTheWrongTypeIsLoggedAndReadsAsTheDefault) {
    engine::testing::TestWorld world;
    Settings s(engine::ParseJson(R"({"platform": {"device": 3}, "delay": 1.5})"));
    EXPECT_EQ(s.GetString("platform.device", "desktop"), "desktop");
    // 1.5 is neither rounded nor cut to 1; the default 9 comes back whole.
    EXPECT_EQ(s.GetInt("delay", 9), 9);
    EXPECT_TRUE(world.LogContains("'platform.device' is not a text"));
    EXPECT_TRUE(world.LogContains("'delay' is not an integer"));
}

TEST(SettingsTest, AnOverrideFileIsLaidOverTheDefaultsMemberByMember) {
    engine::testing::TestWorld world;
    const auto defaults = world.DataDir() / "defaults.json";
    const auto overrides = world.DataDir() / "overrides.json";
    Write(defaults, R"({"firebase": {"status": "Available", "delayMs": 150}, "platform": {"device": "desktop"}})");
    Write(overrides, R"({"firebase": {"delayMs": 0}, "extra": [1, 2]})");
    Settings s = Settings::Load(defaults, overrides);
    EXPECT_EQ(s.GetString("firebase.status", ""), "Available");
    // The default here is -1, so a result of 0 can come from the override file alone and not from
    // a key lost in the merge.
    EXPECT_EQ(s.GetInt("firebase.delayMs", -1), 0);
    EXPECT_EQ(s.GetString("platform.device", ""), "desktop");
    EXPECT_TRUE(s.Root()["extra"].is_array());

    s.Set("platform.device", "mobile");
    // Neither "new" nor "nested" exists yet; Set creates both objects before it stores 4.
    s.Set("new.nested.key", 4);
    EXPECT_EQ(s.GetString("platform.device", ""), "mobile");
    EXPECT_EQ(s.GetInt("new.nested.key", 0), 4);
}

TEST(SettingsTest, AMissingOrMalformedFileIsLoggedAndReadsAsEmpty) {
    engine::testing::TestWorld world;
    const auto broken = world.DataDir() / "broken.json";
    Write(broken, "{not json");
    EXPECT_FALSE(Settings::Load(world.DataDir() / "absent.json").Has("anything"));
    EXPECT_FALSE(Settings::Load(broken).Has("not"));
    // Two failed loads leave two errors, one for the absent file and one for the malformed one.
    EXPECT_EQ(world.Errors().size(), 2u);
}
