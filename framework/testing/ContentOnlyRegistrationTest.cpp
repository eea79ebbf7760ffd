// A component that only a scene file names is known to content through the registration next to it, with no list
// to add it to: the game library is linked whole.
#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"

namespace game {
namespace {

TEST(ContentOnlyRegistration, ASceneFileBuildsAComponentNoCodeRefersTo) {
    engine::testing::TestWorld world;
    engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/framework/testing/fixtures");
    engine::SceneFiles::Install();
    ASSERT_NE(engine::ComponentRegistry::Find("ContentOnlyProbeTest"), nullptr);
    ASSERT_NE(engine::SceneManager::LoadSceneImmediate("ContentOnly"), nullptr);
    world.Step();
    EXPECT_TRUE(world.LogContains("ContentOnlyProbeTest awake: from the scene file"));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

}  // namespace
}  // namespace game
