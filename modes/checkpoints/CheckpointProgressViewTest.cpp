// The run's progress on the HUD: the percent text and its rounding, the slider's threshold and tween, and the two
// ways the view model feeds it (the manager's checkpoints, or the player's distance along Z).
#include "modes/checkpoints/CheckpointProgressView.h"

#include <gtest/gtest.h>

#include <string>

#include "modes/checkpoints/CheckpoinProgressViewModel.h"
#include "modes/testing/CheckpointRig.h"

using namespace game;
using game::testing::CheckpointRig;

namespace {

// Adds a HUD with slider, text and view to the checkpoint rig. The tween time and threshold are
// set explicitly, as the timings in the tests depend on them.
struct ViewRig : CheckpointRig {
    ViewRig() {
        engine::GameObject* hud = engine::GameObject::Create("Progress");
        slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
        text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        view = TestComponents::Add<CheckpointProgressView>(
            *hud, R"({"_slider": 1, "_text": 2, "_tweenDuration": 0.2, "_sliderUpdateThreshold": 0.01})",
            {{1, slider}, {2, text}});
    }
    // Puts the view model on the view's own object. Its Start runs with the next world step, so
    // tests prepare the manager and the player before stepping.
    CheckpoinProgressViewModel* AddViewModel(bool checkpointMode) {
        const std::string fields = std::string(R"({"_view": 1, "_checkpointsManager": 2, "_checkpointProgress": )") +
                                   (checkpointMode ? "true}" : "false}");
        return TestComponents::Add<CheckpoinProgressViewModel>(*view->GetGameObject(), fields,
                                                               {{1, view}, {2, manager}});
    }
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    CheckpointProgressView* view = nullptr;
};

TEST(CheckpointProgressViewTest, PercentRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float progress;
        int percent;
    };
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
    // up to 38. 0.126 is past the half and gives 13.
    for (const Case& c :
         {Case{0.125f, 12}, Case{0.375f, 38}, Case{0.5f, 50}, Case{0.0f, 0}, Case{1.0f, 100}, Case{0.126f, 13}})
        EXPECT_EQ(CheckpointProgressView::ToPercent(c.progress), c.percent) << c.progress;
}

TEST(CheckpointProgressViewTest, TextShowsTheLocalisedLabelAndThePercent) {
    ViewRig rig;
    rig.view->SetProgress(0.125f, false);
    EXPECT_EQ(rig.text->GetText(), "Progress: 12%");
    rig.view->SetProgress(0.375f, false);
    EXPECT_EQ(rig.text->GetText(), "Progress: 38%");
}

TEST(CheckpointProgressViewTest, SliderSkipsChangesBelowTheThresholdAndTweensWhenAsked) {
    ViewRig rig;
    rig.view->SetProgress(0.5f, false);
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.5f);
    rig.view->SetProgress(0.505f, false);  // below the threshold of the last value taken
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.5f);
    rig.view->SetProgress(0.75f, true);
    // Starting the tween does not move the slider; it moves as the world steps.
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.5f);
    // Half of the 0.2 s tween, so the slider must be somewhere between the two values.
    rig.world.StepSeconds(0.1);
    EXPECT_GT(rig.slider->GetValue(), 0.5f);
    EXPECT_LT(rig.slider->GetValue(), 0.75f);
    // 0.25 s in total, past the tween's end, so the slider rests on the target.
    rig.world.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.75f);
}

TEST(CheckpointProgressViewTest, CheckpointModeShowsTheManagersProgressAtStartAndOnEachUpdate) {
    ViewRig rig;
    rig.MakeLevel(8);
    // Done before the view model exists, so it gets no event for it and has to read the progress
    // in Start: 1 of 8 is 12.5, shown as 12%.
    rig.manager->UpdateProgress(1);
    rig.AddViewModel(true);
    rig.world.Step();
    EXPECT_EQ(rig.text->GetText(), "Progress: 12%");
    rig.manager->UpdateProgress(3);
    // The text changes within the UpdateProgress call, at 3 of 8 = 37.5, shown as 38%. The slider
    // needs the following 0.3 s to finish its tween.
    EXPECT_EQ(rig.text->GetText(), "Progress: 38%");
    rig.world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.375f);
}

TEST(CheckpointProgressViewTest, DistanceProgressIsTheShareOfTheWayClamped) {
    struct Case {
        float position, start, end, expected;
    };
    // Covers a middle point, both clamped ends, a start away from zero, and a start equal to the
    // end, which gives 1 wherever the position lies.
    for (const Case& c : {Case{5, 0, 10, 0.5f}, Case{-3, 0, 10, 0}, Case{12, 0, 10, 1}, Case{15, 10, 30, 0.25f},
                          Case{7, 7, 7, 1}, Case{0, 7, 7, 1}})
        EXPECT_FLOAT_EQ(CheckpoinProgressViewModel::DistanceProgress(c.position, c.start, c.end), c.expected)
            << c.position << " from " << c.start << " to " << c.end;
}

TEST(CheckpointProgressViewTest, DistanceModeFollowsThePlayerEveryFrameWithoutTween) {
    ViewRig rig;
    rig.MakeLevel(4);  // the last checkpoint at z = 40
    rig.MakePlayer(engine::Vector3(0, 0, 0));
    // Start takes the player from the service, so it must be registered before the first step.
    rig.players.RegisterPlayer(rig.player->GetTransform());
    rig.AddViewModel(false);
    rig.world.Step();
    EXPECT_EQ(rig.text->GetText(), "Progress: 0%");
    rig.player->GetTransform()->SetPosition(engine::Vector3(0, 0, 10));
    // 10 of the 40 units to the last flag make 25%. One step is enough for the slider to be exact,
    // because this mode sets it directly.
    rig.world.Step();
    EXPECT_EQ(rig.text->GetText(), "Progress: 25%");
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.25f);
}

}  // namespace
