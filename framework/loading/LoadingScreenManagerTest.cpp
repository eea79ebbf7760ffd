// The loading panel's slides on unscaled time: where it is, when its canvas draws and when it takes touches, and a
// hide that waits for the reveal to end.
#include "framework/loading/LoadingScreenManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/loading/LoadingPanel.h"

using namespace game;

namespace {

// Starts every test with the panel shown and the time scale at 0, so a slide that ran on scaled
// time would not move at all.
class LoadingScreenManagerTest : public ::testing::Test {
protected:
    LoadingScreenManagerTest() {
        panel = LoadingPanel::Create(engine::SceneManager::GetActiveScene());
        // The canvas group is on the sliding child and not on the manager's object, so it leads to
        // the right rectangle.
        root = panel->GetGameObject()
                   ->GetComponentInChildren<engine::CanvasGroup>()
                   ->GetGameObject()
                   ->GetComponent<engine::RectTransform>();
        canvas = panel->GetComponent<engine::Canvas>();
        group = root->GetGameObject()->GetComponent<engine::CanvasGroup>();
        world.Step(1);                  // the canvas takes the screen's size
        engine::Time::SetTimeScale(0);  // a paused game: the slides run all the same
    }

    // 0 is the shown place, because the panel is built with an anchored position of zero.
    float Y() const { return root->GetAnchoredPosition().y; }
    bool Blocking() const { return group->GetInteractable() && group->GetBlocksRaycasts(); }
    void Seconds(double s) { world.StepSeconds(s); }

    engine::testing::TestWorld world;
    LoadingScreenManager* panel = nullptr;
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(LoadingScreenManagerTest, TheFirstScenesPanelStartsShownAndIsTheInstance) {
    EXPECT_EQ(LoadingScreenManager::Instance(), panel);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(Blocking());
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_GT(root->GetRect().height, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetHiddenY(), root->GetRect().height + 240.0f) << "its own height and the padding above";
}

TEST_F(LoadingScreenManagerTest, RevealSlidesDownFromAboveAndHideSlidesBackUp) {
    // Puts the panel away first; it starts shown, and a reveal would then do nothing.
    panel->HideInstant();
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_FALSE(Blocking());
    EXPECT_FLOAT_EQ(Y(), panel->GetHiddenY());

    panel->RevealLoadingScreen();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->IsRevealing());
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(Blocking()) << "no touch reaches the game beneath";
    // The slide is 0.2 / 0.45 = 44 % through its time, and the ease-out has already covered about
    // 83 % of the way.
    Seconds(0.2);
    EXPECT_GT(Y(), 0.0f);
    EXPECT_LT(Y(), panel->GetHiddenY());
    // 0.5 s in all, past the 0.45 s of the reveal.
    Seconds(0.3);
    EXPECT_FALSE(panel->IsRevealing());
    EXPECT_FLOAT_EQ(Y(), 0.0f);

    panel->HideLoadingScreen();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(Blocking()) << "touches reach the new scene while the panel leaves";
    EXPECT_TRUE(canvas->IsEnabled());
    // Longer than the 0.28 s hide, so the completion that switches the canvas off has run.
    Seconds(0.32);
    EXPECT_FLOAT_EQ(Y(), panel->GetHiddenY());
    EXPECT_FALSE(canvas->IsEnabled());
}

TEST_F(LoadingScreenManagerTest, AHideDuringTheRevealWaitsForItToEnd) {
    panel->HideInstant();
    panel->RevealLoadingScreen();
    // Well inside the 0.45 s reveal, so the hide can only be noted.
    Seconds(0.1);
    panel->HideLoadingScreen();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->IsHideRequested());
    EXPECT_TRUE(Blocking());
    Seconds(0.36);  // the reveal ends (0.45 s) and the hide starts from the shown place
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->IsHideRequested());
    // The hide is only about 0.01 s old, and its ease-in starts slowly, so the panel has hardly
    // left.
    EXPECT_LT(Y(), panel->GetHiddenY() * 0.1f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Y(), panel->GetHiddenY());
    EXPECT_FALSE(canvas->IsEnabled());
}

TEST_F(LoadingScreenManagerTest, RepeatedCallsDoNotRestartASlide) {
    panel->HideLoadingScreen();  // shown at creation: it slides out
    // Past the 0.28 s hide, so the panel is at rest before the second call.
    Seconds(0.4);
    const float hiddenY = Y();
    panel->HideLoadingScreen();  // already hidden: nothing
    EXPECT_FLOAT_EQ(Y(), hiddenY);
    EXPECT_FALSE(canvas->IsEnabled());

    panel->RevealLoadingScreen();
    Seconds(0.25);
    const float midway = Y();
    panel->RevealLoadingScreen();  // already revealing: it goes on from where it is
    EXPECT_FLOAT_EQ(Y(), midway);
    // 0.25 + 0.22 = 0.47 s after the first call; a slide restarted at 0.25 s would still be
    // running.
    Seconds(0.22);
    EXPECT_FALSE(panel->IsRevealing()) << "it ends 0.45 s after the first call";
    EXPECT_FLOAT_EQ(Y(), 0.0f);
}

TEST_F(LoadingScreenManagerTest, ARevealDuringTheHideStartsAgainFromAbove) {
    panel->HideLoadingScreen();
    // About a third of the hide's time, which the ease-in turns into only some 5 % of the way up.
    Seconds(0.1);
    EXPECT_GT(Y(), 0.0f);
    panel->RevealLoadingScreen();
    EXPECT_FLOAT_EQ(Y(), panel->GetHiddenY());
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(Blocking());
    // Goes beyond both the end of the new reveal and the moment the old hide would have completed.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_TRUE(canvas->IsEnabled()) << "the hide's end does not switch the canvas off any more";
}

TEST_F(LoadingScreenManagerTest, RevealingAnInactivePanelActivatesIt) {
    // Clears the shown flag; with it set, the reveal would activate the object and return without
    // a slide.
    panel->HideInstant();
    panel->GetGameObject()->SetActive(false);
    panel->RevealLoadingScreen();
    EXPECT_TRUE(panel->GetGameObject()->IsActiveSelf());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
}

}  // namespace
