#include "framework/uianim/KnifeAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

// After a 0.5 s wait: up 40° over 1.5 s, hold 0.5 s, down over 0.3 s, hold 0.5 s: a chop every 2.8 s. Each check
// sits in the middle of a hold, where the angle is exact whatever frame the chopping started in.
TEST(KnifeAnimationTest, WaitsThenLiftsHoldsDropsAndHoldsOverAndOver) {
    TestWorld world(TestWorld::FrameStep(0.05));
    engine::GameObject* knife = engine::GameObject::Create("Knife");
    knife->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    TestComponents::Add<KnifeAnimation>(*knife, R"({"_delay": 0.5, "_highAngle": 40, "_duration": 1.5})");
    engine::Transform* t = knife->GetTransform();
    struct Point {
        double seconds;
        float z;
    };
    const Point points[] = {{0.4, 10}, {2.25, 50}, {2.8 + 0.25 + 0.05, 10}, {2.8 + 2.25, 50}, {5.6 + 0.3, 10}};
    double now = 0;
    for (const Point& p : points) {
        world.StepSeconds(p.seconds - now);
        now = p.seconds;
        EXPECT_NEAR(t->GetLocalEulerAngles().z, p.z, 1e-2f) << "at " << p.seconds << " s";
        EXPECT_NEAR(t->GetLocalEulerAngles().x, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace game
