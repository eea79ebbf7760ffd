// A wheel's ride spring and grip in a headless physics world.
#include "player/bike/Wheel.h"

#include <gtest/gtest.h>

#include "player/bike/BikeTestRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::BikeRig;

constexpr float kG = 9.81f;

TEST(WheelTest, TheSpringsHoldTheBodyAtRideHeightExceptOverATrampoline) {
    struct Case {
        int groundLayer;
        float height;
    };
    const float sag = BikeRig::kMass * kG / (4 * BikeRig::kSpring);
    const Case cases[] = {
        {testing::kGroundLayer, BikeRig::kRideHeight + BikeRig::kWheelDrop - sag},
        {testing::kTrampolineLayer, 0.3f},  // no spring: the body's box rests on the ground
    };
    for (const Case& c : cases) {
        BikeRig rig;
        rig.ground->SetLayer(c.groundLayer);
        rig.MakeBike();
        rig.StepSeconds(1.5f);
        EXPECT_NEAR(rig.Height(), c.height, 0.01f) << "layer " << c.groundLayer;
    }
}

TEST(WheelTest, TheSpringsStopWhileTheBikeIsNotFloating) {
    BikeRig rig;
    rig.MakeBike();
    rig.StepSeconds(0.5f);
    const float rest = rig.Height();
    rig.bike->Push(Vector3::zero());
    rig.StepSeconds(0.3f);
    EXPECT_LT(rig.Height(), rest - 0.2f);
}

TEST(WheelTest, TheSpringDampsAgainstTheGroundItRidesOnNotAgainstTheWorld) {
    // On a heavy lift rising at 1 m/s the bike rises with it at its rest height: the damper sees no compression
    // speed. Damping against the world would press it lower by four dampers' worth of force.
    testing::BikeRig rig(false);
    engine::Rigidbody* lift = engine::testing::MakeBody("Lift", Vector3(0, -0.5f, 0), false, Vector3(20, 1, 20));
    lift->GetGameObject()->SetLayer(testing::kGroundLayer);
    lift->SetMass(1e6f);
    rig.MakeBike();
    rig.StepSeconds(1.0f);
    lift->SetVelocity(Vector3(0, 1, 0));
    rig.StepSeconds(1.5f);
    const float sag = BikeRig::kMass * kG / (4 * BikeRig::kSpring);
    const float liftTop = lift->GetPosition().y + 0.5f;
    EXPECT_NEAR(lift->GetVelocity().y, 1, 0.01f);
    EXPECT_NEAR(rig.Height() - liftTop, BikeRig::kRideHeight + BikeRig::kWheelDrop - sag, 0.01f);
}

// The grip curve reads the slip (the sideways share of the wheel's velocity, 0 to 1), not the speed: with grip
// fading as slip grows, a slow full slide keeps sliding and a small slip at speed is gripped.
TEST(WheelTest, GripTakesOutSlidingButNotRolling) {
    struct Case {
        const char* what;
        Vector3 velocity;
        const char* grip;
        float sidewaysLeft;  // after 0.5 s
        float forwardLeft;
    };
    const char* fading = "[[0, 1], [1, 0]]";
    const Case cases[] = {
        {"sliding", {5, 0, 0}, "[[0, 1], [1, 1]]", 0, 0},
        {"sliding without grip", {5, 0, 0}, "[[0, 0], [1, 0]]", 5, 0},
        {"rolling", {0, 0, 5}, "[[0, 1], [1, 1]]", 0, 5},
        {"a slow full slide has no grip left", {0.5f, 0, 0}, fading, 0.5f, 0},
        {"a small slip at speed is gripped", {0.5f, 0, 5}, fading, 0, 5},
    };
    for (const Case& c : cases) {
        BikeRig rig;
        const std::string wheel = std::string(R"({"_gripFactorFromSpeed": )") + c.grip + "}";
        rig.MakeBike(Vector3::zero(), "{}", wheel.c_str());
        rig.StepSeconds(0.5f);
        rig.bike->updateEnabled = false;  // only the wheels act
        rig.body->SetVelocity(c.velocity);
        rig.StepSeconds(0.5f);
        const Vector3 left = rig.body->GetVelocity();
        EXPECT_NEAR(left.x, c.sidewaysLeft, 0.1f) << c.what;
        EXPECT_NEAR(left.z, c.forwardLeft, 0.1f) << c.what;
    }
}

}  // namespace
}  // namespace game
