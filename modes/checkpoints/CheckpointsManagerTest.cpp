// A level's checkpoints: numbering and lookups, the run's progress, the player's first entry with its reached look
// and chime, restoring reached checkpoints without animation, and re-setup.
#include "modes/checkpoints/CheckpointsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "framework/audio/AudioManager.h"
#include "modes/testing/CheckpointRig.h"

using namespace game;
using game::testing::CheckpointRig;
using game::testing::Upto;

namespace {

// Finds a child of the AudioManager's transform by name and returns its AudioSource. The result is
// null when no child has that name, so the caller asserts on it before reading the source.
engine::AudioSource* ChannelSource(const char* name) {
    engine::Transform* child = AudioManager::Instance()->GetTransform()->Find(name);
    return child ? child->GetGameObject()->GetComponent<engine::AudioSource>() : nullptr;
}

TEST(CheckpointsManagerTest, NumbersTheCheckpointsAndFindsThemByNumber) {
    CheckpointRig rig;
    // Numbers start at 1 while the vector starts at 0, so checkpoints[0] has number 1 and
    // checkpoints[2] number 3.
    const auto checkpoints = rig.MakeLevel(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(checkpoints[size_t(i)]->Number(), i + 1);
    EXPECT_EQ(rig.manager->FirstCheckpoint(), checkpoints[0].Get());
    EXPECT_EQ(rig.manager->LastCheckpoint(), checkpoints[2].Get());
    struct Case {
        int number;
        Checkpoint* expected;
    };
    // Both ends of the range 1 to 3 are looked up, then the numbers just outside it. 0, -1 and 4
    // must give null, not the nearest checkpoint.
    for (const Case& c : {Case{1, checkpoints[0].Get()}, Case{3, checkpoints[2].Get()}, Case{0, nullptr},
                          Case{-1, nullptr}, Case{4, nullptr}})
        EXPECT_EQ(rig.manager->GetChecpoint(c.number), c.expected) << "number " << c.number;
}

TEST(CheckpointsManagerTest, AnEmptySetupIsLoggedAndLeavesNothing) {
    CheckpointRig rig;
    // A level of two comes first, so the null lookups below prove that the empty setup dropped
    // those checkpoints, not merely that none were ever there.
    rig.MakeLevel(2);
    rig.manager->SetupCheckpoints({});
    EXPECT_EQ(rig.world.LogCount("CheckpointsManager.SetupCheckpoints called with empty array."), 1);
    EXPECT_EQ(rig.manager->CurrentProgress(), 0);
    EXPECT_EQ(rig.manager->GetChecpoint(1), nullptr);
    EXPECT_EQ(rig.manager->FirstCheckpoint(), nullptr);
    EXPECT_EQ(rig.manager->LastCheckpoint(), nullptr);
    int events = 0;
    rig.manager->onUpdateProgress.Add([&] { ++events; });
    // With no checkpoints left, a progress update has nothing to mark and must not raise the
    // event.
    rig.manager->UpdateProgress(1);
    EXPECT_EQ(events, 0);
}

TEST(CheckpointsManagerTest, ProgressIsTheShareBeforeTheFirstUnreachedCheckpoint) {
    CheckpointRig rig;
    const auto checkpoints = rig.MakeLevel(4);
    EXPECT_EQ(rig.manager->CurrentProgress(), 0);
    checkpoints[1]->SetReached();  // a gap: the first unreached one counts
    EXPECT_EQ(rig.manager->CurrentProgress(), 0);
    checkpoints[0]->SetReached();
    // Checkpoints 1 and 2 are now reached, so the first unreached one is number 3. Two of four lie
    // before it: 2 / 4 = 0.5. Filling the gap made checkpoint 2 count as well.
    EXPECT_FLOAT_EQ(rig.manager->CurrentProgress(), 0.5f);
    // Marks everything up to number 4. No unreached checkpoint remains, which must read as exactly
    // 1.
    rig.manager->UpdateProgress(4);
    EXPECT_EQ(rig.manager->CurrentProgress(), 1);
}

TEST(CheckpointsManagerTest, FirstEntryOfCheckpointThreeRaisesTheNumberBeforeTheProgressCountsIt) {
    CheckpointRig rig;
    rig.MakeLevel(8);
    rig.MakePlayer();
    rig.world.Step();
    std::vector<float> progressSeen;
    std::vector<int> newNumbers, reachedNumbers;
    int progressEvents = 0;
    // The handler samples the progress while the event is being raised. This records the order of
    // the two: the new number is announced while the progress still reads 0, as the title says.
    rig.interactor->onNewCheckpoint.Add([&](int n) {
        newNumbers.push_back(n);
        progressSeen.push_back(rig.manager->CurrentProgress());
    });
    rig.manager->GetChecpoint(3)->onReached.Add([&](int n) { reachedNumbers.push_back(n); });
    rig.manager->onUpdateProgress.Add([&] { ++progressEvents; });

    rig.Enter(3);

    EXPECT_EQ(newNumbers, std::vector<int>{3});
    EXPECT_EQ(progressSeen, std::vector<float>{0});
    EXPECT_EQ(reachedNumbers, std::vector<int>{3});
    EXPECT_EQ(rig.Reached(), Upto(3));
    // Entering 3 also marks 1 and 2. The first unreached checkpoint is then number 4, with three
    // of eight before it: 3 / 8 = 0.375.
    EXPECT_FLOAT_EQ(rig.manager->CurrentProgress(), 3.0f / 8);
    // Three checkpoints were marked by one entry, yet the progress event is raised once, not once
    // per checkpoint.
    EXPECT_EQ(progressEvents, 1);
    EXPECT_EQ(rig.interactor->CurrentCheckpointNumber(), 3);
    engine::AudioSource* chime = ChannelSource("SoundSecond");  // a pitch other than 1 plays there
    ASSERT_NE(chime, nullptr);
    EXPECT_TRUE(chime->IsPlaying());
    // The pitch is checked against a range, not a value: anything from 0.9 to 1.1 passes, ends
    // included.
    EXPECT_GE(chime->GetPitch(), 0.9f);
    EXPECT_LE(chime->GetPitch(), 1.1f);

    rig.Enter(3);  // a second entry does nothing
    rig.Enter(2);  // nor does entering a checkpoint marked on the way
    EXPECT_EQ(newNumbers, std::vector<int>{3});
    EXPECT_EQ(progressEvents, 1);
}

TEST(CheckpointsManagerTest, OnlyTheInteractorsOwnObjectCounts) {
    CheckpointRig rig;
    rig.MakeLevel(2);
    // A body that is not the player's. The trigger is called on checkpoint 1 directly, with this
    // body's collider, and must mark nothing.
    engine::Rigidbody* other = engine::testing::MakeBody("Bot", engine::Vector3::zero());
    rig.manager->GetChecpoint(1)->OnTriggerEnter(*other->GetGameObject()->GetComponent<engine::Collider>());
    EXPECT_TRUE(rig.Reached().empty());
}

TEST(CheckpointsManagerTest, ReachingAnimatesTheFlagWhileCheckpointsMarkedOnTheWayChangeAtOnce) {
    CheckpointRig rig;
    rig.MakeLevel(3);
    rig.MakePlayer();
    rig.world.Step();
    rig.Enter(2);
    // Both helpers look the renderer up by child name on each call and check nothing on the way,
    // so the rig's checkpoints need children named "Flag" and "Circle" that carry these renderers.
    auto flagOf = [&](int n) {
        return rig.manager->GetChecpoint(n)
            ->GetTransform()
            ->Find("Flag")
            ->GetGameObject()
            ->GetComponent<engine::MeshRenderer>();
    };
    auto circleOf = [&](int n) {
        return rig.manager->GetChecpoint(n)
            ->GetTransform()
            ->Find("Circle")
            ->GetGameObject()
            ->GetComponent<engine::SpriteRenderer>();
    };
    // Checkpoint 1 was passed: its look changed without animation, the flag upright in world space.
    EXPECT_EQ(flagOf(1)->GetSharedMaterial()->GetColor(), CheckpointRig::kReached);
    EXPECT_EQ(flagOf(1)->GetSharedMaterial()->GetColor(Checkpoint::EMISSION_COLOR), CheckpointRig::kReached);
    EXPECT_EQ(circleOf(1)->GetColor(), CheckpointRig::kReached);
    EXPECT_TRUE(flagOf(1)->GetTransform()->GetRotation() == engine::Quaternion::identity());
    // Checkpoint 2 animates, on the flag's own material.
    EXPECT_NE(flagOf(2)->GetSharedMaterial(), rig.flagMaterial);
    // Read straight after the entry: the colour must not have arrived yet. This tells an animated
    // change from an immediate one, which checkpoint 1 shows above.
    EXPECT_NE(flagOf(2)->GetSharedMaterial()->GetColor(), CheckpointRig::kReached);
    // By 0.3 seconds the animation must have ended, with the colours and the rotation exactly on
    // their final values.
    rig.world.StepSeconds(0.3);
    engine::MeshRenderer* flag = flagOf(2);
    EXPECT_EQ(flag->GetSharedMaterial()->GetColor(), CheckpointRig::kReached);
    EXPECT_EQ(flag->GetSharedMaterial()->GetColor(Checkpoint::EMISSION_COLOR), CheckpointRig::kReached);
    EXPECT_EQ(circleOf(2)->GetColor(), CheckpointRig::kReached);
    EXPECT_TRUE(flag->GetTransform()->GetLocalRotation() == engine::Quaternion::identity());
    // Checkpoint 3 and the material the flags share are untouched.
    EXPECT_EQ(flagOf(3)->GetSharedMaterial(), rig.flagMaterial);
    // The shared material must keep its white colour and black emission. Had the reached colour
    // been written to it, the flag of checkpoint 3, which still uses it, would have changed too.
    EXPECT_EQ(rig.flagMaterial->GetColor(), engine::Color::white());
    EXPECT_EQ(rig.flagMaterial->GetColor(Checkpoint::EMISSION_COLOR), engine::Color::black());
}

TEST(CheckpointsManagerTest, ASecondSetupLetsGoOfTheFirstCheckpoints) {
    CheckpointRig rig;
    // Keeps hold of the first level's checkpoints, so that one of them can still be triggered
    // after the second setup has replaced them.
    const auto old = rig.MakeLevel(3);
    rig.MakePlayer();
    const auto fresh = rig.MakeLevel(2);
    int progressEvents = 0;
    rig.manager->onUpdateProgress.Add([&] { ++progressEvents; });
    // Number 3 of the old level is entered by the real player. If the manager still listened to
    // it, the entry would raise progress and could mark the new level's checkpoints.
    old[2]->OnTriggerEnter(*rig.player->GetComponent<engine::Collider>());
    EXPECT_EQ(progressEvents, 0);
    EXPECT_FALSE(fresh[0]->IsReached());
    // The same player then enters the new level's checkpoint 2, which must count. So the silence
    // above comes from letting go of the old set, not from a manager that stopped listening.
    rig.Enter(2);
    EXPECT_EQ(progressEvents, 1);
    EXPECT_EQ(rig.Reached(), Upto(2));
}

}  // namespace
