// The bar grab on a real bike with the fallback rider: where the hands go, which way the bike swings and how
// hard it is thrown, how the entry speed shortens the swing, the cooldown and the pass that only clears a missed
// release, bots, and the grab given up when the bar goes, the player skips or the rider dies.
#include "player/bargrab/BarGrabController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/testing/TestComponents.h"
#include "party/bots/BotAI.h"
#include "player/testing/BarGrabRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::BikeRig;

// The slack for positions read right after a step or an entry; checks on a moving grip or on a
// speed use wider values of their own.
constexpr float kTolerance = 0.01f;

/// The rig's vehicle and a bar 2 above the ground across its way.
class BarGrabTest : public ::testing::Test, protected testing::BarGrabRig {
protected:
    /// Layer of bars whose entries and exits the test makes itself, out of the physics' own.
    static constexpr int kUntouchedLayer = 20;
    /// A bar `length` long across +Z, its trigger 1 thick, centred 2 above `at`.
    BarGrabController* MakeBar(float length = 4, Vector3 at = {0, 0, 2}, const char* fields = "{}", bool box = true,
                               bool touchable = false) {
        // The box and the field values are in place before EndConstruction, so the controller
        // starts with its geometry and settings complete.
        engine::Application& app = rig.world.App();
        app.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("Bar");
        object->GetTransform()->SetPosition(at + Vector3(0, 2, 0));
        // Without this the physics would report its own contacts on top of those from Enter and
        // Exit, and the overlap count would no longer follow the test's calls.
        if (!touchable) {
            object->SetLayer(kUntouchedLayer);
            engine::Physics::IgnoreLayerCollision(kUntouchedLayer, testing::kBikeLayer);
        }
        if (box) {
            auto* trigger = object->AddComponent<engine::BoxCollider>();
            trigger->SetSize({length, 1, 1});
            trigger->SetIsTrigger(true);
        }
        bar = object->AddComponent<BarGrabController>();
        engine::Json values = {{"_handSpacing", 0.5}, {"_grabRollAngle", 20}, {"_endAngle", 200}};
        // The caller's fields replace the three defaults above key by key. Fields named in neither
        // place keep the values from the header, and the expected numbers below rest on those:
        // push 10, velocity multiplier 0.5, alignment 0.35 s, swing 1 s, cooldown 2 s.
        values.merge_patch(engine::ParseJson(fields));
        engine::LoadContext locals("bar");
        testing::ReadFields(*bar, values, locals);
        app.EndConstruction();
        return bar;
    }

    // Needs MakeVehicle first, as the bike and its box are dereferenced unchecked.
    engine::Collider& BikeCollider() const { return *rig.bike->GetGameObject()->GetComponent<engine::BoxCollider>(); }
    /// The bike's colliders come in with the bike moving at `velocity`.
    void Enter(Vector3 velocity) {
        // The velocity has to be set before the contact, because the grab takes its direction and
        // strength from the speed at entry.
        rig.body->SetVelocity(velocity);
        bar->OnTriggerEnter(BikeCollider());
    }
    // Reports one collider leaving, so a single Exit after a single Enter puts the bike fully
    // outside.
    void Exit() { bar->OnTriggerExit(BikeCollider()); }
    // Valid only after a first contact; until then StateOf returns null.
    const BikeGrabState& State() const { return *bar->StateOf(rig.bike); }
    /// Steps until the swing has let go; the seconds it took.
    float StepUntilReleased(int limit = 500) {
        // The counter rises once for each step, since the release check ends the loop before the
        // increment. A bike already released gives 0, and a swing that never ends gives limit + 1
        // steps' worth of time instead of a failure.
        int frames = 0;
        while (!State().CanRelease && frames++ < limit)
            rig.Step();
        return frames * BikeRig::kStep;
    }
    BarGrabController* bar = nullptr;
};

TEST_F(BarGrabTest, HandsGrabTheBarNearestTheBikeKeptHalfASpacingFromEachEnd) {
    // The centre follows the bike's x but stays half a spacing inside each end: a bar of 4 allows
    // 2 - 0.25 = 1.75, so a bike at 3 is held to 1.75. A bar of 0.3 has no such range, which puts
    // the centre in its middle and the hands beyond its ends.
    const struct {
        const char* name;
        float barLength, bikeX, centreX;
    } cases[] = {{"middle", 4, 0, 0}, {"near an end", 4, 3, 1.75f}, {"bar shorter than the spacing", 0.3f, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeVehicle({c.bikeX, 0, 0});
        MakeBar(c.barLength);
        Enter({0, 0, 5});
        ASSERT_TRUE(State().IsGrabbing);
        EXPECT_NEAR(Vector3::Distance(State().GrabCenter, {c.centreX, 2, 2}), 0, kTolerance) << State().GrabCenter;
        EXPECT_NEAR(Vector3::Distance(State().LeftHandGrabPosition, {c.centreX - 0.25f, 2, 2}), 0, kTolerance);
        EXPECT_NEAR(Vector3::Distance(State().RightHandGrabPosition, {c.centreX + 0.25f, 2, 2}), 0, kTolerance);
        // Longer than the hand move of 0.35 s, which an entry at 5 does not shorten.
        rig.StepSeconds(0.4f);
        EXPECT_NEAR(Vector3::Distance(leftGrip->GetPosition(), State().LeftHandGrabPosition), 0, 0.05f);
        // Both objects go before the next case, so each case starts with a new state and no
        // running cooldown.
        engine::Object::DestroyImmediate(bar->GetGameObject());
        engine::Object::DestroyImmediate(rig.bike->GetGameObject());
    }
}

TEST_F(BarGrabTest, TheEntryDirectionPicksTheHandsTheSwingAndThePush) {
    // The push is 10 + 20 x 0.5 = 20 and takes the sign of the entry.
    const struct { float entryZ, direction, pushZ; } cases[] = {{20, 1, 20}, {-20, -1, -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        MakeVehicle();
        MakeBar();
        Enter({0, 0, c.entryZ});
        EXPECT_EQ(State().RotationDirection, c.direction);
        // A rider coming from the far side faces the other way, so the left hand belongs at +0.25
        // there; otherwise the arms would cross.
        EXPECT_NEAR(State().LeftHandGrabPosition.x, -0.25f * c.direction, kTolerance) << "swapped against forward";
        float lastAngle = 0;
        while (!State().CanRelease) {
            rig.Step();
            // Measured in the plane across the bar, from straight below. Each step overwrites the
            // angle, so the one left after the loop belongs to the step of the release. A backward
            // entry turns to -200, which reads as 160.
            const Vector3 offset = rig.bike->GetTransform()->GetPosition() - State().GrabCenter;
            lastAngle = Vector3::SignedAngle(Vector3::down(), Vector3(0, offset.y, offset.z), Vector3::right());
        }
        // 200 degrees from straight below is -160 read as a signed angle.
        EXPECT_NEAR(lastAngle, c.direction > 0 ? -160 : 160, 2) << "swung to the end angle the way it came";
        EXPECT_FALSE(rig.body->IsKinematic());
        EXPECT_TRUE(rig.body->GetUseGravity());
        EXPECT_NEAR(rig.body->GetVelocity().z, c.pushZ, 0.5f) << "10 + 20 x 0.5 along the bar's forward";
        EXPECT_TRUE(rig.bike->updateEnabled);
        EXPECT_EQ(leftGrip->GetParent(), rig.bike->GetTransform());
        // The state remembers each hand's parent but no offset, so a returned grip sits at its
        // parent's origin.
        EXPECT_EQ(leftGrip->GetLocalPosition(), Vector3::zero());
        engine::Object::DestroyImmediate(bar->GetGameObject());
        engine::Object::DestroyImmediate(rig.bike->GetGameObject());
    }
}

TEST_F(BarGrabTest, AFasterEntryShortensTheAlignmentAndTheSwingAtOrBelowTheReferenceSpeedNot) {
    // The rig's reference speed is 10.
    const struct { float speed, seconds; } cases[] = {{20, (0.35f + 1) / 2}, {10, 1.35f}, {5, 1.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        MakeVehicle();
        MakeBar();
        Enter({0, 0, c.speed});
        // The release is only seen at whole steps, hence a margin of a few steps.
        EXPECT_NEAR(StepUntilReleased(), c.seconds, 2.5f * BikeRig::kStep);
        engine::Object::DestroyImmediate(bar->GetGameObject());
        engine::Object::DestroyImmediate(rig.bike->GetGameObject());
    }
}

TEST_F(BarGrabTest, AfterTheAlignmentTheRiderHangsBelowTheGrabCentreHeadTowardIt) {
    MakeVehicle({0.4f, 0, 0});
    MakeBar();
    Enter({0, 0, 5});
    // The flip starts once the alignment is over, so this stops at the hanging pose before the
    // swing has carried the bike far.
    while (!State().FlipTween.IsActive())
        rig.Step();
    const Vector3 up = Rider()->GetUp();
    // The 1.0 is the default grab offset. It is measured along the rider's own up, so the check
    // holds with the bar's roll angle applied.
    EXPECT_NEAR(Vector3::Distance(Rider()->GetPosition() + up * 1.0f, State().GrabCenter), 0, kTolerance);
    EXPECT_TRUE(rig.body->IsKinematic());
    EXPECT_FALSE(rig.bike->updateEnabled);
}

TEST_F(BarGrabTest, TheCooldownCountsFromTheGrabStartAndAMissedReleaseIsOnlyClearedByTheNextPass) {
    MakeVehicle();
    MakeBar();
    Enter({0, 0, 5});
    // Entry at 5 releases after 1.35 s, so the next Enter still falls within the 2 s cooldown.
    StepUntilReleased();
    Exit();
    EXPECT_FALSE(State().IsGrabbing);
    Enter({0, 0, 5});
    EXPECT_FALSE(State().IsGrabbing) << "within 2 s of the grab start";
    Exit();
    // 1.35 + 0.7 = 2.05 s since the first grab started, just past the cooldown.
    rig.StepSeconds(0.7f);
    Enter({0, 0, 5});
    EXPECT_TRUE(State().IsGrabbing) << "after a full exit and 2 s";

    // Out of the volume before the swing ends: still marked as grabbing once it lets go.
    Exit();
    StepUntilReleased();
    EXPECT_TRUE(State().IsGrabbing);
    // Takes the second grab's start 3.35 s into the past, so the cooldown cannot be what stops the
    // next Enter from grabbing.
    rig.StepSeconds(2);
    Enter({0, 0, 5});
    EXPECT_FALSE(rig.body->IsKinematic()) << "this pass only clears the state";
    Exit();
    EXPECT_FALSE(State().IsGrabbing);
    // No time has passed since the clearing pass; a grab here shows that such a pass starts no
    // cooldown.
    Enter({0, 0, 5});
    EXPECT_TRUE(State().IsGrabbing) << "the pass after grabs";
}

TEST_F(BarGrabTest, WithoutARiderModelOnlyTheCooldownStarts) {
    MakeVehicle({0, 0, 0}, false);
    MakeBar();
    Enter({0, 0, 5});
    // No step has run since Enter, so the times can be compared exactly.
    EXPECT_EQ(State().LastGrabTime, engine::Time::time());
    EXPECT_FALSE(State().IsGrabbing);
    EXPECT_FALSE(rig.body->IsKinematic());
    EXPECT_TRUE(rig.bike->updateEnabled);
}

TEST_F(BarGrabTest, ABarWithoutABoxLogsAndCountsAsAPoint) {
    MakeVehicle({1, 0, 0});
    MakeBar(4, {0, 0, 2}, "{}", false);
    // No bike has touched the bar yet: the message comes from setting the bar up.
    EXPECT_TRUE(rig.world.LogContains("BarGrabController requires a BoxCollider to function."));
    EXPECT_EQ(bar->GetBarCenter(), Vector3(0, 2, 2));
    EXPECT_EQ(bar->GetBarLength(), 0);
}

TEST_F(BarGrabTest, ThePlayersCameraTargetStaysOutOfTheSwingABotsIsNotTouched) {
    for (bool isBot : {false, true}) {
        SCOPED_TRACE(isBot ? "bot" : "player");
        MakeVehicle({0, 0, 0}, true, isBot);
        MakeBar();
        engine::Transform* parent = cameraTarget->GetParent();
        Enter({0, 0, 5});
        while (!State().FlipTween.IsActive())
            rig.Step();
        rig.StepSeconds(0.5f);
        // One comparison serves both cases: the player's target must have left its parent halfway
        // through the swing, a bot's must still be there.
        EXPECT_EQ(cameraTarget->GetParent() == parent, isBot);
        StepUntilReleased();
        EXPECT_EQ(cameraTarget->GetParent(), parent);
        EXPECT_NEAR(rig.body->GetVelocity().z, 12.5f, 0.5f) << "swung and pushed";
        rig.StepSeconds(0.3f);
        // The parent is back at the release, but the offset is checked only after 0.3 s, which
        // leaves time for the target to glide home.
        EXPECT_NEAR(Vector3::Distance(cameraTarget->GetLocalPosition(), {0, 0.8f, 0}), 0, kTolerance);
        engine::Object::DestroyImmediate(bar->GetGameObject());
        engine::Object::DestroyImmediate(rig.bike->GetGameObject());
    }
}

TEST_F(BarGrabTest, AGrabIsGivenUpWhenTheBarGoesThePlayerSkipsOrTheRiderDies) {
    enum class Cut { BarDestroyed, Skip, Death };
    for (Cut cut : {Cut::BarDestroyed, Cut::Skip, Cut::Death}) {
        SCOPED_TRACE(int(cut));
        MakeVehicle();
        MakeBar();
        engine::Transform* parent = cameraTarget->GetParent();
        Enter({0, 0, 5});
        while (!State().FlipTween.IsActive())
            rig.Step();
        // Cuts the swing partway, while hands, camera target and body are all still taken over.
        rig.StepSeconds(0.3f);
        if (cut == Cut::BarDestroyed) {
            engine::Object::DestroyImmediate(bar->GetGameObject());
            // The state went with the bar, so the null pointer keeps the later checks from reading
            // it.
            bar = nullptr;
        } else if (cut == Cut::Skip) {
            interactor->SkipCheckpoint();
        } else {
            detector->Die();
        }
        if (bar) {
            EXPECT_FALSE(State().IsGrabbing);
        }
        EXPECT_EQ(leftGrip->GetParent(), rig.bike->GetTransform());
        EXPECT_EQ(rightGrip->GetParent(), rig.bike->GetTransform());
        EXPECT_EQ(cameraTarget->GetParent(), parent);
        // After a death the body is the life state's to handle, so whether it is kinematic is left
        // open here.
        if (cut != Cut::Death) {
            EXPECT_FALSE(rig.body->IsKinematic());
            EXPECT_TRUE(rig.body->GetUseGravity());
            const Vector3 at = rig.bike->GetTransform()->GetPosition();
            rig.StepSeconds(1);
            // Measured from the bar's centre: a second after the cut the bike must have come away
            // from it.
            EXPECT_GT(Vector3::Distance(rig.bike->GetTransform()->GetPosition(), {0, 2, 2}), 1.5f) << at;
            EXPECT_TRUE(ControlsAnswer()) << "the bike drives";
        } else {
            EXPECT_TRUE(rig.body->GetUseGravity()) << "the respawn only makes the body dynamic again";
        }
        EXPECT_TRUE(rig.bike->updateEnabled);
        if (bar) engine::Object::DestroyImmediate(bar->GetGameObject());
        engine::Object::DestroyImmediate(rig.bike->GetGameObject());
    }
}

TEST_F(BarGrabTest, ABikeDrivenIntoTheBarIsThrownOverItAndDrivesOn) {
    MakeVehicle({0, 0, -6});
    // Puts the bar's centre at height 0.8, low enough for a bike on the ground to ride into, and
    // leaves the contacts to the physics.
    MakeBar(4, {0, -1.2f, 2}, "{}", true, true);
    rig.input.move = {0, 1};
    // StateOf is tested first because State would dereference null until the bike arrives.
    ASSERT_TRUE(rig.world.StepUntil([&] { return bar->StateOf(rig.bike) && State().IsGrabbing; }, 300));
    // With the stick released, the throw has to carry the bike past the bar, not the engine.
    rig.input.move = {0, 0};
    StepUntilReleased();
    rig.StepSeconds(2);
    EXPECT_GT(rig.bike->GetTransform()->GetPosition().z, 3) << "beyond the bar";
    EXPECT_FALSE(rig.body->IsKinematic());
    EXPECT_TRUE(ControlsAnswer());
}

}  // namespace
}  // namespace game
