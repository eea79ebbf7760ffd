/*
 * Runs the mover with a real warning zone on a world that takes one physics step per frame, and
 * checks what is active, where the obstacle is and when the events come. MoverRig builds the scene
 * and logs each event with its time; the tests then advance to moments within the cycle. The first
 * step matters in all of them, since it runs Start and already plays 0.02 s of the sequence.
 */
#include "modes/levelobjects/CyclicObstacleMover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

// These must agree with the numbers in the rig's JSON: a fade of 1 s, 10 units at speed 5, an
// interval of 2 s.
constexpr float kFade = 1;
constexpr float kMove = 2;  // 10 units at 5 per second
constexpr float kInterval = 2;
// 1 + 2 + 2 = 5 s.
constexpr float kCycle = kFade + kMove + kInterval;
const Vector3 kStart(0, 1, 4);

// A mover with a warning zone and an obstacle child; every event is logged with the time it came.
struct MoverRig {
    explicit MoverRig(bool withObstacle = true) {
        const engine::Material& lit = *engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit);
        // A material made from the built-in one, so the warning does not fade the shared original.
        engine::Material* material = assets.Keep(engine::Material::Create(lit));
        moverObject = engine::GameObject::Create("Mover");
        engine::GameObject* zone = engine::GameObject::Create("Warning");
        warning =
            TestComponents::Add<DangerZoneWarning>(*zone, R"({"_material": 1, "_fadeDuration": 1})", {{1, material}});
        obstacle = engine::GameObject::Create("Bar");
        obstacle->GetTransform()->SetParent(moverObject->GetTransform(), false);
        obstacle->GetTransform()->SetLocalPosition(kStart);
        // The numbers 1 and 2 for the references are keys into the map passed below. Without an
        // obstacle that field is left out, so the mover falls back to its own transform.
        const std::string fields = withObstacle ? R"({"_warningZone": 1, "_obstacleTransform": 2, "_offsetZ": 10,
                                                      "_speed": 5, "_interval": 2})"
                                                : R"({"_warningZone": 1, "_offsetZ": 10, "_speed": 5, "_interval": 2})";
        mover = TestComponents::Add<CyclicObstacleMover>(*moverObject, fields,
                                                         {{1, warning}, {2, obstacle->GetTransform()}});
        // Added before the first step, or the first start event would be missed. The handlers
        // capture this, so the rig must stay where it was built.
        mover->OnDangerStarted.Add([this] { Note("started"); });
        mover->OnDangerEnded.Add([this] { Note("ended"); });
    }
    void Note(const std::string& what) { events.push_back({what, engine::Time::time()}); }
    struct Event {
        std::string what;
        double at;
    };

    // Declared first, so the world exists before the constructor body creates objects in it and is
    // destroyed after the assets.
    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    engine::testing::TestAssets assets;
    engine::GameObject* moverObject = nullptr;
    engine::GameObject* obstacle = nullptr;
    DangerZoneWarning* warning = nullptr;
    CyclicObstacleMover* mover = nullptr;
    std::vector<Event> events;
};

TEST(CyclicObstacleMoverTest, WarnsThenSweepsThenRestsInAnEndlessCycle) {
    MoverRig m;
    engine::testing::TestWorld& world = m.world;
    world.Step();  // the first frame starts the cycle and plays its first step
    // The first frame has already played one step, so the cycle began 0.02 s before now.
    const double t0 = engine::Time::time() - 0.02;
    // Turns a time within the run into whole steps from now, with 0.5 added to round to the
    // nearest. Right after the first frame, stepTo(0.9) is 0.88 / 0.02 = 44 steps. Working from
    // the current time keeps rounding from adding up; the target time must lie ahead.
    auto stepTo = [&](double t) { world.Step(int((t0 + t - engine::Time::time()) / 0.02 + 0.5)); };
    engine::Transform* bar = m.obstacle->GetTransform();

    EXPECT_FALSE(m.obstacle->IsActiveSelf()) << "out of its window";
    EXPECT_TRUE(m.warning->GetGameObject()->IsActiveSelf()) << "the warning glows";
    // The checks stay 0.1 s to either side of a switch, five steps, so a step of rounding cannot
    // change the result.
    stepTo(kFade - 0.1);
    EXPECT_FALSE(m.obstacle->IsActiveSelf());
    stepTo(kFade + 0.1);
    EXPECT_FALSE(m.warning->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(m.obstacle->IsActiveSelf());
    stepTo(kFade + kMove / 2);
    EXPECT_NEAR(bar->GetLocalPosition().z, kStart.z + 5, 0.05f) << "halfway at 5 units a second";
    EXPECT_NEAR(bar->GetLocalPosition().y, kStart.y, 1e-4f);
    stepTo(kFade + kMove + 0.1);
    EXPECT_FALSE(m.obstacle->IsActiveSelf());
    EXPECT_EQ(bar->GetLocalPosition(), kStart) << "back at its start";
    stepTo(kCycle - 0.1);
    EXPECT_FALSE(m.warning->GetGameObject()->IsActiveSelf()) << "the pause";
    stepTo(kCycle + 0.1);
    EXPECT_TRUE(m.warning->GetGameObject()->IsActiveSelf()) << "the next cycle";
    // At 2 * 5 + 1 + 1 = 12 s, the middle of the third sweep: later cycles must start from the
    // same place and keep the same timing.
    stepTo(2 * kCycle + kFade + kMove / 2);
    EXPECT_TRUE(m.obstacle->IsActiveSelf());
    EXPECT_NEAR(bar->GetLocalPosition().z, kStart.z + 5, 0.05f);

    // By 12 s the starts at 0, 5 and 10 s and the ends at 3 and 8 s have come; the third end is
    // due at 13 s.
    const MoverRig::Event expected[] = {
        {"started", t0},
        {"ended", t0 + kFade + kMove},
        {"started", t0 + kCycle},
        {"ended", t0 + kCycle + kFade + kMove},
        {"started", t0 + 2 * kCycle},
    };
    // An assertion that stops the test, because the loop below indexes the expected list by the
    // logged events.
    ASSERT_EQ(m.events.size(), std::size(expected));
    for (size_t i = 0; i < m.events.size(); ++i) {
        EXPECT_EQ(m.events[i].what, expected[i].what) << i;
        // Within a step: the sequence moves on the frame clock.
        EXPECT_NEAR(m.events[i].at, expected[i].at, 0.021) << i;
    }
}

TEST(CyclicObstacleMoverTest, WithoutAnObstacleItMovesItselfAndStillCycles) {
    MoverRig m(false);
    // Set before the first step, as Start takes the obstacle's rest position from here.
    m.moverObject->GetTransform()->SetLocalPosition(kStart);
    m.world.Step();  // the cycle's first step
    EXPECT_EQ(m.mover->ObstacleTransform(), m.moverObject->GetTransform());
    EXPECT_FALSE(m.moverObject->IsActiveSelf()) << "its own object is the obstacle";
    // The first step has played 0.02 s, so this lands at 2 s, half way through the sweep.
    m.world.StepSeconds(kFade + kMove / 2 - 0.02);
    EXPECT_TRUE(m.moverObject->IsActiveSelf());
    EXPECT_NEAR(m.moverObject->GetTransform()->GetLocalPosition().z, kStart.z + 5, 0.05f);
    // Now at 7 s: starts at 0 and 5 s, an end at 3 s, and the next end not until 8 s.
    m.world.StepSeconds(kCycle);
    EXPECT_EQ(m.events.size(), 3u) << "started, ended, started";
}

// The mover goes at about 1.5 s, in mid-sweep. Just the first start has been logged by then, so an
// end event at 3 s or a start at 5 s would raise the count above 1.
TEST(CyclicObstacleMoverTest, ADestroyedMoverRaisesNothingMore) {
    MoverRig m;
    m.world.Step();
    m.world.StepSeconds(kFade + 0.5);
    engine::Object::Destroy(m.moverObject);
    m.world.StepSeconds(2 * kCycle);
    EXPECT_EQ(m.events.size(), 1u);
    EXPECT_TRUE(m.world.Errors().empty());
}

}  // namespace
}  // namespace game
