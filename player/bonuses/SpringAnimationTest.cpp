// The coil's squash and stretch: still until the first jump, up and back down after each jump, squashed once the
// bike is back on the ground.
#include "player/bonuses/SpringAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"
#include "player/bike/BikeController.h"

using namespace game;

namespace {

// A bike whose ground state the test sets; it never runs.
class StandingBike : public BikeController {
public:
    using BikeController::SetFloating;
    using BikeController::SetIsGrounded;
};

TEST(SpringAnimationTest, TheCoilStretchesOnEachJumpSettlesAndSquashesOnceTheBikeIsDown) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.05));
    engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
    bikeObject->SetActive(false);
    auto* bike = bikeObject->AddComponent<StandingBike>();
    bike->SetFloating(true);
    bike->SetIsGrounded(true);
    engine::GameObject* coil = engine::GameObject::Create("Coil");
    TestComponents::Add<SpringAnimation>(
        *coil, R"({"_bikeController": 1, "_tensionScale": 1.4, "_normalScale": 1, "_compressionScale": 0.5})",
        {{1, bike}});
    auto height = [&] { return coil->GetTransform()->GetLocalScale().y; };

    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(height(), 1) << "nothing before the first jump";

    bike->SetIsGrounded(false);
    bike->onJump.Invoke();
    float highest = 0;
    for (int frame = 0; frame < 24; ++frame) {  // 1.2 s of 0.05 s frames: the 0.95 s of the stretch and its start
        world.Step(1);
        highest = std::max(highest, height());
    }
    EXPECT_NEAR(highest, 1.4f, 0.01f);
    EXPECT_NEAR(height(), 1, 0.01f) << "settled at the normal height";

    bike->SetIsGrounded(true);
    world.StepSeconds(0.3);
    EXPECT_NEAR(height(), 0.5f, 0.01f);
    world.StepSeconds(1);
    EXPECT_NEAR(height(), 0.5f, 0.01f) << "it stays squashed until the next jump";
}

}  // namespace
