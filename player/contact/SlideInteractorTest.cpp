// Slides: the pose the bike lies in, the phases counted in physics steps, the wheels and the controller switched
// off and back, one slide at a time, and the body's position left to the physics.
#include "player/contact/SlideInteractor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "framework/testing/TestComponents.h"
#include "player/bike/Wheel.h"
#include "player/contact/SlideTrigger.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

/// Degrees between two rotations.
float Off(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

TEST(SlideInteractorPose, LiesOverByTheYawTurnAndARollFromThePitch) {
    const struct {
        Vector3 start;
        float side;
        Vector3 target;
    } cases[] = {
        {{0, 0, 0}, 1, {0, 67, -75}},
        {{0, 0, 0}, -1, {0, -67, 75}},
        {{10, 30, 0}, 1, {0, 97, -65}},
        {{350, 200, 20}, -1, {0, 133, -275}},  // pitch read in [0, 360)
    };
    for (const auto& c : cases)
        EXPECT_LT(Off(SlideInteractor::SlideRotation(Quaternion::Euler(c.start), c.side), Quaternion::Euler(c.target)),
                  0.01f)
            << c.start.x << " " << c.start.y << " side " << c.side;
}

/// A bike in the air (no ground: only gravity acts on it) with its slider, and an oil slick to touch.
class SlideInteractorTest : public ::testing::Test {
protected:
    SlideInteractorTest() {
        bike = rig.MakeBike();
        std::vector<Wheel*> found;
        bike->GetGameObject()->GetComponentsInChildren(found);
        wheels.assign(found.begin(), found.end());
        slider = TestComponents::Add<SlideInteractor>(
            *bike->GetGameObject(), R"({"_bikeController": 1, "_wheels": [2, 3, 4, 5]})",
            {{1, bike}, {2, wheels[0]}, {3, wheels[1]}, {4, wheels[2]}, {5, wheels[3]}});
        // Away from the falling bike: the test hands its touch over itself.
        oil = engine::testing::MakeBox("Oil", {50, 0, 0});
        oil->SetIsTrigger(true);
        oil->GetGameObject()->AddComponent<SlideTrigger>();
        rig.world.Step();
    }
    /// The side the next slide takes, read from a copy of the shared random stream.
    static float NextSide() {
        engine::RandomGenerator copy = engine::Random::Shared();
        return copy.value() > 0.5f ? -1.0f : 1.0f;
    }
    bool WheelsEnabled(bool expected) const {
        for (Wheel* wheel : wheels)
            if (wheel->IsEnabled() != expected) return false;
        return true;
    }

    testing::BikeRig rig{false};
    BikeController* bike = nullptr;
    std::vector<Wheel*> wheels;
    SlideInteractor* slider = nullptr;
    engine::BoxCollider* oil = nullptr;
};

TEST_F(SlideInteractorTest, TurnsOverHoldsAndComesBackInPhasesOfPhysicsSteps) {
    for (int seed : {1, 2, 3, 4}) {
        engine::Random::InitState(seed);
        const float side = NextSide();
        const Quaternion initial = rig.body->GetRotation();
        const Quaternion target = SlideInteractor::SlideRotation(initial, side);
        slider->OnTriggerEnter(*oil);
        EXPECT_TRUE(slider->AnimationIsPlaying());
        EXPECT_TRUE(WheelsEnabled(false));
        EXPECT_FALSE(bike->updateEnabled);

        // 2 s of slide at 0.02 s a step: 25 steps over, 50 held, 25 back.
        rig.Step(12);
        EXPECT_GT(Off(rig.body->GetRotation(), initial), 10) << "turning";
        EXPECT_GT(Off(rig.body->GetRotation(), target), 10);
        rig.Step(13);
        EXPECT_LT(Off(rig.body->GetRotation(), target), 0.5f) << "over after 25 steps, side " << side;
        rig.Step(49);
        EXPECT_LT(Off(rig.body->GetRotation(), target), 0.5f) << "held for 50 steps";
        rig.Step(25);
        EXPECT_LT(Off(rig.body->GetRotation(), initial), 8) << "nearly back";
        EXPECT_TRUE(slider->AnimationIsPlaying()) << "still the last step to go";
        EXPECT_TRUE(WheelsEnabled(false));
        rig.Step();
        EXPECT_FALSE(slider->AnimationIsPlaying());
        EXPECT_LT(Off(rig.body->GetRotation(), initial), 0.5f);
        EXPECT_TRUE(WheelsEnabled(true));
        EXPECT_TRUE(bike->updateEnabled);
    }
    EXPECT_EQ(rig.world.LogCount("Slide"), 4);
}

TEST_F(SlideInteractorTest, OneSlideAtATimeAndOnlyOnSlideTriggers) {
    engine::BoxCollider* plain = engine::testing::MakeBox("Plain", {50, 0, 3});
    slider->OnTriggerEnter(*plain);
    EXPECT_FALSE(slider->AnimationIsPlaying());

    slider->OnTriggerEnter(*oil);
    rig.Step(30);
    slider->OnTriggerEnter(*oil);
    rig.Step(69);
    EXPECT_TRUE(slider->AnimationIsPlaying());
    rig.Step();
    EXPECT_FALSE(slider->AnimationIsPlaying()) << "the second touch started nothing";
    EXPECT_EQ(rig.world.LogCount("Slide"), 1);
}

TEST_F(SlideInteractorTest, ThePositionIsLeftToThePhysics) {
    rig.body->SetVelocity({3, 0, 0});
    const Vector3 start = rig.body->GetPosition();
    slider->OnTriggerEnter(*oil);
    rig.StepSeconds(0.5f);
    const Vector3 moved = rig.body->GetPosition() - start;
    EXPECT_NEAR(moved.x, 1.5f, 0.05f) << "keeps its velocity";
    EXPECT_LT(moved.y, -1.0f) << "falls";
}

}  // namespace
}  // namespace game
