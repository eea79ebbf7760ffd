// The player's lives: switched on and sized by the remote values (now or when they load late), one life per
// death with the lives-over on the last, the icons that show them and the red flash on each death.
#include "player/life/Health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/tween/DOTween.h"
#include "modes/testing/CheckpointRig.h"
#include "player/life/HealthView.h"
#include "player/life/HitVignette.h"

using namespace game;
using game::testing::CheckpointRig;

namespace {

// Builds a player whose lives are driven by real detector deaths and counts the events they raise,
// so the tests can check both values and event order. MakeLives has to run before anything uses
// the detector or the lives. Calling LoadRemote before it gives values that are ready at creation;
// calling it afterwards plays a late load. ViewRig adds sprites and a layout on top, to read the
// icons back as a string.
struct LivesRig : CheckpointRig {
    /// The player with its detector and lives (built-in maximum `maxHealth`).
    Health* MakeLives(int maxHealth = 3) {
        MakePlayer();
        detector =
            TestComponents::Add<DangerZoneDetector>(*player, R"({"_checkpointInteractor": 1})", {{1, interactor}});
        health = TestComponents::Add<Health>(
            *player, R"({"_maxHealth": )" + std::to_string(maxHealth) + R"(, "_dangerZoneDetector": 1})",
            {{1, detector}});
        health->onHealthDecreased.Add([this] { ++decreased; });
        health->onHealthIsOver.Add([this] { ++over; });
        health->onHealthChanged.Add([this] { ++changed; });
        return health;
    }
    // A maximum of 0 or a false switch leaves its key unset, so those tests cover an absent key,
    // not a stored 0 or false.
    void LoadRemote(int maxHealth, bool enabled) {
        if (maxHealth != 0) remote.ints[Health::MAX_HEALTH_KEY] = maxHealth;
        if (enabled) remote.bools[Health::ENABLE_HEALTH_KEY] = true;
        remote.LoadConfig();
    }
    DangerZoneDetector* detector = nullptr;
    Health* health = nullptr;
    int decreased = 0, over = 0, changed = 0;
};

TEST(HealthTest, WithLivesOnEachDeathTakesOneAndTheLastRaisesLivesOver) {
    LivesRig rig;
    rig.LoadRemote(0, true);
    rig.MakeLives(3);
    rig.world.Step();
    std::vector<int> overAt;
    // Notes how many lives had been taken at each lives-over. The expected {3} means one such
    // event in three deaths, raised after the third onHealthDecreased; the other order would note
    // 2.
    rig.health->onHealthIsOver.Add([&] { overAt.push_back(rig.decreased); });
    for (int i = 0; i < 3; ++i) {
        rig.detector->Die();
        rig.detector->Revive();
    }
    EXPECT_EQ(rig.health->Current(), 0);
    EXPECT_EQ(rig.decreased, 3);
    EXPECT_EQ(overAt, std::vector<int>{3});
}

TEST(HealthTest, LivesStayOffUnlessTheRemoteSwitchesThemOn) {
    // Both ways of being off: values loaded without the switch, and values that never load.
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "loaded without the switch" : "never loaded");
        LivesRig rig;
        if (loaded) rig.LoadRemote(0, false);
        rig.MakeLives(3);
        rig.detector->Die();
        EXPECT_EQ(rig.health->Current(), 3);
        EXPECT_EQ(rig.decreased, 0);
    }
}

TEST(HealthTest, ARemoteMaximumLoadedBeforehandReplacesTheBuiltInOne) {
    LivesRig rig;
    rig.LoadRemote(5, true);
    rig.MakeLives(3);
    EXPECT_EQ(rig.health->Max(), 5);
    // The lives are filled from the remote maximum, not from the built-in 3.
    EXPECT_EQ(rig.health->Current(), 5);
}

TEST(HealthTest, ALateMaximumRescalesTheLivesCappedAtTheNewMaximum) {
    struct Case {
        int builtIn, lives, remote;
        int expectedLives, expectedMax;
    };
    // The new lives are lives * remote / built-in, rounded down: 2 of 3 with remote 6 gives 4, and
    // 1 of 3 with remote 2 gives 0. A built-in maximum of 0 has no share to keep, so the lives
    // become the full 4. Remote 0 sets no key, and 2 of 3 stays.
    for (const Case& c : {Case{3, 2, 6, 4, 6}, Case{3, 3, 6, 6, 6}, Case{3, 1, 2, 0, 2}, Case{6, 6, 3, 3, 3},
                          Case{0, 0, 4, 4, 4}, Case{3, 2, 0, 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " of " + std::to_string(c.builtIn) + ", remote " +
                     std::to_string(c.remote));
        LivesRig rig;
        rig.MakeLives(c.builtIn);
        rig.health->SetCurrent(c.lives);
        std::vector<std::pair<int, int>> seen;
        // Added after SetCurrent, so that only the events of the load are seen.
        rig.health->onHealthChanged.Add([&] { seen.emplace_back(rig.health->Current(), rig.health->Max()); });
        rig.LoadRemote(c.remote, false);
        EXPECT_EQ(rig.health->Current(), c.expectedLives);
        EXPECT_EQ(rig.health->Max(), c.expectedMax);
        if (c.remote > 0) {
            // Exactly one event, with lives and maximum both final: a listener must not see the
            // new maximum beside the old lives.
            EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{c.expectedLives, c.expectedMax}}));
        }
    }
}

TEST(HealthTest, ALateSwitchBindsTheDeaths) {
    LivesRig rig;
    rig.MakeLives(3);
    rig.detector->Die();
    EXPECT_EQ(rig.health->Current(), 3);
    // Switches the lives on without a new maximum, so the 3 lives stay and only the second death
    // costs one.
    rig.LoadRemote(0, true);
    rig.detector->Die();
    EXPECT_EQ(rig.health->Current(), 2);
}

TEST(HealthTest, SetupAndAddCapAtTheMaximum) {
    LivesRig rig;
    rig.MakeLives(3);
    rig.health->Setup(10);
    EXPECT_EQ(rig.health->Current(), 3);
    rig.health->Setup(1);
    rig.health->Add(1);
    EXPECT_EQ(rig.health->Current(), 2);
    rig.health->Add(5);
    EXPECT_EQ(rig.health->Current(), 3);
    // Four calls, four events: Setup(10) raises one too, though the lives were already at 3.
    EXPECT_EQ(rig.changed, 4);
}

TEST(HealthTest, LivesGoOnBelowZeroAndEachSuchDeathIsLivesOver) {
    LivesRig rig;
    // With a maximum of 1 the first death gives 0 and the second -1, and both count as lives over.
    rig.LoadRemote(1, true);
    rig.MakeLives(3);
    rig.detector->Die();
    rig.detector->Die();
    EXPECT_EQ(rig.health->Current(), -1);
    EXPECT_EQ(rig.over, 2);
}

struct ViewRig : LivesRig {
    // Icons() tells the two sprites apart by pointer; their different sizes play no part.
    ViewRig() {
        auto* texture = assets.Keep(engine::ObjectStore::Create<engine::Texture2D>(8, 8));
        full = assets.Keep(engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 8), engine::Vector2()));
        empty = assets.Keep(engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), engine::Vector2()));
    }
    // Needs MakeLives first, as the view is wired to the lives here. The tests then step the world
    // once so that its Start runs.
    HealthView* MakeView() {
        layout = engine::RectTransform::CreateObject("Lives");
        return TestComponents::Add<HealthView>(*layout->GetGameObject(),
                                               R"({"_health": 1, "_hpLayout": 2, "_fullSprite": 3, "_emptySprite": 4})",
                                               {{1, health}, {2, layout}, {3, full}, {4, empty}});
    }
    /// 'F' for a full icon, 'E' for an empty one, in order.
    std::string Icons() const {
        std::string icons;
        for (int i = 0; i < layout->GetChildCount(); ++i) {
            engine::GameObject* icon = layout->GetChild(i)->GetGameObject();
            // Replaced icons stay under the layout, inactive, until the end of the frame, and must
            // not be counted.
            if (!icon->IsActiveSelf()) continue;
            EXPECT_EQ(icon->GetName(), HealthView::ICON_NAME);
            const engine::Sprite* sprite = icon->GetComponent<engine::Image>()->GetSprite();
            // A missing or foreign sprite gives '?', which fails the string comparison.
            icons += sprite == full ? 'F' : sprite == empty ? 'E' : '?';
        }
        return icons;
    }
    engine::testing::TestAssets assets;
    engine::Sprite* full = nullptr;
    engine::Sprite* empty = nullptr;
    engine::RectTransform* layout = nullptr;
};

TEST(HealthViewTest, OneIconPerLifeOfTheMaximumFullForTheLivesLeft) {
    ViewRig rig;
    rig.MakeLives(3);
    rig.MakeView();
    rig.world.Step();
    EXPECT_EQ(rig.Icons(), "FFF");
    rig.health->SetCurrent(1);
    // No step in between: the view redraws within the change event.
    EXPECT_EQ(rig.Icons(), "FEE");
}

TEST(HealthViewTest, ALateMaximumRebuildsTheIcons) {
    ViewRig rig;
    rig.MakeLives(3);
    rig.MakeView();
    rig.world.Step();
    rig.health->SetCurrent(2);
    rig.LoadRemote(6, false);
    // 2 of 3 lives become 4 of 6. The three old icons are still children at this point, but
    // inactive.
    EXPECT_EQ(rig.Icons(), "FFFFEE");
    rig.world.Step();  // the old icons are gone at the end of the frame
    EXPECT_EQ(rig.layout->GetChildCount(), 6);
}

TEST(HitVignetteTest, EachDeathFadesTheImageInAndOut) {
    LivesRig rig;
    rig.MakeLives(3);
    engine::GameObject* overlay = engine::GameObject::Create("Vignette");
    auto* image = overlay->AddComponent<engine::Image>();
    image->SetColor(engine::Color(1, 0, 0, 0));
    TestComponents::Add<HitVignette>(
        *overlay, R"({"_vignetteAlpha": 0.4, "_animationDuration": 0.1, "_image": 1, "_detector": 2})",
        {{1, image}, {2, rig.detector}});
    rig.world.Step();
    rig.detector->Die();
    rig.world.StepSeconds(0.1);
    // The tolerance leaves room for the frame steps not ending exactly on the peak.
    EXPECT_NEAR(image->GetColor().a, 0.4f, 0.02f);
    // A little longer than the 0.1 s fade out, so the sequence has surely ended.
    rig.world.StepSeconds(0.12);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);
    // Only the alpha is animated; the colour stays as set.
    EXPECT_EQ(image->GetColor().r, 1);
}

}  // namespace
