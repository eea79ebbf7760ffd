// The classic obby's shipped levels fit the scene that builds them: each level of the database is a template with
// a LevelContext, its spawn above the classic world's fall height and on its track, as many checkpoints as the
// checkpoint counts give, and the bots' checkpoint waypoints in run order at their checkpoints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/CheckpointData.h"
#include "modes/levels/LevelContext.h"
#include "modes/levels/LevelDatabase.h"
#include "startup/StartupScenes.h"

namespace {

// The player's fall height in the classic obby world.
float FallHeight() {
    std::ifstream in(FW_CONTENT_DIR "/scenes/Classic Obby World.json");
    const auto scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "DangerZoneDetector") return component["fields"]["_deadCoordinateY"].get<float>();
    ADD_FAILURE() << "no DangerZoneDetector in the scene";
    return 0;
}

}  // namespace

TEST(ClassicLevelsContentTest, EveryDatabaseLevelFitsTheSceneAndItsCheckpointCount) {
    engine::testing::TestWorld world;
    game::StartupScenes::Register();
    game::ServiceLocator::Initialize();
    engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(FW_CONTENT_DIR "/physics.json"));
    engine::ContentSystem::Get().SetRoot(FW_CONTENT_DIR);
    engine::SceneFiles::Install();

    const auto* database = engine::Resources::Load<game::LevelDatabase>("Levels/LevelDatabase 1");
    const auto* counts = engine::Resources::Load<game::CheckpointData>("CheckpointData");
    ASSERT_NE(database, nullptr);
    ASSERT_NE(counts, nullptr);
    const int levels = database->GetLevelCount(game::GameModeType::ClassicObby);
    EXPECT_GE(levels, 3) << "past the last level the worlds replay levels 2 on";
    const float fallHeight = FallHeight();

    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string path = database->GetLevelPath(game::GameModeType::ClassicObby, level);
        const auto* context = engine::Resources::Load<game::LevelContext>(path);
        ASSERT_NE(context, nullptr) << path;
        // An instance, so the physics sees its boxes where a level scene puts them.
        auto* instance = engine::GameObject::Instantiate(*context);
        engine::Physics::SyncTransforms();

        const engine::Transform* spawn = instance->PlayerSpawnPoint().Get();
        ASSERT_NE(spawn, nullptr);
        EXPECT_GT(spawn->GetPosition().y, fallHeight);
        engine::RaycastHit ground;
        EXPECT_TRUE(engine::Physics::Raycast(spawn->GetPosition(), engine::Vector3::down(), ground, 3.0f))
            << "the spawn stands on the track";

        const auto& checkpoints = instance->Checkpoints();
        EXPECT_EQ(int(checkpoints.size()), counts->GetCheckpointCount(level));
        std::vector<const game::Waypoint*> atCheckpoints;
        for (const engine::Ref<game::Waypoint>& waypoint : instance->Waypoints())
            if (waypoint && waypoint->isCheckpoint) atCheckpoints.push_back(waypoint.Get());
        ASSERT_EQ(atCheckpoints.size(), checkpoints.size());
        for (size_t k = 0; k < checkpoints.size(); ++k)
            EXPECT_LT(engine::Vector3::Distance(atCheckpoints[k]->GetTransform()->GetPosition(),
                                                checkpoints[k]->GetTransform()->GetPosition()),
                      1.0f)
                << "checkpoint waypoint " << k + 1;
        EXPECT_EQ(instance->FirstWaypoints().size(), 2u);
        engine::Object::DestroyImmediate(instance->GetGameObject());
    }
}
