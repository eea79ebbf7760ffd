// Two rider mechanics meeting on the "Obstacle Course", with the shipped bike and the course's own oil slicks,
// tubes, quicksand and bars, through the whole start-up: whatever order they end in, the bike is left dynamic, at
// full size, alive, with its controller on and nothing locked, and drives and jumps again within a second.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bargrab/BarGrabController.h"
#include "player/bike/BikeController.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/contact/SlideInteractor.h"
#include "player/life/DangerZoneDetector.h"
#include "player/registry/PlayerService.h"
#include "player/tubes/TubeSplineController.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::testing::StartupRun;

// Starts the whole game on the obstacle course and plays one pair of mechanics on it, then checks
// that the bike has been handed back in working order. A Course brings the scene up, waits out the
// countdown and keeps borrowed pointers to the bike and the pieces; a Pair's play function drives
// those pieces and returns when both mechanics are over. The test body then reads the bike's state
// and finally rides and jumps it. Everything acts on the same bike and the one global input
// system, so the Course has to exist before play runs, and its destructor lets go of the keys.
constexpr const char* kScene = "Obstacle Course";
// Turns seconds into the step limits given to StepUntil: kFps * 4 is 240 steps, meant as four
// seconds at 60 steps a second.
constexpr int kFps = 60;

// One running game for one test. The pointers below belong to the loaded scene, not to the Course,
// so they must not be used after run is gone.
class Course {
public:
    Course() {
        // The scene files are installed before Start, which is asked to open one of the scenes by
        // name.
        engine::SceneFiles::Install();
        run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a wait that runs out here
        // is reported as a failure without leaving the constructor.
        EXPECT_TRUE(run.world.StepUntil([this] { return run.LoadsOf(kScene) == 1; }, 1200));
        auto& players = game::ServiceLocator::GetService<game::PlayerService>();
        bike = players.BikeController();
        detector = players.DangerZoneDetector();
        interactor = players.CheckpointInteractor();
        EXPECT_TRUE(bike && detector && interactor);
        body = bike->Rigidbody();
        slider = bike->GetGameObject()->GetComponent<game::SlideInteractor>();
        // The pieces are looked up by object name, so renaming one in the scene means changing the
        // name here too.
        tube = engine::GameObject::Find("Straight Tube")->GetComponent<game::TubeSplineController>();
        bar = engine::GameObject::Find("Bar West")->GetComponent<game::BarGrabController>();
        engine::GameObject* gate = engine::GameObject::Find("Start Gate");
        // The start gate is switched off when the countdown ends; play functions therefore begin
        // with the countdown already behind them. The gate pointer is captured by value because it
        // is a local of the constructor.
        EXPECT_TRUE(run.world.StepUntil([gate] { return !gate->IsActiveSelf(); }, kFps * 10));
    }
    // The input system is shared by the whole process and outlives the Course. A key left down, as
    // both are at the end of the test body, would ride or jump the bike in the next test.
    ~Course() {
        engine::Input::System().SetKey(engine::KeyCode::W, false);
        engine::Input::System().SetKey(engine::KeyCode::Space, false);
    }

    /// Puts the bike down facing +Z at `position` (its root), moving at `speed` ahead.
    void PutAt(Vector3 position, float speed = 0) {
        // Position, rotation and both velocities are all overwritten, so no spin or speed left by
        // an earlier mechanic carries over. The identity rotation faces +Z, which is why the speed
        // goes into z.
        body->SetPosition(position);
        body->SetRotation(engine::Quaternion::identity());
        body->SetVelocity(Vector3(0, 0, speed));
        body->SetAngularVelocity(Vector3::zero());
    }
    /// Sends the bike, at speed, into the straight tube's start end; true once it rides.
    bool RideIntoTube() {
        const Vector3 mouth = tube->GetTransform()->GetPosition();
        // Starts 3 units before the mouth at speed 8, so the bike needs roughly 3 / 8 = 0.4 s to
        // get there, well inside the two-second limit below.
        PutAt(mouth + Vector3(0, 0.8f, -3), 8);
        engine::Input::System().SetKey(engine::KeyCode::W, true);
        const bool riding = run.world.StepUntil([this] { return !tube->ActiveMovements().empty(); }, kFps * 2);
        // Released whether or not the ride began, so the caller's next steps run without throttle.
        engine::Input::System().SetKey(engine::KeyCode::W, false);
        return riding;
    }
    // True while the tube has any movement in progress; it does not check whose movement it is.
    bool Riding() const { return !tube->ActiveMovements().empty(); }
    /// Rides the bike at the west bar of the bar yard; true once the bar holds it.
    bool RideIntoBar() {
        // Starts from rest 8 units before the bar, leaving the held W key to bring the bike there
        // within five seconds.
        PutAt(bar->GetTransform()->GetPosition() + Vector3(0, 0.8f, -8));
        engine::Input::System().SetKey(engine::KeyCode::W, true);
        const bool caught = run.world.StepUntil([this] { return Grabbed(); }, kFps * 5);
        engine::Input::System().SetKey(engine::KeyCode::W, false);
        return caught;
    }
    // Held means grabbing and not yet allowed to let go. A bike without a state, or one whose
    // state already has CanRelease set, counts as free even if IsGrabbing is still true.
    bool Grabbed() const {
        const game::BikeGrabState* state = bar->StateOf(bike);
        return state && state->IsGrabbing && !state->CanRelease;
    }
    void Seconds(double s) { run.world.StepSeconds(s); }

    // Declared before the pointers, which stay null until the constructor body has loaded the
    // scene and can fill them.
    StartupRun run;
    game::BikeController* bike = nullptr;
    engine::Rigidbody* body = nullptr;
    game::DangerZoneDetector* detector = nullptr;
    game::CheckpointInteractor* interactor = nullptr;
    game::SlideInteractor* slider = nullptr;
    game::TubeSplineController* tube = nullptr;
    game::BarGrabController* bar = nullptr;
};

// One test case. An ASSERT that fails inside play leaves only that function, so the caller has to
// look for the failure itself.
struct Pair {
    // Becomes the end of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    /// Plays both mechanics and returns once the later one has ended.
    std::function<void(Course&)> play;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for the parameter instead
// of its raw bytes; it has to stay in Pair's own namespace.
void PrintTo(const Pair& pair, std::ostream* os) {
    *os << pair.name;
}

// A push as the course's pushers give one: back and a little up.
const Vector3 kPush(0, 60, -250);

// The bar and tube cases let the first mechanic run for a fraction of a second before the second
// one cuts in, so that the two really overlap.
const Pair kPairs[] = {
    {"PushDuringASlide",
     [](Course& c) {
         // Set down right on the slick at rest, so contact alone has to start the slide within ten
         // steps.
         c.PutAt(engine::GameObject::Find("Oil Slick 1")->GetTransform()->GetPosition() + Vector3(0, 0.8f, 0));
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return c.slider->AnimationIsPlaying(); }, 10));
         c.Seconds(0.3);
         // Read before the push, so the wait below counts from the moment control is taken away.
         const double pushedAt = engine::Time::time();
         c.bike->Push(kPush);
         // One step lets the push take effect before the control flag is read.
         c.run.world.Step();
         EXPECT_FALSE(c.bike->updateEnabled);
         // A push takes control away for about a second, and the slide may end before or after
         // that. Both conditions are needed to outlast the later one: pushed at 10.0 with the
         // slide over at 10.5, the wait still runs past 11.05.
         ASSERT_TRUE(c.run.world.StepUntil(
             [&] { return !c.slider->AnimationIsPlaying() && engine::Time::time() > pushedAt + 1.05; }, kFps * 4));
     }},
    {"PushDuringABarGrab",
     [](Course& c) {
         ASSERT_TRUE(c.RideIntoBar());
         c.Seconds(0.2);
         const double pushedAt = engine::Time::time();
         c.bike->Push(kPush);
         ASSERT_TRUE(
             c.run.world.StepUntil([&] { return !c.Grabbed() && engine::Time::time() > pushedAt + 1.05; }, kFps * 4));
         // The bar leaves the bike off the ground, so control can be back while it is still
         // falling; the landing gets its own wait.
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return c.bike->IsGrounded(); }, kFps * 4)) << "landed";
     }},
    {"DeathDuringABarGrab",
     [](Course& c) {
         ASSERT_TRUE(c.RideIntoBar());
         c.Seconds(0.2);
         c.detector->Die();
         // Read with no step after Die, so the bar has to let go within that call and not on a
         // later frame.
         EXPECT_FALSE(c.Grabbed()) << "the death let go of the bar";
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return c.detector->isAlive(); }, kFps * 4));
         c.Seconds(0.5);
     }},
    {"SkipDuringABarGrab",
     [](Course& c) {
         ASSERT_TRUE(c.RideIntoBar());
         c.Seconds(0.2);
         // As with the death, the release is expected before the call returns, since no step is
         // run in between.
         c.interactor->SkipCheckpoint();
         EXPECT_FALSE(c.Grabbed()) << "the skip let go of the bar";
         c.Seconds(0.5);
     }},
    {"DeathInATube",
     [](Course& c) {
         ASSERT_TRUE(c.RideIntoTube());
         c.Seconds(0.8);
         // Proves that the ride is still going after 0.8 s. Had it ended by itself, the death
         // would meet no tube ride and the case would show nothing.
         ASSERT_TRUE(c.Riding());
         c.detector->Die();
         // The course brings the rider back at its checkpoint a moment later.
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return c.detector->isAlive(); }, kFps * 4));
         // Looked at only once the rider is alive again, so the ride may end at any point between
         // the death and the respawn.
         EXPECT_FALSE(c.Riding()) << "the death ended the ride";
         c.Seconds(0.5);
     }},
    {"SkipInATube",
     [](Course& c) {
         ASSERT_TRUE(c.RideIntoTube());
         c.Seconds(0.8);
         ASSERT_TRUE(c.Riding());
         c.interactor->SkipCheckpoint();
         EXPECT_FALSE(c.Riding());
         c.Seconds(0.3);
     }},
    {"QuicksandDeathThenTheRespawn",
     [](Course& c) {
         // Set down short of the sand and ridden in; the pad yard test starts its quicksand run
         // from the same x and z.
         c.PutAt(Vector3(0, 0.8f, 80));
         engine::Input::System().SetKey(engine::KeyCode::W, true);
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return !c.detector->isAlive(); }, kFps * 8)) << "the sand kills";
         // Released before the respawn, so the bike does not ride away from the checkpoint as soon
         // as it is back.
         engine::Input::System().SetKey(engine::KeyCode::W, false);
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return c.detector->isAlive(); }, kFps * 4));
         c.Seconds(0.3);
     }},
    {"SlideIntoATubeEnd",
     [](Course& c) {
         // An oil slick laid just before the tube's mouth: the bike slides into the tube.
         const Vector3 mouth = c.tube->GetTransform()->GetPosition();
         // The slick's centre goes 3 units before the mouth and the bike starts 4.5 before it. At
         // speed 7 it reaches that centre after about 0.2 s and would be at the mouth after about
         // 0.6 s, with no throttle held.
         engine::GameObject::Find("Oil Slick 1")->GetTransform()->SetPosition(Vector3(mouth.x, 0, mouth.z - 3));
         c.PutAt(Vector3(mouth.x, 0.8f, mouth.z - 4.5f), 7);
         // Remembers that slide and ride were seen in the same step. Without it the wait could end
         // at once, because neither is running at the start either. It turns true on the overlap,
         // stays true, and the wait ends when both have stopped.
         bool both = false;
         ASSERT_TRUE(c.run.world.StepUntil(
             [&] {
                 both = both || (c.slider->AnimationIsPlaying() && c.Riding());
                 return both && !c.slider->AnimationIsPlaying() && !c.Riding();
             },
             kFps * 8))
             << "slid into the tube and out of it";
         ASSERT_TRUE(c.run.world.StepUntil([&c] { return c.bike->IsGrounded(); }, kFps * 3)) << "landed";
     }},
};

class MechanicPairsTest : public ::testing::TestWithParam<Pair> {};

TEST_P(MechanicPairsTest, AfterTheLaterEndsTheBikeIsFreeAndDrivesAgainWithinASecond) {
    // A local, so its destructor releases the keys on the early return below as well.
    Course c;
    GetParam().play(c);
    // Stops here when play hit a failed ASSERT, since the checks below mean nothing if the
    // mechanics never ran to their end. Failed EXPECTs do not stop the test.
    if (HasFatalFailure()) return;

    EXPECT_TRUE(c.detector->isAlive());
    // A body left kinematic would not answer to forces, and one left without gravity would not
    // fall after a jump, so both flags are read before the drive.
    EXPECT_FALSE(c.body->IsKinematic());
    EXPECT_TRUE(c.body->GetUseGravity());
    EXPECT_EQ(c.bike->GetTransform()->GetLocalScale(), Vector3::one());
    EXPECT_TRUE(c.bike->updateEnabled);
    // Quicksand, for one, lowers the speed multiplier while it holds the bike; a factor left
    // behind would make every later ride slow.
    EXPECT_FLOAT_EQ(c.bike->GetSpeedMultiplier(), 1);
    EXPECT_FLOAT_EQ(c.bike->GetJumpMultiplier(), 1);

    // Driving and jumping, from rest on open ground in the mover yard.
    c.PutAt(Vector3(30, 0.8f, 2));
    // The bike is put down slightly above the ground, so it gets five steps to settle before the
    // throttle.
    c.run.world.Step(5);
    engine::Input::System().SetKey(engine::KeyCode::W, true);
    // The limit is 60 steps, so the bike has one second to go from rest to more than 4 along z.
    EXPECT_TRUE(c.run.world.StepUntil([&c] { return c.body->GetVelocity().z > 4; }, kFps)) << "drives within 1 s";
    // W is still held, so this is a jump while riding, with half a second to gain upward speed.
    // The Course releases both keys.
    engine::Input::System().SetKey(engine::KeyCode::Space, true);
    EXPECT_TRUE(c.run.world.StepUntil([&c] { return c.body->GetVelocity().y > 2; }, kFps / 2)) << "jumps";
}

INSTANTIATE_TEST_SUITE_P(Pairs, MechanicPairsTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });

}  // namespace
