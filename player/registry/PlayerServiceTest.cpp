// The player registry: each player object registers itself on creation, the newest one wins, missing components
// read as none, and nothing is left pointing at a destroyed player.
#include "player/registry/PlayerService.h"

#include <gtest/gtest.h>

#include "modes/testing/CheckpointRig.h"
#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/life/DangerZoneDetector.h"
#include "player/registry/PlayerRegistrar.h"

using namespace game;
using game::testing::CheckpointRig;

namespace {

// Pointers to what MakePlayer built, compared by identity with what the service returns.
struct Player {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    CheckpointInteractor* interactor = nullptr;
    DangerZoneDetector* detector = nullptr;
    BikeController* controller = nullptr;
    BonusInteractorsHolder* bonuses = nullptr;
};

// A player object with every component the registry takes, registered by its registrar (added last, as content
// creates it after the others).
Player MakePlayer(const char* name) {
    Player p;
    p.body = engine::testing::MakeBody(name, engine::Vector3::zero());
    p.root = p.body->GetGameObject();
    p.interactor = p.root->AddComponent<CheckpointInteractor>();
    p.detector = p.root->AddComponent<DangerZoneDetector>();
    p.controller = p.root->AddComponent<BikeController>();
    // The holder sits on a child because the service searches the children for this one component,
    // unlike the others.
    engine::GameObject* holder = engine::GameObject::Create("Bonuses");
    holder->GetTransform()->SetParent(p.root->GetTransform(), false);
    p.bonuses = holder->AddComponent<BonusInteractorsHolder>();
    // Adding the registrar registers the player before this function returns. The service looks
    // components up only at that moment, so one added after this line would read as null.
    p.root->AddComponent<PlayerRegistrar>();
    return p;
}

TEST(PlayerServiceTest, EachNewPlayerObjectReplacesEveryPropertyAndIsAnnounced) {
    CheckpointRig rig;
    int changes = 0;
    // The handler captures the local counter by reference; it counts registrations, not
    // differences between players.
    rig.players.onPlayerChanged.Add([&] { ++changes; });
    EXPECT_EQ(rig.players.PlayerTransform(), nullptr);

    // The first player is still alive when the second registers, so the second pass shows real
    // replacement rather than handles that went null by themselves.
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        const Player p = MakePlayer(name);
        EXPECT_EQ(rig.players.PlayerTransform(), p.root->GetTransform());
        EXPECT_EQ(rig.players.Rigidbody(), p.body);
        EXPECT_EQ(rig.players.CheckpointInteractor(), p.interactor);
        EXPECT_EQ(rig.players.DangerZoneDetector(), p.detector);
        EXPECT_EQ(rig.players.BikeController(), p.controller);
        EXPECT_EQ(rig.players.BonusInteractorsHolder(), p.bonuses);
    }
    EXPECT_EQ(changes, 2);
}

TEST(PlayerServiceTest, MissingComponentsReadAsNone) {
    CheckpointRig rig;
    // A complete player comes first, so the nulls below prove that registering the bare object
    // overwrites the old handles. With an empty service they would hold even if missing components
    // were skipped.
    MakePlayer("Full");
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<PlayerRegistrar>();
    EXPECT_EQ(rig.players.PlayerTransform(), bare->GetTransform());
    EXPECT_EQ(rig.players.Rigidbody(), nullptr);
    EXPECT_EQ(rig.players.CheckpointInteractor(), nullptr);
    EXPECT_EQ(rig.players.DangerZoneDetector(), nullptr);
    EXPECT_EQ(rig.players.BikeController(), nullptr);
    EXPECT_EQ(rig.players.BonusInteractorsHolder(), nullptr);
}

TEST(PlayerServiceTest, ADestroyedPlayerLeavesEveryPropertyEmpty) {
    CheckpointRig rig;
    const Player p = MakePlayer("Gone");
    engine::Object::Destroy(p.root);
    // The handles are read after one world step, which gives the destruction a frame to take
    // effect. Nothing calls the service in between, so the nulls come from the weak handles alone.
    rig.world.Step();
    EXPECT_EQ(rig.players.PlayerTransform(), nullptr);
    EXPECT_EQ(rig.players.Rigidbody(), nullptr);
    EXPECT_EQ(rig.players.CheckpointInteractor(), nullptr);
    EXPECT_EQ(rig.players.DangerZoneDetector(), nullptr);
    EXPECT_EQ(rig.players.BikeController(), nullptr);
    EXPECT_EQ(rig.players.BonusInteractorsHolder(), nullptr);
}

}  // namespace
