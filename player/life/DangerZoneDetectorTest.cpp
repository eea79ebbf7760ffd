// The rider's life on a real bike in real physics: a fall below the height limit, the look of a dead rider, the
// death sound of the player only, and the two ways back (at the checkpoint after a physics step, or in place).
#include "player/life/DangerZoneDetector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/MathTestHelpers.h"
#include "framework/audio/AudioManager.h"
#include "modes/testing/CheckpointRig.h"
#include "player/testing/BikeTestRig.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

using namespace game;
using engine::Vector3;
using engine::mathtest::Near;
using game::testing::BikeRig;
using game::testing::CheckpointRig;

namespace {

// What the physics step saw of the body, step by step.
struct StepProbe : engine::Component {
    // One entry is added per FixedUpdate, so the number of entries is also a count of physics
    // steps.
    struct Seen {
        bool kinematic;
        Vector3 position;
    };
    engine::Ref<engine::Rigidbody> body;
    std::vector<Seen> steps;
    void FixedUpdate() override { steps.push_back({body->IsKinematic(), body->GetPosition()}); }
};

// A full rider: bike, skin controller, one checkpoint and the detector under test, wired together
// on the bike's root object. Deaths are counted through onDied. The listener keeps a pointer to
// the rig, so a rig must stay where it was built.
struct RiderRig : BikeRig {
    explicit RiderRig(bool withGround = true, bool isPlayer = true) : BikeRig(withGround) {
        MakeBike();
        engine::GameObject* root = bike->GetGameObject();
        // The skin controller shows the shipped fallback models: no skin service is needed for those.
        engine::GameObject* bikes = engine::GameObject::Create("Bike Container");
        bikes->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* riders = engine::GameObject::Create("Players Container");
        riders->GetTransform()->SetParent(root->GetTransform(), false);
        // The numbers in the JSON are keys into the list that follows it: 1 is the bike container,
        // 2 the riders' container and 3 the bike.
        skins = TestComponents::Add<SkinChangeController>(
            *root,
            R"({"_bikeContainer": 1, "_playersContainer": 2, "_ownerBikeController": 3,
                "_bikeSkinsConfig": {"resource": "Skins/Bike/BikeSkinsConfig"},
                "_playerPrefabsConfig": {"resource": "Skins/Player/Player Skins Config mobile"}})",
            {{1, bikes->GetTransform()}, {2, riders->GetTransform()}, {3, bike}});
        manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        // The only checkpoint lies at z = 30, so that a respawn there cannot be mistaken for
        // staying in place.
        manager->SetupCheckpoints({CheckpointRig::MakeCheckpoint(kCheckpoint)});
        interactor = TestComponents::Add<CheckpointInteractor>(*root, R"({"_rigidbody": 1, "_checkpointsManager": 2})",
                                                               {{1, body}, {2, manager}});
        // The limit of -8 replaces the default of -10, and _isPlayer is spliced into the JSON
        // because it varies from rig to rig.
        detector = TestComponents::Add<DangerZoneDetector>(
            *root,
            std::string(R"({"_deadCoordinateY": -8, "_checkpointInteractor": 1, "_bikeController": 2,
                            "_skinChangeController": 3, "_isPlayer": )") +
                (isPlayer ? "true}" : "false}"),
            {{1, interactor}, {2, bike}, {3, skins}});
        detector->onDied.Add([this] { ++deaths; });
    }
    /// Alive: bike model shown, controller on, body dynamic.
    void ExpectAlive(bool alive) const {
        EXPECT_EQ(detector->isAlive(), alive);
        // The assertion leaves this method on null, before the next line dereferences the model.
        ASSERT_NE(skins->CurrentBike(), nullptr);
        EXPECT_EQ(skins->CurrentBike()->GetGameObject()->IsActiveSelf(), alive);
        EXPECT_EQ(bike->IsEnabled(), alive);
        EXPECT_EQ(body->IsKinematic(), !alive);
    }

    static constexpr Vector3 kCheckpoint{0, 0.7f, 30};
    SkinChangeController* skins = nullptr;
    CheckpointsManager* manager = nullptr;
    CheckpointInteractor* interactor = nullptr;
    DangerZoneDetector* detector = nullptr;
    int deaths = 0;
};

// Null when the child is missing. The manager itself must exist, so callers check Instance first.
engine::AudioSource* SoundSecond() {
    engine::Transform* child = AudioManager::Instance()->GetTransform()->Find("SoundSecond");
    return child ? child->GetGameObject()->GetComponent<engine::AudioSource>() : nullptr;
}

TEST(DangerZoneDetectorTest, AFallBelowTheLimitKillsOnceWithFell) {
    // Nothing stops the fall here, so the height limit is reached by physics alone.
    RiderRig rig(/*withGround=*/false);
    rig.Step();
    rig.ExpectAlive(true);
    // The cap of 200 steps turns a death that does not come into a failure rather than an endless
    // loop.
    ASSERT_TRUE(rig.world.StepUntil([&] { return rig.deaths > 0; }, 200));
    EXPECT_LT(rig.Height(), -8);
    EXPECT_EQ(rig.detector->LastDeathReason(), DeathReason::Fell);
    rig.ExpectAlive(false);
    const float heldAt = rig.Height();
    rig.StepSeconds(1);
    EXPECT_EQ(rig.deaths, 1);               // not checked again while dead
    EXPECT_FLOAT_EQ(rig.Height(), heldAt);  // kinematic: it stays where it died
}

TEST(DangerZoneDetectorTest, EachCauseIsRecordedBeforeTheDeathIsAnnounced) {
    RiderRig rig;
    rig.Step();
    std::vector<DeathReason> seen;
    // The reason is read inside the listener, so one recorded after onDied would show up here as
    // the previous value.
    rig.detector->onDied.Add([&] { seen.push_back(rig.detector->LastDeathReason()); });
    rig.detector->DieFromDangerZone();
    rig.detector->Revive();
    rig.detector->Die();
    // None comes after DangerZone, which shows that Die overwrites the earlier cause rather than
    // leaving it.
    EXPECT_EQ(seen, (std::vector<DeathReason>{DeathReason::DangerZone, DeathReason::None}));
}

TEST(DangerZoneDetectorTest, OnlyThePlayersDeathPlaysTheSound) {
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "bot");
        RiderRig rig(true, isPlayer);
        rig.Step();
        rig.detector->Die();
        // For the bot, a missing manager or source counts as not playing.
        engine::AudioSource* source = AudioManager::Instance() ? SoundSecond() : nullptr;
        EXPECT_EQ(source && source->IsPlaying(), isPlayer);
        if (isPlayer && source) {
            // The pitch is drawn at random, so only its range can be checked.
            EXPECT_GE(source->GetPitch(), 0.9f);
            EXPECT_LE(source->GetPitch(), 1.1f);
        }
    }
}

TEST(DangerZoneDetectorTest, AliveWaitsWhileDisabledThenMovesAndShowsTheRiderOnlyAfterAPhysicsStep) {
    RiderRig rig;
    rig.Step(10);
    // Touched by hand, so that Alive has a checkpoint to return to without the rider travelling
    // there.
    rig.manager->GetChecpoint(1)->OnTriggerEnter(*rig.bike->GetComponent<engine::Collider>());
    rig.detector->Die();
    const Vector3 deadAt = rig.body->GetPosition();
    // Disabled before Alive is called, so the routine waits in its first loop. The five steps that
    // follow must then leave the body in place and the rider dead.
    rig.detector->SetEnabled(false);
    rig.detector->Alive();
    rig.Step(5);
    EXPECT_TRUE(Near(rig.body->GetPosition(), deadAt, 1e-4f));
    rig.ExpectAlive(false);

    auto* probe = rig.bike->GetGameObject()->AddComponent<StepProbe>();
    probe->body = rig.body;
    rig.detector->SetEnabled(true);
    rig.Step();  // the routine moves the body, kinematic still
    EXPECT_TRUE(Near(rig.body->GetPosition(), RiderRig::kCheckpoint, 1e-4f));
    rig.ExpectAlive(false);
    // Taken after the move, so the entry added by the next step is the one that saw the body at
    // the checkpoint.
    const size_t stepsBefore = probe->steps.size();
    rig.Step();  // one physics step with the body at the checkpoint, then shown
    // An assertion, since back() needs at least one entry. Exactly one more entry also shows that
    // the rider waited a single physics step and no longer.
    ASSERT_EQ(probe->steps.size(), stepsBefore + 1);
    EXPECT_TRUE(probe->steps.back().kinematic);
    EXPECT_TRUE(Near(probe->steps.back().position, RiderRig::kCheckpoint, 1e-4f));
    rig.ExpectAlive(true);
    // Dynamic again: it settles on the ground under the checkpoint.
    rig.StepSeconds(1);
    // Ending below the checkpoint's height of 0.7 shows that gravity acts on the body once more; a
    // kinematic one would have stayed level with it.
    EXPECT_LT(rig.Height(), RiderRig::kCheckpoint.y);
}

TEST(DangerZoneDetectorTest, ReviveShowsTheRiderWhereItLies) {
    RiderRig rig;
    rig.Step(10);
    rig.detector->Die();
    const Vector3 deadAt = rig.body->GetPosition();
    rig.detector->Revive();
    // Checked with no step in between, because Revive does not wait for the physics as Alive does.
    rig.ExpectAlive(true);
    EXPECT_TRUE(Near(rig.body->GetPosition(), deadAt, 1e-4f));
}

}  // namespace
