// Building a level into its scene: the template instance with its checkpoints, path and spawn, the player placed
// whichever comes first, the generated path of random stages, and the world-1 overrides.
#include "modes/bootstrap/LevelBootstrapper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/MathTestHelpers.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "framework/testing/TestComponents.h"
#include "modes/bootstrap/Level1SceneOverrides.h"
#include "modes/bootstrap/Stage.h"
#include "modes/bootstrap/WayGenerator.h"
#include "modes/testing/LevelRig.h"

using namespace game;

namespace {

// Two checkpoints, three waypoints (the last two at the checkpoints), one first waypoint and a spawn turned 90°.
const char* kLevel = R"({"objects": [
  {"name": "Level Seven", "components": [{"type": "LevelContext", "fields": {
     "_checkpoints": [2, 3], "_waypoints": [4, 5, 6], "_firstWaypoints": [4], "_playerSpawnPoint": 7}}],
   "children": [
     {"name": "Checkpoint A", "transform": {"position": [0, 0, 10]}, "components": [{"type": "Checkpoint", "id": 2}]},
     {"name": "Checkpoint B", "transform": {"position": [0, 1, 40]}, "components": [{"type": "Checkpoint", "id": 3}]},
     {"name": "Way", "children": [
       {"name": "W0", "components": [{"type": "Waypoint", "id": 4}]},
       {"name": "W1", "components": [{"type": "Waypoint", "id": 5, "fields": {"isCheckpoint": true}}]},
       {"name": "W2", "components": [{"type": "Waypoint", "id": 6, "fields": {"isCheckpoint": true}}]}]},
     {"id": 7, "name": "Spawn", "transform": {"position": [3, 2, -4], "rotation": [0, 90, 0]}}]}
]})";

// Names neither checkpoints nor waypoints, just a spawn point, which ends up at (100, 1, 5) under
// the level root.
const char* kLevelWithoutCheckpoints = R"({"objects": [
  {"name": "Bare", "components": [{"type": "LevelContext", "fields": {"_playerSpawnPoint": 2}}],
   "children": [{"id": 2, "name": "Spawn", "transform": {"position": [0, 1, 5]}}]}
]})";

// An offset root makes local and world positions differ, so a position copied without the root's
// offset is 100 units out and fails its test.
const engine::Vector3 kRoot(100, 0, 0);

// Holds the parts of a level scene. A test first writes its level files, then calls Open, then
// calls Bootstrap and RegisterPlayer in the order it wants to try.
class LevelBootstrapTest : public ::testing::Test {
protected:
    // Enters the classic obby over what was written, then makes the scene's frame (the mode's scene load would
    // take anything made before).
    void Open() {
        rig.Start();
        checkpoints = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        waypoints = TestComponents::Add<WaypointManager>(*engine::GameObject::Create("Waypoints"),
                                                         R"({"_checkpointsManager": 1})", {{1, checkpoints}});
        levelRoot = engine::GameObject::Create("Level Root")->GetTransform();
        levelRoot->SetPosition(kRoot);
        endOfLevel = engine::GameObject::Create("Finish Arch")->GetTransform();
    }

    // Creates the bootstrapper with its references already set. The tests read its results without
    // stepping a frame, so the level has to be built while Add runs. The scene context field is
    // written just when a context is given; otherwise it keeps its initial value.
    LevelBootstrapper* Bootstrap(LevelContext* sceneContext = nullptr) {
        const std::string scene = sceneContext ? R"(, "_sceneLevelContext": 5)" : "";
        return TestComponents::Add<LevelBootstrapper>(
            *engine::GameObject::Create("Bootstrap"),
            R"({"_endOfLevel": 1, "_levelRoot": 2, "_checkpointsManager": 3, "_waypointManager": 4)" + scene + "}",
            {{1, endOfLevel}, {2, levelRoot}, {3, checkpoints}, {4, waypoints}, {5, sceneContext}});
    }
    // The body starts at (0, 5, -20), away from the spawn points used here, so an unplaced player
    // is easy to tell from a placed one.
    engine::Rigidbody* RegisterPlayer() {
        engine::Rigidbody* body = engine::testing::MakeBody("Player", engine::Vector3(0, 5, -20));
        rig.players.RegisterPlayer(body->GetTransform());
        return body;
    }

    // The rig owns the test world and service set-up; the pointers below are borrowed from the
    // scene and stay null until Open.
    game::testing::LevelRig rig;
    CheckpointsManager* checkpoints = nullptr;
    WaypointManager* waypoints = nullptr;
    engine::Transform* levelRoot = nullptr;
    engine::Transform* endOfLevel = nullptr;
};

}  // namespace

TEST_F(LevelBootstrapTest, TheTemplateIsBuiltUnderTheRootWithItsCheckpointsPathAndFinish) {
    rig.WriteLevel("Levels/Seven", kLevel, 2);
    Open();
    LevelBootstrapper* bootstrap = Bootstrap();
    LevelContext* context = bootstrap->Context();
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context, engine::Resources::Load<LevelContext>("Levels/Seven")) << "an instance, not the template";
    EXPECT_EQ(context->GetTransform()->GetParent(), levelRoot);
    EXPECT_EQ(context->GetGameObject()->GetName(), "Level Seven");

    ASSERT_EQ(checkpoints->Count(), 2);
    EXPECT_EQ(checkpoints->LastCheckpoint(), context->Checkpoints()[1].Get());
    // Checkpoint numbers start at 1, so the one at index 1 has number 2.
    EXPECT_EQ(checkpoints->LastCheckpoint()->Number(), 2);
    // The finish moves to the last checkpoint: (0, 1, 40) under the root is (100, 1, 40) in the
    // world.
    EXPECT_TRUE(engine::mathtest::Near(endOfLevel->GetPosition(), kRoot + engine::Vector3(0, 1, 40), 1e-4f));

    ASSERT_EQ(waypoints->Waypoints().size(), 3u);
    EXPECT_EQ(waypoints->Waypoints()[0].Get(), context->Waypoints()[0].Get());
    ASSERT_EQ(waypoints->FirstWaypoints().size(), 1u);
    // W0 is not marked as a checkpoint, so the third waypoint is the second marked one and pairs
    // with checkpoint number 2.
    EXPECT_EQ(context->Waypoints()[2]->checkpoint.Get(), checkpoints->GetChecpoint(2));
    EXPECT_EQ(rig.world.Errors(), std::vector<std::string>{});
}

TEST_F(LevelBootstrapTest, ThePlayerIsPlacedOnTheSpawnOnceWhicheverComesFirst) {
    rig.WriteLevel("Levels/Seven", kLevel, 2);
    Open();
    // In world space this is (103, 2, -4).
    const engine::Vector3 spawn = kRoot + engine::Vector3(3, 2, -4);
    // The first pass registers the player before the bootstrapper exists, the second after it,
    // when the bootstrapper has to wait for the registration.
    for (bool playerFirst : {true, false}) {
        engine::Rigidbody* body = playerFirst ? RegisterPlayer() : nullptr;
        LevelBootstrapper* bootstrap = Bootstrap();
        if (!playerFirst) {
            // A registered transform without a rigidbody must not use up the single placement, or
            // the real player after it would stay where it was made.
            rig.players.RegisterPlayer(engine::GameObject::Create("No body")->GetTransform());
            body = RegisterPlayer();  // the first registration that brings a body
        }
        // Both the body and its transform are read, with no frame in between, so the placement has
        // to reach both at once.
        EXPECT_TRUE(engine::mathtest::Near(body->GetPosition(), spawn, 1e-4f)) << playerFirst;
        EXPECT_TRUE(engine::mathtest::Near(body->GetTransform()->GetPosition(), spawn, 1e-4f)) << playerFirst;
        EXPECT_NEAR(engine::Quaternion::Angle(body->GetRotation(), engine::Quaternion::Euler(0, 90, 0)), 0, 0.1f);

        // Once placed, later registrations are left where they are.
        engine::Rigidbody* later = RegisterPlayer();
        EXPECT_TRUE(engine::mathtest::Near(later->GetPosition(), engine::Vector3(0, 5, -20), 1e-4f)) << playerFirst;
        // No frame is stepped between the passes, so the objects are destroyed immediately; a
        // bootstrapper left over from the first pass could otherwise act on the second pass's
        // player.
        for (engine::Object* done : {bootstrap->GetGameObject(), body->GetGameObject(), later->GetGameObject()})
            engine::Object::DestroyImmediate(done);
    }
}

// The bootstrapper goes away while it still waits for a player. A registration after that must
// leave the body at its starting place and must not reach the destroyed component.
TEST_F(LevelBootstrapTest, ADestroyedBootstrapperNoLongerWaitsForThePlayer) {
    rig.WriteLevel("Levels/Seven", kLevel, 2);
    Open();
    engine::Object::DestroyImmediate(Bootstrap()->GetGameObject());
    engine::Rigidbody* body = RegisterPlayer();
    EXPECT_TRUE(engine::mathtest::Near(body->GetPosition(), engine::Vector3(0, 5, -20), 1e-4f));
}

TEST_F(LevelBootstrapTest, ALevelPlacedInTheSceneIsUsedAsItIs) {
    rig.WriteLevel("Levels/Seven", kLevel, 2);
    Open();
    auto* placed = engine::GameObject::Instantiate(*engine::Resources::Load<LevelContext>("Levels/Seven"));
    // The placed level is not under the level root, so the root's offset of 100 must not appear:
    // the spawn's z is 500 - 4 = 496.
    placed->GetTransform()->SetPosition(engine::Vector3(0, 0, 500));
    engine::Rigidbody* body = RegisterPlayer();
    LevelBootstrapper* bootstrap = Bootstrap(placed);
    EXPECT_EQ(bootstrap->Context(), placed);
    EXPECT_EQ(levelRoot->GetChildCount(), 0) << "nothing instantiated";
    EXPECT_EQ(checkpoints->FirstCheckpoint(), placed->Checkpoints()[0].Get());
    EXPECT_TRUE(engine::mathtest::Near(body->GetPosition(), engine::Vector3(3, 2, 496), 1e-4f));
}

// The database has no level paths, so there is nothing to resolve. The failure shows as a logged
// error and a null context, while the checkpoint and waypoint managers stay empty and the player
// is not moved.
TEST_F(LevelBootstrapTest, AnUnresolvableLevelIsLoggedAndTheSceneStaysWithoutOne) {
    rig.Write("Levels/LevelDatabase 1", R"({"type": "LevelDatabase", "fields": {"_levelsByModePaths": {}}})");
    Open();
    engine::Rigidbody* body = RegisterPlayer();
    EXPECT_EQ(Bootstrap()->Context(), nullptr);
    EXPECT_TRUE(rig.world.LogContains(LevelBootstrapper::UNRESOLVED_LEVEL_ERROR));
    EXPECT_EQ(checkpoints->Count(), 0);
    EXPECT_TRUE(waypoints->Waypoints().empty());
    EXPECT_TRUE(engine::mathtest::Near(body->GetPosition(), engine::Vector3(0, 5, -20), 1e-4f));
}

TEST_F(LevelBootstrapTest, ATemplateWithoutCheckpointsLeavesTheFinishWhereItIsAndStillPlacesThePlayer) {
    rig.WriteLevel("Levels/Bare", kLevelWithoutCheckpoints, 1);
    Open();
    // A place that no other step uses shows that the finish was left alone, and not moved to the
    // origin or the root.
    endOfLevel->SetPosition(engine::Vector3(7, 7, 7));
    engine::Rigidbody* body = RegisterPlayer();
    // Missing checkpoints are logged as an error but do not stop the build: the context exists and
    // the player still goes to the spawn.
    ASSERT_NE(Bootstrap()->Context(), nullptr);
    EXPECT_TRUE(rig.world.LogContains(LevelBootstrapper::NO_CHECKPOINTS_ERROR));
    EXPECT_TRUE(engine::mathtest::Near(endOfLevel->GetPosition(), engine::Vector3(7, 7, 7), 1e-4f));
    EXPECT_TRUE(engine::mathtest::Near(body->GetPosition(), kRoot + engine::Vector3(0, 1, 5), 1e-4f));
}

namespace {

// Stage templates 20 m long: start waypoints at x = -2 and 2, end waypoints at x = -3, 0 and 3 (the middle one as
// near to both next starts).
class WayGeneratorTest : public ::testing::Test {
protected:
    // Builds what the stages share: a checkpoint manager, a checkpoint template, the start point,
    // and the two waypoints that open and close the path.
    WayGeneratorTest() {
        manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        checkpointPrefab = engine::GameObject::Create("Checkpoint template")->AddComponent<Checkpoint>();
        // The template is parked well below the path, so a copy left at the template's position
        // fails the position check.
        checkpointPrefab->GetTransform()->SetPosition(engine::Vector3(0, -100, 0));
        start = engine::GameObject::Create("Start")->GetTransform();
        start->SetPosition(engine::Vector3(0, 0, 10));
        first = engine::GameObject::Create("First")->AddComponent<Waypoint>();
        last = engine::GameObject::Create("Last")->AddComponent<Waypoint>();
    }

    // Builds one stage with the links S0 to E0 and E1, and S1 to E2. The stage's fields name the
    // waypoint container but not which children are starts or ends; the stage has to sort those
    // out itself.
    Stage* MakeStageTemplate(int id) {
        engine::GameObject* root = engine::GameObject::Create("Stage " + std::to_string(id));
        root->GetTransform()->SetPosition(engine::Vector3(float(id) * 50, -100, 0));
        auto child = [](engine::GameObject* parent, const std::string& name, engine::Vector3 local) {
            engine::GameObject* go = engine::GameObject::Create(name);
            // The parent is set first because the position given is local to it; the root itself
            // already stands away from the origin.
            go->GetTransform()->SetParent(parent->GetTransform(), false);
            go->GetTransform()->SetLocalPosition(local);
            return go;
        };
        engine::GameObject* end = child(root, "End", engine::Vector3(0, 0, 20));
        engine::GameObject* container = child(root, "Waypoints", engine::Vector3::zero());
        engine::GameObject* s0 = child(container, "S0", engine::Vector3(-2, 0, 0));
        engine::GameObject* s1 = child(container, "S1", engine::Vector3(2, 0, 0));
        // The end waypoints are created before the start waypoints' components, whose fields refer
        // to them.
        auto* e0 = child(container, "E0", engine::Vector3(-3, 0, 20))->AddComponent<Waypoint>();
        auto* e1 = child(container, "E1", engine::Vector3(0, 0, 20))->AddComponent<Waypoint>();
        auto* e2 = child(container, "E2", engine::Vector3(3, 0, 20))->AddComponent<Waypoint>();
        TestComponents::Add<Waypoint>(*s0, R"({"_nextWaypoints": [1, 2]})", {{1, e0}, {2, e1}});
        TestComponents::Add<Waypoint>(*s1, R"({"_nextWaypoints": [1]})", {{1, e2}});
        return TestComponents::Add<Stage>(
            *root, R"({"_endPoint": 1, "_waypointsContainer": 2, "_id": )" + std::to_string(id) + "}",
            {{1, end->GetTransform()}, {2, container->GetTransform()}});
    }

    // Makes a generator that draws from `templates` stage templates and builds `stages` stages.
    // `templates` can be at most 5, the size of the array below.
    WayGenerator* MakeGenerator(int templates, int stages, bool withCheckpoints) {
        std::string list = "[";
        // Local ids 1 to 5 are taken by the other references, so templates count from 11: three of
        // them give [11, 12, 13].
        for (int i = 1; i <= templates; ++i)
            list += (i > 1 ? ", " : "") + std::to_string(10 + i);
        list += "]";
        engine::GameObject* go = engine::GameObject::Create("Way Generator");
        // Slots past `templates` stay null; they are still passed as locals, but the prefab list
        // does not name their ids.
        Stage* t[5] = {};
        for (int i = 0; i < templates; ++i)
            t[i] = MakeStageTemplate(i + 1);
        return TestComponents::Add<WayGenerator>(
            *go,
            R"({"_stagePrefabs": )" + list + R"(, "_startPoint": 2, "_checkpointsManager": 3, "_firstWaypoints": [4],
                 "_lastWaypoint": 5, "_stageNumber": )" +
                std::to_string(stages) + (withCheckpoints ? R"(, "_checkpointPrefab": 1})" : "}"),
            {{1, checkpointPrefab},
             {2, start},
             {3, manager},
             {4, first},
             {5, last},
             {11, t[0]},
             {12, t[1]},
             {13, t[2]},
             {14, t[3]},
             {15, t[4]}});
    }

    // Gives the stage ids in path order, with -1 for an empty reference, which no expected set or
    // range contains.
    static std::vector<int> Ids(const WayGenerator& generator) {
        std::vector<int> ids;
        for (const engine::Ref<Stage>& stage : generator.Stages())
            ids.push_back(stage ? stage->ID() : -1);
        return ids;
    }

    // Declared first, so the world exists before the constructor body creates objects in it and is
    // destroyed after the other members.
    engine::testing::TestWorld world;
    CheckpointsManager* manager = nullptr;
    Checkpoint* checkpointPrefab = nullptr;
    engine::Transform* start = nullptr;
    Waypoint* first = nullptr;
    Waypoint* last = nullptr;
};

}  // namespace

TEST_F(WayGeneratorTest, EnoughTemplatesAreEachUsedOnceFewerRepeat) {
    for (int repeat = 0; repeat < 5; ++repeat) {  // random picks: try a few draws
        WayGenerator* once = MakeGenerator(5, 5, false);
        once->Generate();
        const std::vector<int> ids = Ids(*once);
        // Five stages can show all five ids only if no template was drawn twice.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{1, 2, 3, 4, 5}));

        // Three templates cannot fill five stages without repeats, so here the number of stages
        // and the range of ids are checked, not which ones were drawn.
        WayGenerator* repeated = MakeGenerator(3, 5, false);
        repeated->Generate();
        const std::vector<int> few = Ids(*repeated);
        ASSERT_EQ(few.size(), 5u);
        for (int id : few)
            EXPECT_TRUE(id >= 1 && id <= 3) << id;
    }
}

TEST_F(WayGeneratorTest, StagesChainFromTheStartAndTheirWaypointsLinkToTheNearestNextStart) {
    WayGenerator* generator = MakeGenerator(5, 5, false);
    const std::vector<engine::Ref<Waypoint>> path = generator->Generate();
    ASSERT_EQ(generator->Stages().size(), 5u);
    // That is the first waypoint, five stages of 2 start and 3 end waypoints, and the last one: 1
    // + 25 + 1 = 27.
    ASSERT_EQ(path.size(), 1u + 5u * 5u + 1u);
    EXPECT_EQ(path.front().Get(), first);
    EXPECT_EQ(path.back().Get(), last);

    for (size_t k = 0; k < 5; ++k) {
        const Stage* stage = generator->Stages()[k].Get();
        EXPECT_EQ(stage->GetTransform()->GetParent(), generator->GetTransform());
        // Each stage begins at the end point of the one before, 20 m on: z is 10, 30, 50, 70 and
        // 90.
        EXPECT_TRUE(engine::mathtest::Near(stage->GetTransform()->GetPosition(),
                                           engine::Vector3(0, 0, 10 + 20 * float(k)), 1e-4f));
        ASSERT_EQ(stage->StartWaypoints().size(), 2u);
        ASSERT_EQ(stage->EndWaypoints().size(), 3u);
    }
    const Stage* one = generator->Stages()[0].Get();
    const Stage* two = generator->Stages()[1].Get();
    // The path's first waypoint opens into both starts of the first stage, in the order the stage
    // lists them.
    ASSERT_EQ(first->NextWaypoints().size(), 2u);
    EXPECT_EQ(first->NextWaypoints()[0].Get(), one->StartWaypoints()[0].Get());
    struct Case {
        int end, start;
    };
    // The ends of one stage share their z with the next stage's starts, so x decides: the end at
    // -3 is 1 away from the start at -2 and 5 from the one at 2. The middle end is 2 away from
    // both.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {  // end 1 is a tie: the first start wins
        const Waypoint* end = one->EndWaypoints()[size_t(c.end)].Get();
        ASSERT_EQ(end->NextWaypoints().size(), 1u) << c.end;
        EXPECT_EQ(end->NextWaypoints()[0].Get(), two->StartWaypoints()[size_t(c.start)].Get()) << c.end;
    }
    // Links are kept in both directions, so the start chosen by two ends knows both of them.
    EXPECT_EQ(two->StartWaypoints()[0]->PrevWaypoints().size(), 2u) << "the left and middle ends";
    // No stage follows the fifth, so its three ends all lead to the closing waypoint.
    for (const engine::Ref<Waypoint>& end : generator->Stages()[4]->EndWaypoints()) {
        ASSERT_EQ(end->NextWaypoints().size(), 1u);
        EXPECT_EQ(end->NextWaypoints()[0].Get(), last);
    }
}

TEST_F(WayGeneratorTest, ACheckpointTemplateGivesOneCheckpointPerStageEndingAtTheLastStage) {
    WayGenerator* generator = MakeGenerator(3, 5, true);
    generator->Generate();
    ASSERT_EQ(manager->Count(), 5);
    // Checkpoint n belongs to the stage at index n - 1 and stands on that stage's end point.
    for (int n = 1; n <= 5; ++n) {
        const Checkpoint* checkpoint = manager->GetChecpoint(n);
        EXPECT_EQ(checkpoint->Number(), n);
        // The checkpoints are copies under the manager; the template itself is not put on the
        // path.
        EXPECT_NE(checkpoint, checkpointPrefab);
        EXPECT_EQ(checkpoint->GetTransform()->GetParent(), manager->GetTransform());
        const Stage* stage = generator->Stages()[size_t(n - 1)].Get();
        EXPECT_TRUE(
            engine::mathtest::Near(checkpoint->GetTransform()->GetPosition(), stage->EndPoint()->GetPosition(), 1e-4f))
            << n;
    }
    // The last stage starts at z = 90 and is 20 m long, so the final checkpoint is at 110.
    EXPECT_TRUE(engine::mathtest::Near(manager->LastCheckpoint()->GetTransform()->GetPosition(),
                                       engine::Vector3(0, 0, 110), 1e-4f));
}

// Runs the same three overrides in world 1 and in world 2, each with a fresh rig, so that nothing
// changed in the first pass carries over.
TEST(Level1SceneOverrides, OnlyWorldOneChangesTheTargets) {
    for (int world : {1, 2}) {
        game::testing::LevelRig rig;
        rig.Write("Levels/LevelDatabase 1", R"({"type": "LevelDatabase", "fields": {"_levelsByModePaths": {}}})");
        rig.Start();
        // The world is chosen before the component's first frame, since Start reads it once and
        // does not look again.
        rig.levels->SetCurrentWorldByGameMode(GameModeType::ClassicObby, world);
        engine::GameObject* sign = engine::GameObject::Create("Sign");
        // The sign starts inactive, so finding it active later proves that an override switched it
        // on.
        sign->SetActive(false);
        engine::GameObject* arrow = engine::GameObject::Create("Arrow");
        // The second entry carries an active state of false with its switch off, which must be
        // ignored. The third has no target and must be skipped without an error.
        TestComponents::Add<Level1SceneOverrides>(*engine::GameObject::Create("Overrides"), R"({"_overrides": [
              {"_targetObject": 1, "_overrideActive": true, "_activeState": true,
               "_overridePosition": true, "_position": [1, 2, 3]},
              {"_targetObject": 2, "_overrideRotation": true, "_rotation": [0, 90, 0],
               "_overrideActive": false, "_activeState": false},
              {"_targetObject": null, "_overrideActive": true}]})",
                                                  {{1, sign}, {2, arrow}});
        // Start runs in this first frame; until then the targets are as they were created.
        rig.world.Step();
        EXPECT_EQ(sign->IsActiveSelf(), world == 1) << world;
        EXPECT_TRUE(engine::mathtest::Near(sign->GetTransform()->GetPosition(),
                                           world == 1 ? engine::Vector3(1, 2, 3) : engine::Vector3::zero(), 1e-4f));
        EXPECT_TRUE(arrow->IsActiveSelf()) << "its active state is not overridden";
        // In world 2 the arrow keeps its unturned rotation, which is 90° away from the override's.
        EXPECT_NEAR(
            engine::Quaternion::Angle(arrow->GetTransform()->GetRotation(), engine::Quaternion::Euler(0, 90, 0)),
            world == 1 ? 0 : 90, 0.1f);
        EXPECT_TRUE(rig.world.Errors().empty()) << world;
    }
}
