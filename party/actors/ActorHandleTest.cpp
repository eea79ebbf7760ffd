// The rider handle: what the rider's own object carries, fetched once; the same rider by its object.
#include "party/actors/ActorHandle.h"

#include <gtest/gtest.h>

#include "party/bots/BotAI.h"
#include "player/life/DangerZoneDetector.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

TEST(ActorHandleTest, KeepsWhatTheRidersOwnObjectCarries) {
    testing::BikeRig rig;
    BikeController* bike = rig.MakeBike();
    engine::GameObject* root = bike->GetGameObject();
    DangerZoneDetector* detector = root->AddComponent<DangerZoneDetector>();
    BotAI* brain = root->AddComponent<BotAI>();
    const ActorHandle handle(root);
    EXPECT_EQ(handle.SceneObject(), root);
    EXPECT_EQ(handle.Transform(), root->GetTransform());
    EXPECT_EQ(handle.Rigidbody(), rig.body);
    EXPECT_EQ(handle.BikeController(), bike);
    EXPECT_EQ(handle.DangerZoneDetector(), detector);
    EXPECT_EQ(handle.BotAI(), brain);
    EXPECT_TRUE(handle == ActorHandle(root));

    // A child of the bike carries none of them itself: its handle does not borrow the root's.
    engine::GameObject* wheel = root->GetTransform()->GetChild(2)->GetGameObject();
    const ActorHandle child(wheel);
    EXPECT_EQ(child.Rigidbody(), nullptr);
    EXPECT_EQ(child.BikeController(), nullptr);
    EXPECT_EQ(child.DangerZoneDetector(), nullptr);
    EXPECT_EQ(child.BotAI(), nullptr);
    EXPECT_FALSE(child == handle);

    const ActorHandle none;
    EXPECT_EQ(none.SceneObject(), nullptr);
    EXPECT_EQ(none.Transform(), nullptr);
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(handle.SceneObject(), nullptr) << "a handle never dangles";
    EXPECT_EQ(handle.BikeController(), nullptr);
}

}  // namespace
}  // namespace game
