#include "framework/uianim/MoveAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;
using engine::testing::TestWorld;

struct Point {
    float seconds;
    float x;  // offset from the start along X
};
struct Case {
    const char* name;
    const char* fields;
    std::vector<Point> points;
};

// A trip of 2 along X taking 1 s, linear, with a 0.5 s pause; frames of 0.25 s. The object stands at (1, 3, 0) on
// its first frame, so every position is relative to where it was then.
TEST(MoveAnimationTest, TravelsTheOffsetAndBackOrSnapsHomeAfterThePause) {
    const Case cases[] = {
        {"there and back",
         R"({"_offset": [2, 0, 0], "_duration": 1, "_interval": 0.5})",
         {{0.5f, 1}, {1.0f, 2}, {1.5f, 1}, {2.0f, 0}, {2.25f, 0}, {2.5f, 0}, {3.0f, 1}}},
        {"out and snap home",
         R"({"_offset": [2, 0, 0], "_duration": 1, "_interval": 0.5, "_reverseMoving": false})",
         {{0.5f, 1}, {1.0f, 2}, {1.25f, 2}, {1.5f, 0}, {1.75f, 0.5f}, {2.5f, 2}}},
        {"a start delay waited once",
         R"({"_offset": [2, 0, 0], "_duration": 1, "_interval": 0.5, "_delay": 0.5})",
         {{0.5f, 0}, {1.0f, 1}, {1.5f, 2}, {2.5f, 0}, {3.5f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world(TestWorld::FrameStep(0.25));
        engine::GameObject* go = engine::GameObject::Create("Pickup");
        TestComponents::Add<MoveAnimation>(*go, c.fields);
        engine::Transform* t = go->GetTransform();
        t->SetLocalPosition({1, 3, 0});  // before the first frame: that is the start
        int frames = 0;
        for (const Point& p : c.points) {
            const int until = int(p.seconds / 0.25f + 0.5f);
            world.Step(until - frames);
            frames = until;
            EXPECT_NEAR(t->GetLocalPosition().x, 1 + p.x, 1e-4f) << "at " << p.seconds << " s";
            EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 3);
        }
        engine::Object::Destroy(go);
        world.Step(2);
        EXPECT_EQ(engine::TweenManager::Get().GetStats().liveSequences, 0) << "the loop dies with its object";
    }
}

}  // namespace
}  // namespace game
