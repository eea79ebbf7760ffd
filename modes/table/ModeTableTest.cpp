// What each mode of the table changes while it is played and gives back when it is left: the bike's stats for the
// stat modes, the rider skin for the Capybara world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"
#include "modes/table/AvalancheMode.h"
#include "modes/table/CapybaraMode.h"
#include "modes/table/EscapeForBrainrotsMode.h"
#include "modes/table/GuessBrainrotMode.h"
#include "modes/table/JumpRopeMode.h"
#include "modes/table/OneHundredChairsMode.h"
#include "modes/table/RedLightMode.h"
#include "modes/table/SlapTowerMode.h"
#include "modes/table/TungTungSahurEscapeMode.h"
#include "player/stats/PlayerBikeStats.h"
#include "player/testing/BikeTestRig.h"
#include "skins/store/ISkin.h"
#include "skins/store/ISkinStore.h"

using namespace game;

namespace {

// These differ from every in-mode value in the table below, so a mode that forgets to set a stat
// fails. The values used with them are exact in binary, which lets the tests compare floats with
// EXPECT_EQ.
constexpr float kBaseMaxSpeed = 10, kBaseAcceleration = 9, kBaseJumpHeight = 2;
// NaN cannot clash with a real stat value, zero included. It is unequal even to itself, so InMode
// has to test it with isnan, not ==.
constexpr float kUntouched = NAN;

struct StatModeCase {
    const char* name;
    std::function<std::unique_ptr<IGameMode>(PlayerBikeStats&)> make;
    float maxSpeed, acceleration, jumpHeight;  // in the mode; kUntouched keeps the base
};

// Gives each row a plain function to store in `make`. It fits modes whose constructor takes the
// stats alone.
template <class Mode>
std::unique_ptr<IGameMode> Make(PlayerBikeStats& stats) {
    return std::make_unique<Mode>(stats);
}

// The value expected during the mode: InMode(11, 10) is 11, InMode(kUntouched, 10) is 10.
float InMode(float value, float base) {
    return std::isnan(value) ? base : value;
}

}  // namespace

// Runs each mode through entry and exit with modifiers active, to show that a mode touches base
// values and leaves the modifiers to their owners.
TEST(ModeTableTest, StatModesSetTheirBaseValuesAndGiveBackTheBaseInForceAtEntry) {
    const StatModeCase cases[] = {
        {"RedLight", Make<RedLightMode>, 11, 7.5f, kUntouched},
        {"Avalanche", Make<AvalancheMode>, kUntouched, kUntouched, 5},
        {"TungTungSahurEscape", Make<TungTungSahurEscapeMode>, 15, kUntouched, 3},
        {"OneHundredChairs", Make<OneHundredChairsMode>, 16, kUntouched, kUntouched},
        {"JumpRope", Make<JumpRopeMode>, 8, 8, kUntouched},
        {"SlapTower", Make<SlapTowerMode>, 14, 30, kUntouched},
        {"EscapeForBrainrots", Make<EscapeForBrainrotsMode>, 22, 15, 3.5f},
    };
    for (const StatModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::testing::FakeRemoteConfig remote;
        // New stats for each row, so no base value or modifier carries over from the mode before.
        PlayerBikeStats stats(remote);
        stats.maxSpeed.ChangeBaseValue(kBaseMaxSpeed);
        stats.acceleration.ChangeBaseValue(kBaseAcceleration);
        stats.jumpHeight.ChangeBaseValue(kBaseJumpHeight);
        stats.jumpHeight.SetModifier("spring", 2);  // a bonus running when the mode is entered
        const std::unique_ptr<IGameMode> mode = c.make(stats);

        mode->OnEnterMode();
        EXPECT_EQ(stats.maxSpeed.BaseValue(), InMode(c.maxSpeed, kBaseMaxSpeed));
        EXPECT_EQ(stats.acceleration.BaseValue(), InMode(c.acceleration, kBaseAcceleration));
        EXPECT_EQ(stats.jumpHeight.BaseValue(), InMode(c.jumpHeight, kBaseJumpHeight));
        // With the spring doubling the jump, Avalanche should give 5 * 2 = 10 and RedLight, which
        // keeps the base, 2 * 2 = 4.
        EXPECT_EQ(stats.jumpHeight.Value(), InMode(c.jumpHeight, kBaseJumpHeight) * 2) << "bonuses still multiply";

        // Bonuses come and go during the run.
        stats.jumpHeight.SetModifier("spring", 1);
        stats.maxSpeed.SetModifier("rocket", 1.5f);
        mode->OnExitMode();
        EXPECT_EQ(stats.maxSpeed.BaseValue(), kBaseMaxSpeed);
        EXPECT_EQ(stats.acceleration.BaseValue(), kBaseAcceleration);
        // The spring was doubling the jump at entry, so a mode that saved Value() in place of
        // BaseValue() would give back 4 here, not 2.
        EXPECT_EQ(stats.jumpHeight.BaseValue(), kBaseJumpHeight);
        // The rocket came after entry and must outlive the exit: 10 * 1.5 = 15.
        EXPECT_EQ(stats.maxSpeed.Value(), kBaseMaxSpeed * 1.5f) << "the modifiers are left alone";
    }
}

// These two stats are plain fields with no base value or modifiers, so they are compared directly.
TEST(ModeTableTest, EscapeForBrainrotsSetsResponsivenessAndTheDenominatorAndLeavesBothAtZero) {
    game::testing::FakeRemoteConfig remote;
    PlayerBikeStats stats(remote);
    EscapeForBrainrotsMode mode(stats);
    mode.OnEnterMode();
    EXPECT_EQ(stats.responsiveness, 0.005f);
    EXPECT_EQ(stats.speedPercentageDenominator, 20);
    mode.OnExitMode();
    EXPECT_EQ(stats.responsiveness, 0);
    EXPECT_EQ(stats.speedPercentageDenominator, 0);
}

TEST(ModeTableTest, MusicModesChangeTheMusicAndLeavingPutsTheBackgroundMusicBack) {
    // Declared first and so destroyed last, after the modes in the table.
    engine::testing::TestWorld world;
    game::testing::FakeRemoteConfig remote;
    PlayerBikeStats stats(remote);
    AudioManager& audio = *AudioManager::Instance();
    const Clips& clips = audio.GetClips();
    const struct {
        const char* name;
        std::unique_ptr<IGameMode> mode;
        // The clip expected after entry. OneHundredChairs overrides only the exit, so its row
        // expects the background music to play on.
        engine::AudioClip* inMode;  // null: paused
    } cases[] = {
        {"TungTungSahurEscape", std::make_unique<TungTungSahurEscapeMode>(stats), clips.horrorMusic},
        {"OneHundredChairs", std::make_unique<OneHundredChairsMode>(stats), clips.backgroundMusic},
        {"GuessBrainrot", std::make_unique<GuessBrainrotMode>(), nullptr},
    };
    // A null clip means "paused" in the table, so a missing horror clip would quietly turn the
    // first row into a check for silence.
    ASSERT_NE(clips.horrorMusic, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the background music, whatever the row before left playing.
        audio.PlayMusic(clips.backgroundMusic, 0);
        world.StepSeconds(3);
        engine::AudioSource* music =
            audio.GetTransform()->Find("Music")->GetGameObject()->GetComponent<engine::AudioSource>();
        c.mode->OnEnterMode();
        world.StepSeconds(3);  // past the cross-fade
        EXPECT_EQ(music->IsPlaying(), c.inMode != nullptr);
        if (c.inMode) {
            EXPECT_EQ(music->GetClip(), c.inMode);
        }
        c.mode->OnExitMode();
        world.StepSeconds(3);
        // Checked apart from the clip, because a paused source can still hold the right one; this
        // matters for GuessBrainrot, which pauses the music.
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_EQ(music->GetClip(), clips.backgroundMusic);
    }
}

namespace {

// A skin whose only changing state is `bought`. The id doubles as the name, and the remaining
// answers are fixed.
struct FakeSkin : ISkin {
    std::string id;
    bool bought = false;
    FakeSkin(std::string skinId, bool isBought) : id(std::move(skinId)), bought(isBought) {}
    const std::string& Id() const override { return id; }
    const std::string& ProductId() const override { return none; }
    const std::string& Name() const override { return id; }
    int Price() const override { return 0; }
    const engine::AssetReferenceSprite& SpriteReference() const override { return sprite; }
    game::PurchaseType PurchaseType() const override { return game::PurchaseType::Coin; }
    game::SkinType SkinType() const override { return game::SkinType::Player; }
    int ViewedAds() const override { return 0; }
    bool IsBought() const override { return bought; }
    bool Selected() const override { return false; }
    void Buy() override { bought = true; }
    void GetForFree() override { bought = true; }
    void IncreaseViewedAds() override {}
    void Setup(bool isBought, int) override { bought = isBought; }
    void Remove() override { bought = false; }

    // ProductId returns a reference, so its string has to live as long as the skin.
    std::string none;
    engine::AssetReferenceSprite sprite;
};

// A rider store of three skins that keeps its selection as the real one does: owned skins only.
struct FakeRiderStore : ISkinStore {
    FakeSkin first{"Player1", true}, other{"Player5", true}, capybara{"Player17", false};
    // Points at this object's own members, so a copied store would still refer to the skins of the
    // original.
    std::vector<ISkin*> all{&first, &other, &capybara};
    ISkin* selected = &first;
    int grants = 0;

    bool CanBuy(const ISkin* skin) const override { return !skin->IsBought(); }
    void Buy(ISkin*, const std::string&) override {}
    bool CanSelect(const ISkin* skin) const override { return skin->IsBought(); }
    // Ignores a null or unowned skin and keeps the selection. A mode that selected Player17 before
    // getting it would therefore stay on the old rider and fail the test.
    void Select(ISkin* skin) override {
        if (skin && skin->IsBought()) selected = skin;
    }
    // Counts the call even when the skin is already owned, so a count of 0 proves that the mode
    // did not ask. The skin must not be null.
    void GetSkinForFree(ISkin* skin) override {
        ++grants;
        skin->GetForFree();
    }
    // Exact match on the id; null when no skin has it.
    ISkin* GetSkin(std::string_view id) const override {
        for (ISkin* skin : all)
            if (skin->Id() == id) return skin;
        return nullptr;
    }
    const std::vector<ISkin*>& GetAllSkins() const override { return all; }
    // Both lookups by purchase type ignore the type and return all three skins.
    std::vector<ISkin*> GetAllSkinsByPurchaseType(game::PurchaseType) const override { return all; }
    const std::vector<ISkin*>& GetSkinsByPurchaseType(game::PurchaseType) const override { return all; }
    ISkin* GetSelectedSkin() const override { return selected; }
    void Setup(std::string_view) override {}
    void UnlockSkinFromPack(std::string_view) override {}
    void RemoveSkin(ISkin*) override {}
};

}  // namespace

// The rows cover a skin that must be granted first, one that only needs selecting, and one already
// in use, where the prior rider is Player17 itself.
TEST(ModeTableTest, CapybaraPlaysAsPlayer17AndThenGivesBackThePriorRider) {
    const struct {
        const char* name;
        bool capybaraOwned;
        const char* selectedBefore;
        int grants;
        const char* selectedAfterExit;
    } cases[] = {
        {"not owned", false, "Player5", 1, "Player5"},
        {"owned, another rider selected", true, "Player1", 0, "Player1"},
        {"owned and selected", true, "Player17", 0, "Player17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRiderStore store;
        store.capybara.bought = c.capybaraOwned;
        // Set directly, past the ownership check in Select. Ownership is set on the line above, so
        // the third row still starts with a skin it owns.
        store.selected = store.GetSkin(c.selectedBefore);
        CapybaraMode mode(store);
        mode.OnEnterMode();
        EXPECT_TRUE(store.capybara.bought);
        // One grant when the skin was missing, none when it was owned.
        EXPECT_EQ(store.grants, c.grants);
        EXPECT_EQ(store.selected->Id(), "Player17");
        mode.OnExitMode();
        EXPECT_EQ(store.selected->Id(), c.selectedAfterExit);
    }
}

TEST(ModeTableTest, CapybaraWithoutItsSkinInTheStoreLogsAndKeepsTheRider) {
    engine::testing::TestWorld world;
    struct EmptyStore : FakeRiderStore {
        // Hides the skins from lookup only; `selected` still starts at Player1, which gives the
        // test a rider to check.
        ISkin* GetSkin(std::string_view) const override { return nullptr; }
    } store;
    CapybaraMode mode(store);
    mode.OnEnterMode();
    // The exit follows an entry that found no skin, and must leave the selection alone too.
    mode.OnExitMode();
    EXPECT_EQ(store.selected->Id(), "Player1");
    EXPECT_TRUE(world.LogContains("CapybaraMode: the rider store has no skin Player17"));
}
