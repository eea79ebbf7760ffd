// A paid mode's menu button: the countdown it shows, the price or the countdown in the price's place, the purchase
// on click, and the open state (with or without the no-ads badge) whose click enters the mode.
#include "modes/unlocking/PaidModeButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/LoadContext.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/testing/UnlockRig.h"

using namespace game;
using game::testing::UnlockRig;

namespace {

// A menu panel with one paid block laid out as the menu's: a locked-only strip holding the timer and the price
// area, the wait mark shown over the image when the price gives way, and the badge.
engine::Json PanelWithBlock(const std::string& mode) {
    // The object gets the id "<id>_object" while its Text component keeps the plain id, so a field
    // can point at either one: "wait_object" is the object to switch on or off, "price" the
    // component to write to.
    auto text = [](const char* name, const char* id, bool active) {
        return engine::Json{{"id", std::string(id) + "_object"},
                            {"name", name},
                            {"active", active},
                            {"components", {{{"type", "Text"}, {"id", id}}}}};
    };
    // Timer, Wait and Price sit under the strip, so hiding "Locked" hides them too. WaitOnImage
    // and NoAds are its siblings and have to be switched on their own. Price and WaitOnImage start
    // inactive, so a test that sees one of them knows the button turned it on.
    return {{"objects",
             {{{"name", "Panel"},
               {"children",
                {{{"name", "Block"},
                  {"components",
                   {{{"type", "Image"}},
                    {{"type", "Button"}, {"id", "button"}},
                    {{"type", "EnterModeButton"}, {"id", "enter"}, {"fields", {{"_mode", mode}}}},
                    {{"type", "PaidModeButton"},
                     {"id", "paid"},
                     {"fields",
                      {{"_gameMode", mode},
                       {"_enterModeButton", "enter"},
                       {"_unboughtModeElements", {"strip"}},
                       {"_button", "button"},
                       {"_waitPrice", "wait_object"},
                       {"_waitPriceOnImage", "waitImage_object"},
                       {"_priceText", "price"},
                       {"_timeText", "time"},
                       {"_noAdsImage", "badge"}}}}}},
                  {"children",
                   {{{"id", "strip"},
                     {"name", "Locked"},
                     {"children",
                      {{{"name", "Timer"}, {"children", {text("Time", "time", true)}}},
                       text("Wait", "wait", true),
                       text("Price", "price", false)}}},
                    text("WaitOnImage", "waitImage", false),
                    {{"id", "badge"}, {"name", "NoAds"}}}}}}}}}}};
}

// The block of a rig's menu, and what a player sees of it.
struct MenuBlock {
    // Held by reference, so the rig has to outlive the block.
    UnlockRig& rig;

    // Starts the mode manager and the data store, builds the block and runs its first frame, which comes before
    // the countdowns' first tick.
    void Show(const std::string& mode = "SlapTower") {
        // The services come up before the scene is built, so the button finds them when its
        // components start.
        rig.RegisterDataStore();
        rig.AddModeManager();
        rig.dataStore->Initialize();
        engine::LoadContext context("Main Menu");
        // A failed ASSERT_TRUE returns from Show alone; the test that called it carries on.
        ASSERT_TRUE(
            engine::SceneLoader::BuildScene(PanelWithBlock(mode), engine::SceneManager::GetActiveScene(), context));
        rig.world.Step();
    }
    static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
    // False both for an object that is hidden, itself or through a parent, and for a name that
    // finds nothing.
    static bool Shown(const char* name) {
        engine::GameObject* object = Find(name);
        return object && object->IsActiveInHierarchy();
    }
    // Find passes over inactive objects, so a built but hidden text reads "(hidden)" here; the
    // price test relies on that.
    static std::string TextOf(const char* name) {
        engine::GameObject* object = Find(name);
        return object ? object->GetComponent<engine::Text>()->GetText() : "(hidden)";
    }
    // The mode's remaining time as the countdown text should read it now.
    std::string Remaining() const {
        // Reads SlapTower whatever mode was shown, so it suits blocks built with Show's default.
        // The text is copied into the returned string before the local buffer goes away.
        char buffer[PaidModeButton::TIMER_TEXT_SIZE];
        return PaidModeButton::FormatTime(rig.dataStore->GetSecondsToUnlock(GameModeType::SlapTower), buffer);
    }
    // Needs a block that Show has built and that is active, since the result of Find is used
    // unchecked.
    static engine::Button& Button() { return *Find("Block")->GetComponent<engine::Button>(); }
    // Clicks the block and lets a mode switch it started finish.
    void Click() {
        Button().Press();
        // A press that starts no switch has nothing to wait for, and the limit of 60 keeps a load
        // that never ends from hanging the test.
        rig.world.StepUntil([&] { return !rig.loader->IsLoading(); }, 60);
        rig.world.Step(2);
    }
    // The badge tells the two kinds of open apart: true after the mode itself was bought, false
    // when time or the subscription opened it.
    void ExpectOpen(bool badge) {
        EXPECT_FALSE(Shown("Locked"));
        EXPECT_FALSE(Shown("Timer"));
        EXPECT_EQ(Shown("NoAds"), badge);
        EXPECT_TRUE(Button().IsInteractable());
    }
};

// Frames of a quarter second add up to whole seconds exactly, so the countdown texts are exact.
engine::testing::TestWorld::Options QuarterSecondFrames() {
    // 0.25 has an exact binary form, so four frames make exactly 1.0; a step such as 0.1 would
    // drift and could move a text by a second.
    return engine::testing::TestWorld::FrameStep(0.25);
}

// Gives each test a fresh rig and a block on it. The constructor argument lets a derived fixture
// pick another frame length.
class PaidModeButtonTest : public ::testing::Test {
protected:
    explicit PaidModeButtonTest(engine::testing::TestWorld::Options options = QuarterSecondFrames()) : rig(options) {}

    // Declared before the block, which takes a reference to it while the members are built in this
    // order.
    UnlockRig rig;
    MenuBlock block{rig};
};

// Frames of 30 seconds make a whole countdown cheap to run: an hour takes 120 frames instead of
// 14400.
class PaidModeButtonLongFramesTest : public PaidModeButtonTest {
protected:
    PaidModeButtonLongFramesTest() : PaidModeButtonTest(engine::testing::TestWorld::FrameStep(30)) {}
};

}  // namespace

// Covers the carries between the fields (3661 is 1 h, 1 min and 1 s), hours past two digits and
// negative input, which reads as zero.
TEST(PaidModeButtonFormat, HoursTakeAtLeastTwoDigitsMinutesAndSecondsExactlyTwo) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{59, "00:00:59"},   {3600, "01:00:00"}, {86400, "24:00:00"}, {360000, "100:00:00"},
                 {3661, "01:01:01"}, {0, "00:00:00"},    {-5, "00:00:00"},    {86399, "23:59:59"}};
    char buffer[PaidModeButton::TIMER_TEXT_SIZE];
    for (const auto& c : cases)
        EXPECT_STREQ(PaidModeButton::FormatTime(c.seconds, buffer), c.text) << c.seconds;
    // 596523 hours are 2147482800 seconds, and the 847 left over are 14 minutes and 7 seconds. The
    // text has 12 characters, so the buffer needs at least 13 with the terminator.
    EXPECT_STREQ(PaidModeButton::FormatTime(2147483647, buffer), "596523:14:07") << "the largest fits its buffer";
}

// With no saved record and no remote values the countdown starts at 86400 seconds, and the price
// counts as shown, so the wait mark stands in the strip where the price will go.
TEST_F(PaidModeButtonTest, FirstLaunchCountsDownFromADayWhileTheStoreIsNotReady) {
    block.Show();
    EXPECT_EQ(block.TextOf("Time"), "24:00:00");
    EXPECT_FALSE(block.Button().IsInteractable());
    EXPECT_TRUE(block.Shown("Wait"));
    EXPECT_FALSE(block.Shown("Price"));
    EXPECT_TRUE(block.Shown("Locked"));
    EXPECT_TRUE(block.Shown("NoAds"));

    rig.world.StepSeconds(1.0);
    // Compared with the data store instead of a fixed text, so the check does not depend on which
    // frame the first tick falls in.
    EXPECT_EQ(block.TextOf("Time"), block.Remaining());
    EXPECT_NE(block.TextOf("Time"), "24:00:00") << "counting down";
    // Pressing a button that is not interactable must do nothing, so no purchase may start.
    block.Button().Press();
    EXPECT_TRUE(rig.store->purchasesStarted.empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();
}

TEST_F(PaidModeButtonTest, ARemoteLengthThatEndsTheCountdownOpensTheModeWithAds) {
    // The record started 120 seconds ago. Under the shipped length that is still running, but the
    // remote length of 60 leaves 60 - 120 = -60 seconds, so loading the config ends the countdown
    // at once.
    rig.SaveRecord(UnlockRig::SLAP_TOWER, false, UnlockRig::Now() - 120);
    block.Show();
    EXPECT_TRUE(block.Shown("Locked"));

    rig.remote->ints["seconds_to_unlock_slap_tower_mode"] = 60;
    rig.remote->bools["show_mode_price"] = true;
    rig.remote->LoadConfig();
    // No frame runs after LoadConfig, so the button has to open within the event itself.
    block.ExpectOpen(false);

    block.Click();
    EXPECT_EQ(rig.entered, std::vector<GameModeType>{GameModeType::SlapTower});
    EXPECT_EQ(rig.ads.calls.back().first, "interstitial enter_to_mode") << "opened by time, still played with ads";
    EXPECT_TRUE(rig.store->purchasesStarted.empty());
}

// The store never becomes ready here: the subscription opens the mode without waiting for it,
// while a single bought mode does wait.
TEST_F(PaidModeButtonTest, TheSubscriptionOpensTheButtonOnItsFirstFrame) {
    rig.store->bought = {GameModeDataStore::VIP_PRODUCT_ID};
    block.Show();
    block.ExpectOpen(false);
    block.Click();
    EXPECT_EQ(rig.entered, std::vector<GameModeType>{GameModeType::SlapTower});
}

TEST_F(PaidModeButtonLongFramesTest, ACountdownEndingWhileTheMenuIsShownOpensTheButton) {
    block.Show("EscapeForBrainrots");
    EXPECT_TRUE(block.Shown("Locked"));
    // The extra 60 seconds are two more frames, enough to pass the end even if the first tick
    // comes a frame late.
    rig.world.StepSeconds(rig.ShippedSeconds(GameModeType::EscapeForBrainrots) + 60);
    block.ExpectOpen(false);
    // Comparing the whole list also proves that the end was raised once and for this product
    // alone.
    EXPECT_EQ(rig.timeIsUp, std::vector<std::string>{UnlockRig::ESCAPE});
}

TEST_F(PaidModeButtonTest, HidingAndShowingThePanelResumesTheCountdown) {
    block.Show();
    // Taken while the panel is active, because Find would not return it once hidden.
    engine::GameObject* panel = block.Find("Panel");
    rig.world.StepSeconds(2.0);
    const std::string beforeHiding = block.TextOf("Time");
    EXPECT_EQ(beforeHiding, block.Remaining());

    panel->SetActive(false);
    rig.world.StepSeconds(5.0);
    panel->SetActive(true);
    // No frame runs between SetActive and this check, so the text must be rewritten on showing and
    // not by the next tick. The five hidden seconds have to be counted in it.
    EXPECT_EQ(block.TextOf("Time"), block.Remaining()) << "written again as soon as the panel shows";
    EXPECT_NE(block.TextOf("Time"), beforeHiding);
    const std::string shown = block.TextOf("Time");
    rig.world.StepSeconds(1.0);
    EXPECT_EQ(block.TextOf("Time"), block.Remaining()) << "and counting";
    EXPECT_NE(block.TextOf("Time"), shown);
}

// Each row builds its own rig, so a purchase or a remote value from one cannot reach the next.
// With the price hidden, the timer goes away and the price text carries the countdown.
TEST(PaidModeButtonPriceTest, ThePriceOrTheCountdownInItsPlaceAndAClickBuysOnceTheStoreIsReady) {
    const struct {
        bool showModePrice;
        bool timerShown;
        bool waitOnImageBeforeReady;
        std::string price;  // the price text once the store is ready
    } cases[] = {
        {true, true, false, "$4.99 slap_tower_mode"},
        {false, false, true, "24:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showModePrice ? "price shown" : "price hidden");
        UnlockRig rig(QuarterSecondFrames());
        MenuBlock block{rig};
        rig.remote->bools["show_mode_price"] = c.showModePrice;
        // Marked loaded before Show, so the button finds the remote values on its first frame
        // instead of through a later load.
        rig.remote->loaded = true;
        block.Show();
        EXPECT_EQ(block.Shown("Timer"), c.timerShown);
        EXPECT_EQ(block.Shown("WaitOnImage"), c.waitOnImageBeforeReady);
        EXPECT_EQ(block.Shown("Wait"), c.showModePrice);
        EXPECT_EQ(block.TextOf("Price"), c.showModePrice ? "(hidden)" : "24:00:00");
        block.Button().Press();
        EXPECT_TRUE(rig.store->purchasesStarted.empty()) << "not clickable before the store is ready";

        rig.store->BecomeReady();
        EXPECT_FALSE(block.Shown("Wait"));
        EXPECT_FALSE(block.Shown("WaitOnImage"));
        EXPECT_TRUE(block.Shown("Price"));
        // No frame has run since Show, so the countdown in the price's place still reads a full
        // day.
        EXPECT_EQ(block.TextOf("Price"), c.price);
        block.Click();
        EXPECT_EQ(rig.store->purchasesStarted, std::vector<std::string>{UnlockRig::SLAP_TOWER});
        // The purchase has only been started, so the click must not enter the mode yet.
        EXPECT_TRUE(rig.entered.empty());
    }
}

TEST_F(PaidModeButtonTest, ABoughtModeOpensWithItsBadgeAndAClickThenEntersIt) {
    block.Show();
    rig.store->BecomeReady();
    block.Click();
    // Fatal, because completing a purchase that never started would make the checks below
    // meaningless.
    ASSERT_EQ(rig.store->purchasesStarted.size(), 1u);
    rig.store->CompletePurchase(UnlockRig::SLAP_TOWER);
    block.ExpectOpen(true);

    // The same button now has to enter the mode, and an unchanged purchase count shows that the
    // click no longer buys.
    block.Click();
    EXPECT_EQ(rig.store->purchasesStarted.size(), 1u) << "the purchase is unbound";
    EXPECT_EQ(rig.entered, std::vector<GameModeType>{GameModeType::SlapTower});
    EXPECT_TRUE(rig.dataStore->ModeIsBought(GameModeType::SlapTower));
}

// Ownership is known to the store from the start, but the button stays closed until the store
// reports ready. A bought mode gets no countdown record.
TEST_F(PaidModeButtonTest, ABoughtModeIsOpenOnceTheStoreIsReady) {
    rig.store->bought = {UnlockRig::SLAP_TOWER};
    block.Show();
    EXPECT_FALSE(block.Button().IsInteractable());
    rig.store->BecomeReady();
    block.ExpectOpen(true);
    EXPECT_EQ(rig.dataStore->GetUnlocker()->GetData(UnlockRig::SLAP_TOWER), nullptr) << "no record";
}

TEST_F(PaidModeButtonTest, AButtonWithoutAConfigLogsAndSwitchesItselfOff) {
    block.Show("Playroom");
    EXPECT_TRUE(rig.world.LogContains("PaidModeButton cannot find config for game mode Playroom."));
    // Just the PaidModeButton component is disabled; its object stays active, which is why Find
    // still returns the block.
    EXPECT_FALSE(block.Find("Block")->GetComponent<PaidModeButton>()->IsEnabled());
    EXPECT_FALSE(block.Button().IsInteractable());
    EXPECT_TRUE(block.Shown("Locked")) << "left as it was";
}
