// The paid modes' unlock state: the records saved at start-up, the countdowns and their completion (while the app
// runs, on a restart, when the remote lengths arrive), the subscription and the store calls.
#include "modes/unlocking/GameModeDataStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "modes/testing/UnlockRig.h"
#include "modes/unlocking/GameModeConfig.h"
#include "modes/unlocking/TimeBasedGameModeUnlocker.h"

using namespace game;
using game::testing::UnlockRig;

namespace {

constexpr const char* SLAP = UnlockRig::SLAP_TOWER;
constexpr const char* ESCAPE = UnlockRig::ESCAPE;

// One saved record as the exact text the store should hold. The comparisons are textual, so
// unlocked must come before countdownStartTime, the order in which FW_JSON_RECORD lists them.
std::string Token(const std::string& productId, bool unlocked, int64_t start) {
    return R"({"Key":")" + productId + R"(","Value":{"unlocked":)" + (unlocked ? "true" : "false") +
           R"(,"countdownStartTime":)" + std::to_string(start) + "}}";
}
// Joins the tokens in the given order, so the tests also check the order in which records are
// saved.
std::string Records(const std::vector<std::string>& tokens) {
    std::string out = R"({"tokens":[)";
    for (size_t i = 0; i < tokens.size(); ++i)
        out += (i ? "," : "") + tokens[i];
    return out + "]}";
}
// The save counter, read straight from the preferences; an unchanged value shows that nothing was
// written in between.
int SaveId() {
    return engine::PlayerPrefs::GetInt(SaveLoadService::SAVE_ID, 0);
}

}  // namespace

// Two starts over the same saved data: the first creates the records, the second must only read
// them.
TEST(GameModeDataStoreTest, FirstLaunchSavesACountdownStartingNowForEveryUnboughtPaidMode) {
    UnlockRig rig;
    const int64_t now = UnlockRig::Now();
    const int saveIdBefore = SaveId();
    GameModeDataStore& store = rig.StartDataStore();

    // In the store at once (no frame ran), as the dictionary wrapper with its fields in order, counted once.
    EXPECT_EQ(UnlockRig::SavedRecords(), Records({Token(SLAP, false, now), Token(ESCAPE, false, now)}));
    // Two records were added, yet the counter moves by one: they are saved together.
    EXPECT_EQ(SaveId(), saveIdBefore + 1);
    EXPECT_EQ(store.GetSecondsToUnlock(GameModeType::SlapTower), 86400) << "a config without a length counts a day";
    EXPECT_EQ(store.GetSecondsToUnlock(GameModeType::EscapeForBrainrots),
              rig.ShippedSeconds(GameModeType::EscapeForBrainrots));
    for (GameModeType paid : {GameModeType::SlapTower, GameModeType::EscapeForBrainrots}) {
        EXPECT_FALSE(store.ModeIsUnlocked(paid));
        EXPECT_FALSE(store.ModeIsBought(paid));
    }
    // A mode outside the catalogue is free.
    EXPECT_TRUE(store.ModeIsUnlocked(GameModeType::ClassicObby));
    EXPECT_FALSE(store.ModeIsBought(GameModeType::ClassicObby));
    // Free modes have no countdown, and 0 is the answer for that too.
    EXPECT_EQ(store.GetSecondsToUnlock(GameModeType::ClassicObby), 0);
    EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();

    // The next start finds every record and writes nothing.
    rig.world.StepSeconds(30);
    rig.StartDataStore();
    EXPECT_EQ(SaveId(), saveIdBefore + 1);
    // The saved start time survives the restart, so 30 stepped seconds leave 86370, give or take
    // one for whole-second rounding. Read through the rig, because the reference above belongs to
    // the first start.
    EXPECT_NEAR(rig.dataStore->GetSecondsToUnlock(GameModeType::SlapTower), 86400 - 30, 1);
}

// Each case saves a text, starts the store once and compares the whole result. Existing records
// keep their place, and missing ones follow in catalogue order.
TEST(GameModeDataStoreTest, StartUpKeepsSavedRecordsAndAddsTheMissingOnes) {
    // Taken from the default world options because the table is built before any rig exists; every
    // rig's clock begins at that same moment, 500 seconds later than this.
    const int64_t earlier = int64_t(engine::testing::TestWorld::Options{}.wallClockStart) - 500;
    const struct {
        const char* name;
        std::optional<std::string> saved;  // as an earlier run left it
        std::set<std::string> bought;
        bool errorLogged;
        // the records after the start, from the start time now
        std::vector<std::string> (*expected)(int64_t now, int64_t earlier);
    } cases[] = {
        {"a bought mode gets no record",
         std::nullopt,
         {SLAP},
         false,
         [](int64_t now, int64_t) { return std::vector<std::string>{Token(ESCAPE, false, now)}; }},
        {"a record never started starts now",
         Records({Token(SLAP, false, 0)}),
         {},
         false,
         [](int64_t now, int64_t) {
             // A start time of 0 means not started, so the record is treated like a new one and
             // takes the current time.
             return std::vector<std::string>{Token(SLAP, false, now), Token(ESCAPE, false, now)};
         }},
        {"a counting record keeps its start",
         Records({Token(ESCAPE, false, earlier)}),
         {},
         false,
         [](int64_t now, int64_t e) {
             // The saved record stays in front although its mode comes second in the catalogue;
             // the added one goes behind it.
             return std::vector<std::string>{Token(ESCAPE, false, e), Token(SLAP, false, now)};
         }},
        {"an unlocked record stays, even when bought since",
         Records({Token(SLAP, true, earlier)}),
         {SLAP},
         false,
         [](int64_t now, int64_t e) {
             // The purchase keeps the product off the list of unbought ones, but that list only
             // adds records and removes none.
             return std::vector<std::string>{Token(SLAP, true, e), Token(ESCAPE, false, now)};
         }},
        {"unreadable text starts from no records",
         std::string("{\"tokens\":[{\"Key\""),
         {},
         true,
         [](int64_t now, int64_t) {
             // The text breaks off inside its first key, so nothing can be recovered from it and
             // both countdowns begin anew.
             return std::vector<std::string>{Token(SLAP, false, now), Token(ESCAPE, false, now)};
         }},
        {"a product saved twice starts from no records",
         Records({Token(SLAP, true, earlier), Token(SLAP, false, earlier)}),
         {},
         true,
         [](int64_t now, int64_t) {
             // A repeated key makes the whole text unusable: even the unlocked record is dropped
             // instead of one of the two being picked.
             return std::vector<std::string>{Token(SLAP, false, now), Token(ESCAPE, false, now)};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockRig rig;
        // The saved text and the purchases have to be in place before the start, since Initialize
        // reads both.
        if (c.saved) rig.save->Set(TimeBasedGameModeUnlocker::SAVE_KEY, *c.saved);
        rig.store->bought = c.bought;
        rig.StartDataStore();
        EXPECT_EQ(UnlockRig::SavedRecords(), Records(c.expected(UnlockRig::Now(), earlier)));
        EXPECT_EQ(rig.world.LogContains("TimeBasedGameModeUnlocker: cannot read \"mode_time_based_unlock_data\""),
                  c.errorLogged);
    }
}

TEST(GameModeDataStoreTest, UnreadableRecordsStayStoredUntilTheNextSave) {
    UnlockRig rig;
    const std::string corrupt = "{\"tokens\": oops";
    rig.save->Set(TimeBasedGameModeUnlocker::SAVE_KEY, corrupt);
    // With both products bought there is no record to add, which is the one situation here where
    // start-up has no reason to save.
    rig.store->bought = {SLAP, ESCAPE};
    GameModeDataStore& store = rig.StartDataStore();
    EXPECT_EQ(rig.world.Errors().size(), 1u);
    EXPECT_EQ(UnlockRig::SavedRecords(), corrupt) << "nothing to add, so nothing is written over it";
    EXPECT_TRUE(store.ModeIsBought(GameModeType::SlapTower));
    EXPECT_FALSE(store.ModeIsUnlocked(GameModeType::SlapTower)) << "bought, not counted down";
}

// Covers completions that are found by comparing times, not by a timer ticking down: no case steps
// a frame. Each one sets a start time and a length, then expects the result as soon as both are
// known.
TEST(GameModeDataStoreTest, ACountdownOverWhenItsLengthIsKnownCompletesAtOnce) {
    const struct {
        const char* name;
        // Picks the branch of Initialize: lengths applied before the first timers, or timers
        // rebuilt when Loaded is raised.
        bool remoteLoadedAtStart;
        int64_t slapStartAgo;  // seconds before now
        std::map<std::string, int> remoteSeconds;
        double clockMovedOn;  // wall-clock seconds added before the remote values arrive
        // Product ids in the order their completions are raised, which is catalogue order when
        // several end together.
        std::vector<std::string> completed;
    } cases[] = {
        {"a remote 60 after a start 2 minutes ago, arriving later",
         false,
         120,
         {{"seconds_to_unlock_slap_tower_mode", 60}},
         0,
         {SLAP}},
        {"a remote 60 after a start 2 minutes ago, known at start-up",
         true,
         120,
         {{"seconds_to_unlock_slap_tower_mode", 60}},
         0,
         {SLAP}},
        {"a remote 0 keeps the built-in day", false, 120, {{"seconds_to_unlock_slap_tower_mode", 0}}, 0, {}},
        {"a day spent with the app suspended", false, 0, {}, 86400, {SLAP, ESCAPE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockRig rig;
        // With 120 seconds ago and a length of 60, the countdown ended a minute before now. Under
        // the built-in day the same start still has 86280 seconds to go.
        const int64_t start = UnlockRig::Now() - c.slapStartAgo;
        rig.SaveRecord(SLAP, false, start);
        rig.remote->ints = c.remoteSeconds;
        if (c.remoteLoadedAtStart) rig.remote->loaded = true;
        GameModeDataStore& store = rig.StartDataStore();
        if (!c.remoteLoadedAtStart) {
            // Until the remote values arrive the built-in length applies, and 120 seconds are far
            // from using it up.
            EXPECT_TRUE(rig.timeIsUp.empty());
            // Moves only the wall clock, as a suspended app would find it. In the last case
            // exactly 86400 seconds pass, so the slap countdown stands at 0, which already counts
            // as over.
            rig.world.App().GetClock().SetWallOffset(c.clockMovedOn);
            rig.remote->LoadConfig();
        }
        EXPECT_EQ(rig.timeIsUp, c.completed);
        for (const std::string& productId : c.completed) {
            const GameModeTimeBasedUnlockData* record = store.GetUnlocker()->GetData(productId);
            ASSERT_TRUE(record);
            EXPECT_TRUE(record->unlocked);
        }
        // Every case that completes anything includes this mode, so a non-empty list is enough to
        // expect it open.
        EXPECT_EQ(store.ModeIsUnlocked(GameModeType::SlapTower), !c.completed.empty());
        if (!c.completed.empty()) {
            // Unlocking flips the flag and keeps the original start time.
            EXPECT_NE(UnlockRig::SavedRecords().find(Token(SLAP, true, start)), std::string::npos) << "saved unlocked";
            EXPECT_EQ(store.GetSecondsToUnlock(GameModeType::SlapTower), 0);
        } else {
            EXPECT_NEAR(store.GetSecondsToUnlock(GameModeType::SlapTower), 86400 - 120, 1);
        }
    }
}

// The value arrives after the start, so each case also goes through the rebuild of running
// countdowns. No time passes, which is why the remaining seconds equal the full length exactly.
TEST(GameModeDataStoreTest, ARemoteLengthAboveZeroReplacesTheBuiltInOne) {
    const struct {
        std::optional<int> remote;
        // The last case is 108000 seconds: a remote length may exceed the built-in day, there is
        // no upper cap.
        int expected;  // 0: the shipped length
    } cases[] = {{std::nullopt, 0}, {0, 0}, {-5, 0}, {7200, 7200}, {60 * 60 * 30, 60 * 60 * 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote ? std::to_string(*c.remote) : "absent");
        UnlockRig rig;
        // Without a value the key is left out altogether, which is a different case from a stored
        // 0.
        if (c.remote) rig.remote->ints["seconds_to_unlock_escape_for_brainrots_mode"] = *c.remote;
        GameModeDataStore& store = rig.StartDataStore();
        rig.remote->LoadConfig();
        const int expected = c.expected ? c.expected : rig.ShippedSeconds(GameModeType::EscapeForBrainrots);
        EXPECT_EQ(store.GetSecondsToUnlock(GameModeType::EscapeForBrainrots), expected);
        EXPECT_EQ(store.GetSecondsToUnlock(GameModeType::SlapTower), 86400) << "the other mode keeps its own";
    }
}

// Frames of 60 seconds let hours of countdown pass in few steps; the margins below are therefore
// multiples of a frame.
TEST(GameModeDataStoreTest, ACountdownEndingWhileTheAppRunsCompletesOnceAndARebuildSkipsIt) {
    UnlockRig rig(engine::testing::TestWorld::FrameStep(60));
    const int64_t start = UnlockRig::Now();
    GameModeDataStore& store = rig.StartDataStore();
    const int seconds = rig.ShippedSeconds(GameModeType::EscapeForBrainrots);
    ASSERT_LT(seconds, 86400) << "the test needs the shorter countdown to end first";
    // Stops 120 seconds, or two frames, before the end.
    rig.world.StepSeconds(seconds - 120);
    EXPECT_TRUE(rig.timeIsUp.empty());
    EXPECT_FALSE(store.ModeIsUnlocked(GameModeType::EscapeForBrainrots));

    // Goes 60 seconds past the end, so the completion falls inside this step.
    rig.world.StepSeconds(180);
    EXPECT_EQ(rig.timeIsUp, std::vector<std::string>{ESCAPE});
    EXPECT_TRUE(store.ModeIsUnlocked(GameModeType::EscapeForBrainrots));
    EXPECT_TRUE(store.GetUnlocker()->GetData(ESCAPE)->unlocked);
    EXPECT_NE(UnlockRig::SavedRecords().find(Token(ESCAPE, true, start)), std::string::npos);

    // Rebuilds both countdowns with their old lengths. The unlocked record must not start again,
    // or its completion would be raised a second time within the next 600 seconds.
    store.GetUnlocker()->StartTimers({{SLAP, 86400}, {ESCAPE, seconds}});
    rig.world.StepSeconds(600);
    EXPECT_EQ(rig.timeIsUp, std::vector<std::string>{ESCAPE}) << "raised once";
    // By now the shipped length plus 660 seconds have passed. The shipped length has to stay below
    // 86400 by more than that for this to hold.
    EXPECT_GT(store.GetSecondsToUnlock(GameModeType::SlapTower), 0) << "the other countdown still runs";
}

// The subscription is looked up when asked and never written into the records. The modes count as
// unbought, so their countdowns are created as usual.
TEST(GameModeDataStoreTest, TheSubscriptionOpensEveryPaidModeAndLeavesTheRecords) {
    UnlockRig rig;
    const int64_t now = UnlockRig::Now();
    rig.store->bought = {GameModeDataStore::VIP_PRODUCT_ID};
    GameModeDataStore& store = rig.StartDataStore();
    // The arrival runs the sweep for expired countdowns, which must pass over modes the
    // subscription already opens.
    rig.remote->LoadConfig();
    for (GameModeType paid : {GameModeType::SlapTower, GameModeType::EscapeForBrainrots}) {
        EXPECT_TRUE(store.ModeIsUnlocked(paid));
        EXPECT_FALSE(store.ModeIsBought(paid)) << "played with ads";
    }
    EXPECT_EQ(UnlockRig::SavedRecords(), Records({Token(SLAP, false, now), Token(ESCAPE, false, now)}));
    EXPECT_TRUE(rig.timeIsUp.empty());
}

// Tries the three outcomes in turn: an unbought paid mode, one already bought, and one without a
// config. Only the first may reach the store.
TEST(GameModeDataStoreTest, PurchaseStartsTheStoreOnlyForAPaidModeNotBoughtYet) {
    UnlockRig rig;
    rig.store->bought = {ESCAPE};
    GameModeDataStore& store = rig.StartDataStore();
    store.PurchaseMode(GameModeType::SlapTower);
    store.PurchaseMode(GameModeType::EscapeForBrainrots);
    store.PurchaseMode(GameModeType::ClassicObby);
    EXPECT_EQ(rig.store->purchasesStarted, std::vector<std::string>{SLAP});

    std::vector<std::string> paid;
    for (const GameModeConfig* config : store.GetAllPaidModes())
        paid.push_back(config->productId);
    // The bought mode is listed as well: paid describes the config, not the ownership.
    EXPECT_EQ(paid, (std::vector<std::string>{SLAP, ESCAPE})) << "catalogue order";
    ASSERT_TRUE(store.GetMode(GameModeType::SlapTower));
    EXPECT_EQ(store.GetMode(GameModeType::SlapTower)->productId, SLAP);
    EXPECT_FALSE(store.GetMode(GameModeType::Playroom));
}

// Points the content at a folder with no assets in it. This has to happen before the start,
// because Initialize loads the catalogue.
TEST(GameModeDataStoreTest, AMissingCatalogueIsLoggedAndEveryModeCountsAsFree) {
    UnlockRig rig;
    const std::filesystem::path empty = rig.world.DataDir() / "no-content";
    std::filesystem::create_directories(empty / "resources");
    engine::ContentSystem::Get().SetRoot(empty);
    GameModeDataStore& store = rig.StartDataStore();
    // Exactly one error: the start goes on with an empty list and nothing further down complains.
    ASSERT_EQ(rig.world.Errors().size(), 1u);
    EXPECT_NE(rig.world.Errors().front().find("Game Mode Configs/Game Mode Configs Catalog"), std::string::npos);
    EXPECT_TRUE(store.GetAllPaidModes().empty());
    EXPECT_TRUE(store.ModeIsUnlocked(GameModeType::SlapTower));
    EXPECT_FALSE(store.ModeIsBought(GameModeType::SlapTower));
    EXPECT_EQ(UnlockRig::SavedRecords(), "") << "no countdown to keep";
    // The late arrival must also cope with having no configs: both of its loops run over nothing.
    rig.remote->LoadConfig();
    EXPECT_TRUE(rig.timeIsUp.empty());
}
