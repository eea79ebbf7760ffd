// Saving and restoring the owned bonus time: the saved text, what a later start finds left of it (the time the app
// was closed counts), and saved data that is missing, stale or unreadable.
#include "player/bonuses/BonusesInteractor.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "player/testing/BonusRig.h"

using namespace game;
using engine::DateTime;
using game::testing::BonusRig;

namespace {

// The fields of an entry that is not owned. The tests compare whole strings, so key spelling,
// field order and spacing here have to match the saved text exactly.
constexpr const char* kNotOwned = R"("reciveTime":"01/01/0001 00:00:00","activeTimeInSeconds":0)";

// The saved text of a Spring, Ghost and Rocket entry.
std::string Saved(const std::string& spring, const std::string& ghost, const std::string& rocket) {
    // The keys 0, 1 and 2 stand for Spring, Ghost and Rocket, and each argument is the inside of a
    // "Value" object, without its braces.
    return R"({"tokens":[{"Key":0,"Value":{)" + spring + R"(}},{"Key":1,"Value":{)" + ghost +
           R"(}},{"Key":2,"Value":{)" + rocket + "}}]}";
}

// The fields of an owned entry: the reception date in the clock's own text form and the total
// seconds granted from that date, not the seconds left.
std::string Entry(const DateTime& received, int seconds) {
    return R"("reciveTime":")" + received.ToString() + R"(","activeTimeInSeconds":)" + std::to_string(seconds);
}

// Follows the stored text through start, grant and run-out. A single Ghost grant has to write the
// other two entries as well, since a save covers the whole set.
TEST(BonusesInteractorTest, EveryGrantRewritesAllThreeEntriesWithTheMinimumDateForThoseNotOwned) {
    BonusRig rig;
    rig.StartSaving();
    EXPECT_EQ(rig.Saved(), "") << "loading saves nothing";

    rig.service->AddBonus(BonusTag::Ghost, 300);
    // No step lies between the grant and this reading, and the exact match of the date text relies
    // on that.
    const DateTime now = DateTime::Now();
    EXPECT_EQ(rig.Saved(), Saved(kNotOwned, Entry(now, 300), kNotOwned));

    // Steps exactly the 300 seconds granted, so the bonus is used up at the end and its entry
    // falls back to the not-owned form.
    rig.world.StepSeconds(300);
    EXPECT_EQ(rig.Saved(), Saved(kNotOwned, kNotOwned, kNotOwned)) << "the run-out saves too";
}

// Runs each case on a rig of its own: store a text, shift the clock, listen for events, start the
// saving, then look at all three bonuses and at the store.
TEST(BonusesInteractorTest, ALoadKeepsWhatIsLeftSwitchedOffAndDropsWhatRanOutWhileClosed) {
    struct Case {
        const char* name;
        // The stored text, from the clock's reading before the offset moves it on.
        std::function<std::string(const DateTime& start)> stored;
        // Seconds the wall clock is moved after the text is built. With 0.7, a reception 250 s
        // before the start becomes 250.7 s old.
        double clockOffset;
        std::array<float, 3> left;  // Spring, Ghost, Rocket; 0 when not restored
        bool logsError;
    };
    // The rest is the total minus the time since reception. In the first case the exact rest would
    // be 349.3 s but 350 is expected, so the begun second is not charged. A reception 100 s ahead
    // gives 600 + 100 = 700.
    const Case cases[] = {
        {"600 s received 250.7 s ago: what is left, whole seconds",
         [](const DateTime& start) { return Saved(kNotOwned, kNotOwned, Entry(start.AddSeconds(-250), 600)); },
         0.7,
         {0, 0, 350},
         false},
        {"received exactly its total ago",
         [](const DateTime& start) { return Saved(Entry(start.AddSeconds(-600), 600), kNotOwned, kNotOwned); },
         0,
         {0, 0, 0},
         false},
        {"received long before",
         [](const DateTime& start) { return Saved(Entry(start.AddDays(-2), 600), kNotOwned, kNotOwned); },
         0,
         {0, 0, 0},
         false},
        {"a clock set back before the reception adds the difference",
         [](const DateTime& start) { return Saved(kNotOwned, Entry(start.AddSeconds(100), 600), kNotOwned); },
         0,
         {0, 700, 0},
         false},
        {"two bonuses each keep their own rest",
         [](const DateTime& start) {
             // 100 - 10 leaves 90 for Spring and 100 - 20 leaves 80 for Rocket.
             return Saved(Entry(start.AddSeconds(-10), 100), kNotOwned, Entry(start.AddSeconds(-20), 100));
         },
         0,
         {90, 0, 80},
         false},
        {"empty text", [](const DateTime&) { return std::string(); }, 0, {0, 0, 0}, false},
        {"no tokens list", [](const DateTime&) { return std::string(R"({"Items":[]})"); }, 0, {0, 0, 0}, false},
        {"not JSON", [](const DateTime&) { return std::string(R"({"tokens":[{"Key":0,)"); }, 0, {0, 0, 0}, true},
        {"an unreadable date skips only its entry",
         [](const DateTime& start) {
             // Spring's date cannot be parsed and is logged, while Rocket after it still loads
             // with 600 - 100 = 500.
             return Saved(R"("reciveTime":"yesterday","activeTimeInSeconds":600)", kNotOwned,
                          Entry(start.AddSeconds(-100), 600));
         },
         0,
         {0, 0, 500},
         true},
        {"an empty date is skipped",
         [](const DateTime&) { return Saved(R"("reciveTime":"","activeTimeInSeconds":600)", kNotOwned, kNotOwned); },
         0,
         {0, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BonusRig rig;
        // Built before the offset is set, so that the offset counts as time passed since the text
        // was stored.
        const std::string stored = c.stored(DateTime::Now());
        rig.save.Set(BonusesInteractor::SAVE_KEY, stored);
        rig.world.App().GetClock().SetWallOffset(c.clockOffset);
        int events = 0;
        // The listeners are added before the load, so an event raised while restoring would be
        // counted.
        rig.service->onAvalableBonusesCountChanged.Add([&] { ++events; });
        for (Bonus* bonus : rig.service->GetAllBonuses()) {
            bonus->onActiveTimeChanged.Add([&] { ++events; });
            bonus->onActiveChange.Add([&] { ++events; });
        }

        rig.StartSaving();

        const auto bonuses = rig.service->GetAllBonuses();
        for (size_t i = 0; i < bonuses.size(); ++i) {
            EXPECT_FLOAT_EQ(bonuses[i]->LeftTimeInSeconds(), c.left[i]) << "bonus " << i;
            EXPECT_FALSE(bonuses[i]->Active()) << "bonus " << i;
            if (c.left[i] > 0) {
                // The shortened rest has to go with a new reception time. With the old date kept,
                // the time already deducted would be deducted again at the next load.
                EXPECT_EQ(bonuses[i]->ReciveTime(), DateTime::Now()) << "received again now";
            }
        }
        EXPECT_EQ(events, 0);
        EXPECT_EQ(rig.Saved(), stored) << "what was stored stays until the next save";
        EXPECT_EQ(!rig.world.Errors().empty(), c.logsError);
    }
}

// Of 110 seconds received 100 seconds ago, 10 are left to run.
TEST(BonusesInteractorTest, ARestoredBonusRunsOutAfterItsRestAndIsSavedAsNotOwned) {
    BonusRig rig;
    rig.save.Set(BonusesInteractor::SAVE_KEY,
                 Saved(kNotOwned, kNotOwned, Entry(DateTime::Now().AddSeconds(-100), 110)));
    rig.StartSaving();
    Bonus& rocket = rig.Get(BonusTag::Rocket);
    ASSERT_FLOAT_EQ(rocket.LeftTimeInSeconds(), 10);

    // Leaves 0.125 s of the 10, so the bonus is still owned here and the one further step takes it
    // past its end.
    rig.world.StepSeconds(9.875);
    EXPECT_TRUE(rocket.HasBonus());
    rig.world.Step(1);
    EXPECT_FALSE(rocket.HasBonus());
    EXPECT_EQ(rig.Saved(), Saved(kNotOwned, kNotOwned, kNotOwned));
}

}  // namespace
