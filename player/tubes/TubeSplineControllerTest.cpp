// Rides through a tube: the draw-in, the slide at the tube's speed, the push out of the far end, the protection
// against being drawn straight back in, the release on a skip or when the tube goes, the hiss, and the real bike
// driven in through an end's trigger.
#include "player/tubes/TubeSplineController.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineTube.h"
#include "framework/audio/AudioManager.h"
#include "player/life/DangerZoneDetector.h"
#include "player/testing/BikeTestRig.h"
#include "player/tubes/TubeEntryTrigger.h"

namespace game {
namespace {

using engine::Vector3;
using testing::BikeRig;

// Sets up one tube in a bike rig's world. Cases start rides either by calling StartMovement
// through RideIn or by letting a bike touch an end's trigger, then step frames and read the tube's
// public state.
class TubeRideTest : public ::testing::Test {
protected:
    static constexpr float kStep = BikeRig::kStep;

    // Called from the constructor body, when the rig and the two end points below are already
    // initialised.
    TubeRideTest() { MakeTube(); }

    /// A straight tube 10 long along +Z, 1 above the ground, with a trigger at each end.
    void MakeTube() {
        engine::Application& app = rig.world.App();
        // The components and the references between them are set inside the Begin and End pair,
        // before the first frame runs.
        app.BeginConstruction();
        engine::GameObject* root = engine::GameObject::Create("Tube");
        path = root->AddComponent<engine::SplineComputer>();
        // The path runs from z = 5 to z = 15, so one unit of travel is 0.1 of SplinePercent.
        path->SetPoints({start, end});
        tube = root->AddComponent<TubeSplineController>();

        engine::GameObject* mesh = engine::GameObject::Create("Mesh");
        mesh->GetTransform()->SetParent(root->GetTransform(), false);
        mesh->AddComponent<engine::MeshFilter>();
        mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Create(engine::Shader::Find("Freewheel/Tube Bulge")));
        mesh->AddComponent<engine::SplineTube>()->SetSpline(path);
        bulges = mesh->AddComponent<TubeBulgeController>();

        // The names added here are the ones the JSON below uses, so the private references are
        // filled from data and the components need no setters for the test.
        engine::LoadContext locals("tube rig");
        locals.AddLocal("path", path);
        locals.AddLocal("tube", tube);
        locals.AddLocal("bulges", bulges);
        for (bool atStart : {true, false}) {
            engine::BoxCollider* box =
                engine::testing::MakeBox(atStart ? "Start End" : "End End", atStart ? start : end, {3, 3, 1});
            box->SetIsTrigger(true);
            box->GetTransform()->SetParent(root->GetTransform(), true);
            (atStart ? startEnd : endEnd) = box->GetGameObject();
            locals.AddLocal(atStart ? "start" : "end", box->GetGameObject());
            testing::ReadFields(*box->GetGameObject()->AddComponent<TubeEntryTrigger>(),
                                engine::Json{{"_tubeController", "tube"}, {"_isStartEntry", atStart}}, locals);
        }
        testing::ReadFields(*tube,
                            engine::Json{{"_splineComputer", "path"},
                                         {"_tubeBulgeController", "bulges"},
                                         {"_tubeStartEnd", "start"},
                                         {"_tubeEndEnd", "end"}},
                            locals);
        app.EndConstruction();
        rig.Step();
    }

    /// A bike standing well away from the tube, handed to the tube directly.
    BikeController* RideIn(bool fromStart, Vector3 at = {6, 0, 0}) {
        BikeController* bike = rig.MakeBike(at);
        rig.Step();
        tube->StartMovement(ActorHandle(bike->GetGameObject()), fromStart);
        return bike;
    }
    // The pointer dies with the ride, so after steps in which the ride may have ended, ask again
    // instead of keeping it. Null is how the cases recognise that a ride is over.
    const TubeMovement* Ride(const BikeController* bike) const {
        for (const auto& r : tube->ActiveMovements())
            if (r->Bike() == bike->GetGameObject()) return r.get();
        return nullptr;
    }
    static float Scale(const BikeController* bike) { return bike->GetTransform()->GetLocalScale().x; }
    /// The controls answer: a held stick moves the bike (a locked bike's move stays zero).
    bool ControlsAnswer(BikeController* bike) {
        // Takes two frames, one with the stick held and one with it released, so that the input
        // does not carry over into what follows. Cases that depend on timing must count them.
        rig.input.move = {0, 1};
        rig.Step();
        const bool moves = bike->MoveDir() != Vector3::zero();
        rig.input.move = {0, 0};
        rig.Step();
        return moves;
    }
    /// Steps until the bike's ride is over; the frames it took.
    int StepUntilOut(const BikeController* bike, int limit = 1000) {
        // The limit stops a ride that never finishes from hanging the run; the caller's own checks
        // then fail.
        int frames = 0;
        while (Ride(bike) && frames < limit) {
            rig.Step();
            ++frames;
        }
        return frames;
    }

    BikeRig rig;
    const Vector3 start{0, 1, 5};
    const Vector3 end{0, 1, 15};
    engine::SplineComputer* path = nullptr;
    TubeSplineController* tube = nullptr;
    TubeBulgeController* bulges = nullptr;
    engine::GameObject* startEnd = nullptr;
    engine::GameObject* endEnd = nullptr;
};

TEST_F(TubeRideTest, RideWaitsForTheDrawInThenSlidesAtTheTubeSpeedAndIsPushedOutAlongThePath) {
    // The second row mirrors the first: entered at position 1, the bike comes out at z = 5 with
    // its push along -Z.
    const struct {
        bool fromStart;
        float from, to;
        Vector3 exit, push;
    } cases[] = {{true, 0, 1, {0, 1, 15}, {0, 0, 15}}, {false, 1, 0, {0, 1, 5}, {0, 0, -15}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromStart ? "from the start end" : "from the end end");
        BikeController* bike = RideIn(c.fromStart);
        const TubeMovement* ride = Ride(bike);
        ASSERT_NE(ride, nullptr);
        EXPECT_TRUE(rig.body->IsKinematic());
        EXPECT_EQ(ride->IsMovingForward, c.fromStart);

        // The draw-in: 0.5 s in which the ride stays at its entry while the bike shrinks onto the path.
        rig.StepSeconds(tube->Settings().entryAnimationDuration - 2 * kStep);
        // Two frames before the end of the draw-in the scale has almost reached 0.5, yet the ride
        // has not left its entry position.
        EXPECT_TRUE(ride->IsAnimating);
        EXPECT_EQ(ride->SplinePercent, c.from);
        EXPECT_LT(Scale(bike), 0.6f);
        EXPECT_GT(Scale(bike), 0.5f);
        // The check itself uses up the two frames left out of the wait above.
        EXPECT_FALSE(ControlsAnswer(bike)) << "locked inside";

        // The slide, facing the way it goes.
        rig.StepSeconds(0.5f);
        EXPECT_FALSE(ride->IsAnimating);
        EXPECT_FLOAT_EQ(Scale(bike), 0.5f);
        // Distance from the entry end; fabs makes it positive for the ride that runs from 1 down
        // to 0 as well.
        const float moved = std::fabs(ride->SplinePercent - c.from) * path->CalculateLength();
        rig.StepSeconds(1.0f);
        const float after = std::fabs(ride->SplinePercent - c.from) * path->CalculateLength();
        // Comparing two moments of the slide, 1 s apart, keeps the exact frame in which the slide
        // began out of the result.
        EXPECT_NEAR(after - moved, tube->Settings().movementSpeed * 1.0f, 0.01f);
        const Vector3 heading = bike->GetTransform()->GetForward();
        // A dot product above 0.999 puts the heading within about 2.6 degrees of the direction of
        // travel.
        EXPECT_GT(Vector3::Dot(heading, (c.fromStart ? 1.0f : -1.0f) * Vector3::forward()), 0.999f);
        EXPECT_LT(Vector3::Distance(bike->GetTransform()->GetPosition(), path->Evaluate(ride->SplinePercent).position),
                  1e-4f);

        // Out of the far end: pushed along the path, protected, scaled back, controls given back.
        StepUntilOut(bike);
        // StepUntilOut stops on the frame in which the ride ended, so the velocity is still the
        // bare push of 15 along the path.
        EXPECT_LT(Vector3::Distance(rig.body->GetVelocity(), c.push), 0.01f) << rig.body->GetVelocity();
        EXPECT_LT(Vector3::Distance(bike->GetTransform()->GetPosition(), c.exit), 0.05f);
        EXPECT_FALSE(rig.body->IsKinematic());
        EXPECT_TRUE(tube->IsActorRecentlyExited(ActorHandle(bike->GetGameObject())));
        EXPECT_GT((c.fromStart ? endEnd : startEnd)->GetTransform()->GetLocalScale().x, 1.0f) << "the exit end wiggles";
        rig.StepSeconds(tube->Settings().exitAnimationDuration + kStep);
        EXPECT_FLOAT_EQ(Scale(bike), 1.0f);
        EXPECT_TRUE(ControlsAnswer(bike));
        // Destroyed at once, so the second row starts without the first row's bike in the world.
        engine::Object::DestroyImmediate(bike->GetGameObject());
    }
}

TEST_F(TubeRideTest, TwoBikesRideAtOnceInOppositeDirectionsEachWithItsBulge) {
    BikeController* forward = RideIn(true, {6, 0, 0});
    BikeController* backward = RideIn(false, {-6, 0, 0});
    rig.StepSeconds(1.5f);
    const TubeMovement* a = Ride(forward);
    const TubeMovement* b = Ride(backward);
    ASSERT_TRUE(a && b);
    // Of the 1.5 s, 0.5 s go to the draw-in, which leaves about 1 s of slide. Both bikes have then
    // covered more than a fifth of the path, counted from their own ends.
    EXPECT_GT(a->SplinePercent, 0.2f);
    EXPECT_LT(b->SplinePercent, 0.8f);
    // CurrentPercent() mirrors the backward ride, so the two can be compared directly. RideIn
    // steps the world, so the second ride starts a frame later, and the tolerance allows for it.
    EXPECT_NEAR(a->CurrentPercent(), b->CurrentPercent(), 0.03f);
    rig.Step();
    ASSERT_EQ(bulges->Bulges().size(), 2u);
    // Bulges come in the order the rides started. Their positions are taken before the rides
    // advance, so they lag a frame behind SplinePercent, which the tolerance covers.
    EXPECT_NEAR(bulges->Bulges()[0].position, a->SplinePercent, 0.02f);
    EXPECT_NEAR(bulges->Bulges()[1].position, b->SplinePercent, 0.02f);
    // Each leaves its own way, at the push speed as it comes out.
    Vector3 forwardExit, backwardExit;
    while (Ride(forward) || Ride(backward)) {
        rig.Step();
        // Recorded in the first frame without the ride; the zero check keeps later frames, when
        // the bike already drives freely, from overwriting it.
        if (!Ride(forward) && forwardExit == Vector3::zero()) forwardExit = forward->Rigidbody()->GetVelocity();
        if (!Ride(backward) && backwardExit == Vector3::zero()) backwardExit = backward->Rigidbody()->GetVelocity();
    }
    EXPECT_NEAR(forwardExit.z, 15, 0.01f);
    EXPECT_NEAR(backwardExit.z, -15, 0.01f);
    // The frame in which the last ride ended had already sent its bulge. One more frame sends an
    // empty list.
    rig.Step();
    EXPECT_TRUE(bulges->Bulges().empty());
}

TEST_F(TubeRideTest, PlayersSkipReleasesItsRideAtOnceAtFullSizeWithoutPushWhileABotRidesOn) {
    BikeController* player = rig.MakeBike({6, 0, 0});
    // Kept before the bot is made, since rig.body belongs to the rig and not to one particular
    // bike.
    engine::Rigidbody* playerBody = rig.body;
    // Added before StartMovement, which looks for the interactor once, when the ride starts.
    CheckpointInteractor* interactor = player->GetGameObject()->AddComponent<CheckpointInteractor>();
    rig.Step();
    tube->StartMovement(ActorHandle(player->GetGameObject()), true);
    BikeController* bot = RideIn(true, {-6, 0, 0});
    rig.StepSeconds(1.0f);
    ASSERT_TRUE(Ride(player) && Ride(bot));

    // Raises the event directly, without any checkpoint in the scene. The ride is released inside
    // this call, so the checks below need no frame in between.
    interactor->onBeforeSkip.Invoke();
    EXPECT_EQ(Ride(player), nullptr);
    EXPECT_FLOAT_EQ(Scale(player), 1.0f);
    EXPECT_FALSE(playerBody->IsKinematic());
    EXPECT_EQ(playerBody->GetVelocity(), Vector3::zero());
    // A skip goes through Interrupt, not Finish, so there is neither a push nor a protection
    // entry.
    EXPECT_FALSE(tube->IsActorRecentlyExited(ActorHandle(player->GetGameObject())));
    EXPECT_TRUE(ControlsAnswer(player));
    rig.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(player), 1.0f) << "the draw-in tween was killed";

    const float before = Ride(bot)->SplinePercent;
    rig.Step();
    ASSERT_NE(Ride(bot), nullptr);
    EXPECT_GT(Ride(bot)->SplinePercent, before);
    EXPECT_FALSE(interactor->onBeforeSkip.HasHandlers()) << "the released ride's subscription was dropped";
    interactor->onBeforeSkip.Invoke();  // no longer riding: the bot rides on
    EXPECT_NE(Ride(bot), nullptr);
}

TEST_F(TubeRideTest, ARiderWhoDiesInsideIsLetGoAtFullSizeItsBodyLeftToTheDeathWhileTheOtherRidesOn) {
    BikeController* dying = rig.MakeBike({6, 0, 0});
    engine::Rigidbody* body = rig.body;
    // Like the skip's interactor, the detector must be on the bike before the ride starts, or the
    // tube never subscribes to it.
    auto* detector = dying->GetGameObject()->AddComponent<DangerZoneDetector>();
    engine::LoadContext locals("death");
    locals.AddLocal("bike", dying);
    testing::ReadFields(*detector, engine::Json{{"_bikeController", "bike"}}, locals);
    rig.Step();
    tube->StartMovement(ActorHandle(dying->GetGameObject()), true);
    BikeController* other = RideIn(true, {-6, 0, 0});
    rig.StepSeconds(1.0f);
    ASSERT_TRUE(Ride(dying) && Ride(other));

    // The tube hears of the death inside this call, so the ride is already gone when the next line
    // looks for it.
    detector->Die();
    EXPECT_EQ(Ride(dying), nullptr);
    EXPECT_FLOAT_EQ(Scale(dying), 1.0f);
    // This is where a death differs from a skip, which would have made the body dynamic.
    EXPECT_TRUE(body->IsKinematic()) << "the dead body stays as the death left it";
    EXPECT_FALSE(detector->onDied.HasHandlers()) << "the released ride's subscription was dropped";
    rig.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(dying), 1.0f) << "the draw-in tween was killed";
    ASSERT_NE(Ride(other), nullptr) << "the other rider goes on";

    detector->Revive();
    // Reviving frees the body. The tube released its two locks at the death, so the controls
    // answer straight away.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(ControlsAnswer(dying)) << "nothing left locked";
}

TEST_F(TubeRideTest, AFinishedRideDropsItsSkipSubscription) {
    BikeController* player = rig.MakeBike({6, 0, 0});
    CheckpointInteractor* interactor = player->GetGameObject()->AddComponent<CheckpointInteractor>();
    rig.Step();
    tube->StartMovement(ActorHandle(player->GetGameObject()), true);
    ASSERT_TRUE(interactor->onBeforeSkip.HasHandlers());
    StepUntilOut(player);
    ASSERT_EQ(Ride(player), nullptr);
    // A normal exit passes through Remove just as a skip does. Without that, each trip would leave
    // another handler on the interactor.
    EXPECT_FALSE(interactor->onBeforeSkip.HasHandlers());
}

TEST_F(TubeRideTest, DestroyedTubeGivesItsRidersBackTheirBikes) {
    BikeController* bike = RideIn(true);
    // Well inside the 0.5 s draw-in, so the tube goes while the tween is running and the bike is
    // partly shrunk.
    rig.StepSeconds(0.2f);
    engine::Object::Destroy(tube->GetGameObject());
    rig.Step();
    EXPECT_FALSE(rig.body->IsKinematic());
    EXPECT_FLOAT_EQ(Scale(bike), 1.0f);
    // Longer than the 0.3 s the draw-in had left, so a surviving tween would have changed the
    // scale by now.
    rig.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(bike), 1.0f);
    EXPECT_TRUE(ControlsAnswer(bike));
    EXPECT_TRUE(rig.world.Errors().empty());
}

TEST_F(TubeRideTest, TubeAndRiderGoingTogetherLeaveNothingBehind) {
    // As when their scene unloads: both destroyed at the end of one frame, in either order.
    BikeController* bike = RideIn(true);
    // Past the 0.5 s draw-in, so both are destroyed in the middle of the slide.
    rig.StepSeconds(0.8f);
    engine::Object::Destroy(bike->GetGameObject());
    engine::Object::Destroy(tube->GetGameObject());
    // The second frame gives anything that still refers to the destroyed objects a chance to
    // report an error.
    rig.Step(2);
    EXPECT_TRUE(rig.world.Errors().empty());
    EXPECT_EQ(engine::GameObject::FindObjectOfType<TubeSplineController>(), nullptr);
}

TEST_F(TubeRideTest, HissRisesFromLowToHighPitchWhicheverEndWasEntered) {
    for (bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "from the start end" : "from the end end");
        BikeController* bike = RideIn(fromStart);
        const TubeMovement* ride = Ride(bike);
        std::vector<float> pitches;
        while (Ride(bike)) {
            // The sound controller exists from the start of the ride but has no source until the
            // slide begins, so draw-in frames add no pitch.
            if (const auto* sound = tube->SoundController(*ride)) {
                if (const engine::AudioSource* source = sound->CurrentSoundSource()) {
                    EXPECT_FALSE(ride->IsAnimating) << "no hiss while drawn in";
                    EXPECT_EQ(source->GetClip(), AudioManager::Instance()->GetClips().tubeMovement());
                    EXPECT_LT(Vector3::Distance(source->GetTransform()->GetPosition(),
                                                path->Evaluate(ride->SplinePercent).position),
                              1e-3f);
                    pitches.push_back(source->GetPitch());
                }
            }
            rig.Step();
        }
        // Comes first because front() and back() need a filled list, and an order check on a
        // handful of samples would show little.
        ASSERT_GT(pitches.size(), 50u);
        EXPECT_NEAR(pitches.front(), TubeMovementSoundController::MIN_PITCH, 0.01f);
        // The last sample is taken just before the ride ends, so it lies slightly below 1.1.
        EXPECT_NEAR(pitches.back(), TubeMovementSoundController::MAX_PITCH, 0.01f);
        // Equal neighbours are allowed: the pitch must never fall, but it need not rise in every
        // frame.
        EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
        engine::Object::DestroyImmediate(bike->GetGameObject());
    }
}

TEST_F(TubeRideTest, RealBikeDrivenInExitsAfterTheDrawInAndTheSlideAtThePushSpeed) {
    // In line with the tube and 9 short of its start end at z = 5, so holding the stick forward
    // drives it into the trigger.
    BikeController* bike = rig.MakeBike({0, 0, -4});
    rig.input.move = {0, 1};
    int frames = 0;
    // Gives up after 500 frames, and the assertion below then reports that the trigger never took
    // the bike.
    while (!Ride(bike) && frames++ < 500)
        rig.Step();
    ASSERT_NE(Ride(bike), nullptr) << "drawn in through the start end's trigger";
    EXPECT_TRUE(Ride(bike)->IsMovingForward);
    const int inside = StepUntilOut(bike);
    // The draw-in of 0.5 s plus 10 units of path at the tube's speed. Both phases end on a whole
    // frame, hence the tolerance of two frames.
    const float expected =
        tube->Settings().entryAnimationDuration + path->CalculateLength() / tube->Settings().movementSpeed;
    EXPECT_NEAR(float(inside) * kStep, expected, 2 * kStep);
    EXPECT_NEAR(rig.Speed(), tube->Settings().exitPushForce, 0.2f);
    rig.Step();
    // The stick has been held all along, so the bike has a move direction again as soon as it is
    // unlocked.
    EXPECT_NE(bike->MoveDir(), Vector3::zero()) << "controls back";
    EXPECT_EQ(Ride(bike), nullptr) << "not drawn back in by the end it left";
}

TEST_F(TubeRideTest, BikeRollingBackIntoTheEndItLeftStaysOutUntilItsProtectionRunsOut) {
    BikeController* bike = RideIn(true);
    StepUntilOut(bike);
    // Out of the end's trigger, and back in: once within the 2 s, once after.
    const Vector3 outside{0, BikeRig::kRideHeight + BikeRig::kWheelDrop, 22};
    const Vector3 inEnd{0, BikeRig::kRideHeight + BikeRig::kWheelDrop, 15};
    // One time lies inside the 2 s protection and the other just beyond it.
    for (float at : {1.0f, 2.1f}) {
        rig.body->SetPosition(outside);
        rig.body->SetVelocity(Vector3::zero());
        // On the second pass this moment is later than the real exit, so the 2.1 s counted from
        // here end well after the protection.
        const float exited = engine::Time::time();
        // The bike has to leave the volume first, because OnTriggerEnter fires on a new contact
        // and not while a body stays inside.
        rig.Step(3);
        // Stops three frames early, so the three steps taken inside the trigger end at about `at`
        // seconds.
        while (engine::Time::time() - exited < at - 3 * kStep)
            rig.Step();
        rig.body->SetPosition(inEnd);
        rig.Step(3);
        // The expected result follows the setting, but both branches are exercised only while the
        // setting lies between 1.0 and 2.1 s.
        if (at < tube->Settings().exitProtectionTime) {
            EXPECT_EQ(Ride(bike), nullptr) << "protected at " << at << " s";
        } else {
            ASSERT_NE(Ride(bike), nullptr) << "drawn in at " << at << " s";
            EXPECT_FALSE(Ride(bike)->IsMovingForward) << "in through the end end";
        }
    }
}

TEST_F(TubeRideTest, OnlyBikesAreDrawnInAndOnlyByAnEnabledTrigger) {
    // Placed 2 above the centre of the start end's trigger, a body without a BikeController.
    engine::Rigidbody* crate = engine::testing::MakeBody("Crate", {0, 3, 5}, true, {0.5f, 0.5f, 0.5f});
    rig.StepSeconds(0.5f);
    EXPECT_TRUE(tube->ActiveMovements().empty()) << crate->GetPosition();
    EXPECT_FALSE(crate->IsKinematic());

    startEnd->GetComponent<TubeEntryTrigger>()->SetEnabled(false);
    BikeController* bike = rig.MakeBike({0, 0, -4});
    rig.input.move = {0, 1};
    rig.StepSeconds(1.0f);
    EXPECT_EQ(Ride(bike), nullptr);

    // Direct calls bypass the triggers and reach the checks in StartMovement: the first handle has
    // no object, the second has an object but no BikeController.
    tube->StartMovement(ActorHandle(), true);
    tube->StartMovement(ActorHandle(crate->GetGameObject()), true);
    EXPECT_TRUE(tube->ActiveMovements().empty()) << "a handle without a bike is no rider";
    EXPECT_FALSE(tube->IsActorInTube(ActorHandle()));
    EXPECT_FALSE(tube->IsActorRecentlyExited(ActorHandle()));
}

}  // namespace
}  // namespace game
