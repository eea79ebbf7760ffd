// Mode switching over the real scene loader, asset service and mode table: the order of a switch, the banner and
// interstitial after it, the calls it refuses, a scene that does not load, the way back to the menu and the mode
// services of Escape For Brainrots.
#include "modes/switching/GameModeManager.h"

#include <gtest/gtest.h>

#include "escape/brainrots/BrainrotCollectionService.h"
#include "escape/brainrots/BrainrotConfigService.h"
#include "framework/persistence/SaveLoadService.h"
#include "modes/testing/ModeSwitchRig.h"

using namespace game;
using Trace = std::vector<std::string>;

using game::testing::Frame;

// The manager, the ad double, the exited and entered lists and helpers such as Enter and Active
// come from the rig. GoogleTest builds a new fixture for each test, so no test sees the modes or
// ads of another.
class GameModeManagerTest : public ::testing::Test, protected game::testing::ModeSwitchRig {};

TEST_F(GameModeManagerTest, ASwitchLeavesTheOldModeLoadsTheNewOneAndThenEntersIt) {
    Trace trace;
    // Takes one snapshot of the whole state per call, so that comparing the list of strings checks
    // the order of the steps and what holds at each of them together.
    auto mark = [&](const std::string& what) {
        trace.push_back(what + ": current " + ToString(manager->CurrentModeType()) + ", max speed base " +
                        std::to_string(int(stats->maxSpeed.BaseValue())) + ", brainrot services " +
                        (HasBrainrotServices() ? "on" : "off") + ", labels efb " +
                        std::to_string(assets->GetLabelRefCount("mode_escape_for_brainrots")) + " red light " +
                        std::to_string(assets->GetLabelRefCount("mode_red_light")) +
                        (loader->IsLoading() ? ", loading" : ", idle"));
    };
    RegisterScene("Escape For Brainrots");
    // The hook runs while the scene is being created, a point between the return of LoadMode and
    // the entry that the manager's own events do not show.
    RegisterScene("Green Light Red Light", [&] { mark("red light scene created"); });
    Enter(GameModeType::EscapeForBrainrots);
    ASSERT_EQ(manager->CurrentModeType(), GameModeType::EscapeForBrainrots);
    ASSERT_TRUE(HasBrainrotServices());
    EXPECT_EQ(stats->responsiveness, 0.005f);

    // Added after the first Enter, so the trace holds the second switch alone, while the rig's own
    // entered list has both modes.
    manager->onModeExited.Add([&](GameModeType) { mark("exited"); });
    manager->onModeEntered.Add([&](GameModeType) { mark("entered"); });
    ads.calls.clear();
    manager->LoadMode(GameModeType::RedLight, true, true);
    mark("LoadMode returned");
    EXPECT_EQ(EnterModeEvents("RedLight"), 1) << "sent within the call";
    EXPECT_TRUE(panel->IsRevealing());
    EXPECT_EQ(stats->responsiveness, 0) << "left with the old mode";
    // The interstitial is the last step of this switch, so stopping at the first ad call covers
    // all of it; 60 bounds the wait if no call comes.
    ASSERT_TRUE(world.StepUntil([&] { return !ads.calls.empty(); }, 60));

    // The speed base goes from 22 in the old mode to 10 once its OnExitMode has run, which is
    // before onModeExited, and to 11 only on entry. The old label still counts 1 in the exit event
    // because it is released after it. The brainrot services outlast the load, since
    // CleanupAfterExitMode waits until the new scene is active, but are gone before the entry.
    EXPECT_EQ(trace, (Trace{
                         "exited: current EscapeForBrainrots, max speed base 10, brainrot services on, labels efb 1 "
                         "red light 0, idle",
                         "LoadMode returned: current RedLight, max speed base 10, brainrot services on, labels efb 0 "
                         "red light 1, loading",
                         "red light scene created: current RedLight, max speed base 10, brainrot services on, labels "
                         "efb 0 red light 1, loading",
                         "entered: current RedLight, max speed base 11, brainrot services off, labels efb 0 red light "
                         "1, idle",
                     }));
    // The offer comes exactly one frame after onModeEntered; an offer in the entry frame itself
    // would fail here too.
    EXPECT_EQ(ads.calls,
              (std::vector<std::pair<std::string, uint64_t>>{{"interstitial enter_to_mode", enteredFrame + 1}}));
    EXPECT_EQ(exited, std::vector<GameModeType>{GameModeType::EscapeForBrainrots});
    EXPECT_EQ(entered, (std::vector<GameModeType>{GameModeType::EscapeForBrainrots, GameModeType::RedLight}));
    EXPECT_EQ(Active(), "Green Light Red Light");
}

TEST_F(GameModeManagerTest, TheBannerAndTheInterstitialFollowWhetherTheModesAreBought) {
    RegisterScene("Classic Obby World");
    RegisterScene("Playroom");
    const struct {
        bool oldBought, newBought, showInter;
        std::vector<std::string> inTheCall, oneFrameAfterEntry;
    } cases[] = {
        {false, false, false, {}, {}},
        {false, false, true, {}, {"interstitial enter_to_mode"}},
        {true, false, false, {"banner on"}, {}},
        {true, false, true, {"banner on"}, {"interstitial enter_to_mode"}},
        {false, true, false, {}, {"banner off"}},
        {false, true, true, {}, {"banner off"}},
        {true, true, true, {"banner on"}, {"banner off"}},
    };
    // The old mode alone decides the banner inside the call, the new one what follows entry. A
    // bought new mode wins over showInter: with neither old bought nor an interstitial refused,
    // the row {false, true, true} still gives just "banner off".
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "old bought " << c.oldBought << ", new bought " << c.newBought
                                          << ", showInter " << c.showInter);
        // The rig is shared by all the rows, so purchases of the row before must go first.
        states->bought.clear();
        if (c.oldBought) states->bought.insert(GameModeType::ClassicObby);
        if (c.newBought) states->bought.insert(GameModeType::Playroom);
        Enter(GameModeType::ClassicObby);
        // Entering Classic Obby makes ad calls of its own, such as "banner off" when it is bought,
        // which do not belong to the switch under test.
        ads.calls.clear();

        // Read before the call: the exit half runs inside LoadMode, so its banner call carries
        // this same frame number.
        const uint64_t callFrame = Frame();
        manager->LoadMode(GameModeType::Playroom, c.showInter, false);
        ASSERT_TRUE(world.StepUntil([&] { return !loader->IsLoading(); }, 60));
        // Steps beyond the frame after entry, so that a late or repeated ad call is recorded as
        // well and ends in the failure branch below.
        world.Step(3);
        std::vector<std::string> inTheCall, afterEntry;
        for (const auto& [call, frame] : ads.calls) {
            if (frame == callFrame)
                inTheCall.push_back(call);
            else if (frame == enteredFrame + 1)
                afterEntry.push_back(call);
            else
                ADD_FAILURE() << call << " in frame " << frame;
        }
        EXPECT_EQ(inTheCall, c.inTheCall);
        EXPECT_EQ(afterEntry, c.oneFrameAfterEntry);
        // Leaves Playroom, so that each row starts from the menu with no mode to exit.
        BackToMenu();
    }
}

TEST_F(GameModeManagerTest, FromTheMenuNothingIsLeftAndTheTypeIsSetWithinTheCall) {
    RegisterScene("Green Light Red Light");
    manager->LoadMode(GameModeType::RedLight, true, true);
    EXPECT_EQ(manager->CurrentModeType(), GameModeType::RedLight);
    EXPECT_EQ(EnterModeEvents("RedLight"), 1);
    // With no current mode there is no exit to report and no banner to bring back, whatever
    // showInter says; the interstitial is due only after the entry.
    EXPECT_TRUE(exited.empty());
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(stats->maxSpeed.BaseValue(), 10) << "the mode is entered only once its scene has loaded";
    ASSERT_TRUE(world.StepUntil([&] { return !entered.empty(); }, 60));
    EXPECT_EQ(stats->maxSpeed.BaseValue(), 11);
}

TEST_F(GameModeManagerTest, AScenePlayedByAModeNamesThatMode) {
    EXPECT_EQ(manager->ModeOfScene("Classic Obby World"), GameModeType::ClassicObby);
    // A scene name that no mode in the table plays in gives None rather than an error.
    EXPECT_EQ(manager->ModeOfScene("Obstacle Course"), GameModeType::None);
    EXPECT_EQ(manager->ModeOfScene(""), GameModeType::None);
}

TEST_F(GameModeManagerTest, CallsDuringALoadAndModesOutsideTheTableChangeNothing) {
    RegisterScene("Classic Obby World");
    RegisterScene("Playroom");
    manager->LoadMode(GameModeType::ClassicObby, false, true);
    ASSERT_TRUE(loader->IsLoading());
    // Both calls arrive while Classic Obby loads and are dropped, not queued: after the load the
    // active scene is still Classic Obby and it is the one mode entered.
    manager->LoadMode(GameModeType::Playroom, true, true);
    manager->ReturnToMenu();
    EXPECT_EQ(manager->CurrentModeType(), GameModeType::ClassicObby);
    EXPECT_EQ(EnterModeEvents("Playroom"), 0) << "not even the event";
    ASSERT_TRUE(world.StepUntil([&] { return !loader->IsLoading(); }, 60));
    world.Step(2);
    EXPECT_EQ(Active(), "Classic Obby World");
    EXPECT_EQ(entered, std::vector<GameModeType>{GameModeType::ClassicObby});

    // Empties the log so that the count of errors after the loop covers the loop alone.
    world.ClearLog();
    // The first three are enumerators without a mode object. The last is no enumerator, yet the
    // cast is valid because the enum has a fixed int32_t underlying type, and the log then names
    // it "99".
    for (const GameModeType mode :
         {GameModeType::None, GameModeType::Gothic, GameModeType::TunnelRiders, static_cast<GameModeType>(99)}) {
        manager->LoadMode(mode, true, true);
        EXPECT_TRUE(world.LogContains("GameModeManager: there is no game mode " + ToString(mode))) << ToString(mode);
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_EQ(manager->CurrentModeType(), GameModeType::ClassicObby);
    }
    // Four refused types, one error each, and nothing else logged as an error.
    EXPECT_EQ(world.Errors().size(), 4u);
    // A switch runs as a routine over several frames, so one started by mistake might show its
    // effects only now.
    world.Step(3);
    EXPECT_TRUE(exited.empty());
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(Active(), "Classic Obby World");
}

TEST_F(GameModeManagerTest, AModeWhoseSceneFailsToLoadLeadsBackToTheMenuWithNoModeEntered) {
    // Avalanche fails once its label is preloaded, some frames on; Playroom inside the LoadMode call itself.
    for (const GameModeType mode : {GameModeType::Avalanche, GameModeType::Playroom}) {
        SCOPED_TRACE(ToString(mode));
        // Jump Rope is registered here and the two target modes' scenes are not, which is what
        // makes their loads fail.
        RegisterScene("Jump Rope");
        Enter(GameModeType::JumpRope);
        ASSERT_EQ(stats->maxSpeed.BaseValue(), 8);
        world.ClearLog();
        // Enter has just added Jump Rope to the list; cleared, it must stay empty through the
        // failed switch.
        entered.clear();

        manager->LoadMode(mode, true, true);
        // Waits for the fallback load of the menu to finish, whether the first load failed inside
        // the call or some frames later.
        ASSERT_TRUE(world.StepUntil([&] { return !loader->IsLoading() && Active() == "Main Menu"; }, 60));
        world.Step(2);
        EXPECT_EQ(world.LogCount("GameModeManager: the mode " + ToString(mode) + " was not entered"), 1);
        EXPECT_EQ(manager->CurrentModeType(), GameModeType::None);
        EXPECT_TRUE(entered.empty());
        EXPECT_EQ(stats->maxSpeed.BaseValue(), 10) << "the old mode was left";
        // For Avalanche this tells the two apart: an entry would have raised the jump-height base
        // from 2 to 5.
        EXPECT_EQ(stats->jumpHeight.BaseValue(), 2) << "the failed mode was never entered";
        // Neither side may keep its label: the old mode's is released on leaving, the failed
        // mode's preload must be given back.
        EXPECT_EQ(assets->GetLabelRefCount("mode_avalanche"), 0);
        EXPECT_EQ(assets->GetLabelRefCount("mode_jump_rope"), 0);
        // The panel may still be on screen while it hides, so a hide already requested is enough.
        EXPECT_FALSE(panel->IsShown() && !panel->IsHideRequested()) << "no dead screen behind the panel";
        // The interstitial asked for by showInter belongs to a completed entry, so a failed switch
        // offers none.
        EXPECT_TRUE(ads.calls.empty());

        // The game goes on: the next switch works.
        Enter(GameModeType::JumpRope);
        EXPECT_EQ(manager->CurrentModeType(), GameModeType::JumpRope);
        BackToMenu();
    }
}

TEST_F(GameModeManagerTest, ReturningToTheMenuKeepsTheTypeUntilTheMenuHasLoaded) {
    Trace trace;
    // Records the type and the label count while the menu is being created, before its load counts
    // as finished.
    RegisterScene(GameModeManager::MAIN_MENU_SCENE, [&] {
        trace.push_back("menu created: " + ToString(manager->CurrentModeType()) + ", label " +
                        std::to_string(assets->GetLabelRefCount("mode_100_chairs")));
    });
    RegisterScene("100 Chairs");
    states->bought = {GameModeType::OneHundredChairs};
    Enter(GameModeType::OneHundredChairs, true);
    ASSERT_EQ(stats->maxSpeed.BaseValue(), 16);
    // Entering a bought mode makes a single ad call, the banner hidden.
    ASSERT_EQ(ads.calls.size(), 1u);
    ASSERT_EQ(ads.calls[0].first, "banner off");
    ads.calls.clear();

    manager->ReturnToMenu();
    // The banner returns within ReturnToMenu itself, before a frame passes, and the speed base
    // drops from 16 to 10 in the same call.
    ASSERT_EQ(ads.calls.size(), 1u);
    EXPECT_EQ(ads.calls[0], std::make_pair(std::string("banner on"), Frame())) << "the bought mode's banner back";
    ads.calls.clear();
    EXPECT_EQ(exited, std::vector<GameModeType>{GameModeType::OneHundredChairs});
    EXPECT_EQ(stats->maxSpeed.BaseValue(), 10);
    ASSERT_TRUE(world.StepUntil([&] { return !loader->IsLoading(); }, 60));
    trace.push_back("menu loaded: " + ToString(manager->CurrentModeType()) + ", label " +
                    std::to_string(assets->GetLabelRefCount("mode_100_chairs")));
    // Unlike LoadMode, which releases the old label and changes the type inside the call, the way
    // back keeps both until the menu has loaded: 100 Chairs with label count 1 at creation, None
    // with 0 afterwards.
    EXPECT_EQ(trace, (Trace{"menu created: OneHundredChairs, label 1", "menu loaded: None, label 0"}));
    world.Step(3);
    EXPECT_TRUE(ads.calls.empty()) << "no ad on the way back";
    EXPECT_EQ(entered, std::vector<GameModeType>{GameModeType::OneHundredChairs});
}

TEST_F(GameModeManagerTest, EscapeForBrainrotsGetsFreshServicesOnEachEntryAndKeepsThemOnReentry) {
    RegisterScene("Escape For Brainrots");
    Enter(GameModeType::EscapeForBrainrots);
    ASSERT_TRUE(HasBrainrotServices());
    EXPECT_FALSE(ServiceLocator::GetService<BrainrotCollectionService>().IsUnlocked(3, Mutation::Golden));

    BackToMenu();
    // The clean-up on the way to the menu unregisters both services, so code running in the menu
    // cannot count on them.
    EXPECT_FALSE(ServiceLocator::HasService<BrainrotConfigService>());
    EXPECT_FALSE(ServiceLocator::HasService<BrainrotCollectionService>());

    // A fresh collection reads the save again.
    ServiceLocator::GetService<SaveLoadService>().Set(BrainrotCollectionService::SaveKey,
                                                      R"({"Entries":[{"ConfigId":3,"MutationType":1}]})");
    Enter(GameModeType::EscapeForBrainrots);
    ASSERT_TRUE(HasBrainrotServices());
    // Config 3 with mutation 1 in the save is the golden one that was locked on the first visit.
    EXPECT_TRUE(ServiceLocator::GetService<BrainrotCollectionService>().IsUnlocked(3, Mutation::Golden));

    // Entering the mode it is in: its own clean-up must not take away what its preparation has just built.
    Enter(GameModeType::EscapeForBrainrots);
    EXPECT_EQ(manager->CurrentModeType(), GameModeType::EscapeForBrainrots);
    EXPECT_TRUE(HasBrainrotServices());
    EXPECT_EQ(stats->maxSpeed.BaseValue(), 22);
    // The re-entry releases the label once and preloads it once, so the count stays at 1 rather
    // than growing with each entry.
    EXPECT_EQ(assets->GetLabelRefCount("mode_escape_for_brainrots"), 1);
    BackToMenu();
    // The bases run 10, 22, 10, 22, 10: the re-entry exits before it enters. Entering without that
    // exit would remember 22 as the value to restore.
    EXPECT_EQ(stats->maxSpeed.BaseValue(), 10) << "the base from before the first entry";
    EXPECT_EQ(stats->responsiveness, 0);
    EXPECT_FALSE(ServiceLocator::HasService<BrainrotConfigService>());
}
