/*
 * Checks the scene source and the build list against the fixture scenes, through the scene manager
 * as a game would use them. The fixture class registers a scene in code, sets the content root and
 * calls Install, in that order, before each of its tests. Messages logged by the fixture
 * components show which objects woke, started or were destroyed.
 */
#include "engine/scene/SceneFiles.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class SceneFilesTest : public ::testing::Test {
protected:
    // "Code" is registered before Install so that it is already on the manager's list when the
    // file's names are merged in. The root comes before Install too, because Install reads
    // build.json from it.
    SceneFilesTest() {
        SceneManager::RegisterScene("Code", [](Scene&) { return true; });
        ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures");
        SceneFiles::Install();
    }
    testing::TestWorld world;
};

TEST_F(SceneFilesTest, TheBuildListGivesTheSceneCountAndOrder) {
    // "Code" was registered first but comes last, since listed scenes go in front of those known
    // only from code.
    EXPECT_EQ(SceneManager::GetBuildList(), (std::vector<std::string>{"Order", "Second", "Wiring", "Code"}));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_TRUE(SceneManager::SceneExists("Broken"));  // on disk, though not listed
    EXPECT_FALSE(SceneManager::SceneExists("NoSuchScene"));
    Scene* scene = SceneManager::LoadSceneImmediate("Second");
    ASSERT_NE(scene, nullptr);
    // The index is the position in the list, counted from 0 after "Order".
    EXPECT_EQ(scene->GetBuildIndex(), 1);
}

// The loading screen relies on this: the new scene stays unbuilt at 0.9 until activation is allowed, then
// activates at the end of a frame, raises sceneLoaded before the operation completes, and starts a frame later.
TEST_F(SceneFilesTest, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    // "Order" gives the test an old scene whose "OnDestroy first" message tells when it is torn
    // down.
    SceneManager::LoadSceneImmediate("Order");
    std::vector<std::string> events;
    SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.GetName()); });
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    op->completed.Add([&](AsyncOperation&) { events.push_back("completed"); });
    // Must be set before the first step, or the load could go on to activation.
    op->SetAllowSceneActivation(false);
    EXPECT_TRUE(SceneManager::IsLoading());
    world.Step(5);
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Neither message may appear yet: the new scene has no awake objects and the old one is still
    // alive.
    EXPECT_FALSE(world.LogContains("Awake next"));
    EXPECT_FALSE(world.LogContains("OnDestroy first"));

    op->SetAllowSceneActivation(true);
    world.Step(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Second", "completed"}));
    EXPECT_TRUE(world.LogContains("OnDestroy first"));
    EXPECT_TRUE(world.LogContains("Awake next"));
    // Awake belongs to the activating frame and Start to the one after, so this check must sit
    // between the two steps.
    EXPECT_FALSE(world.LogContains("Start next"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Second");
    world.Step(1);
    EXPECT_TRUE(world.LogContains("Start next"));
    EXPECT_TRUE(world.Errors().empty());
}

// The four calls cover no request, a listed scene, a scene known only from code, and an unknown
// name that falls back to the first of the list.
TEST_F(SceneFilesTest, TheStartSceneIsTheRequestedOneOrTheFirstOfTheList) {
    EXPECT_EQ(SceneFiles::StartScene(), "Order");
    EXPECT_EQ(SceneFiles::StartScene("Wiring"), "Wiring");
    EXPECT_EQ(SceneFiles::StartScene("Code"), "Code");
    EXPECT_EQ(SceneFiles::StartScene("Nowhere"), "Order");
    EXPECT_TRUE(world.LogContains("There is no scene called 'Nowhere'; opening 'Order' instead."));
}

// A plain TEST, because the fixture class would already have installed a build list from another
// root. The folder used here has no scenes/build.json.
TEST(SceneFilesWithoutContent, AMissingBuildListIsLoggedAndCodeScenesStay) {
    testing::TestWorld world;
    SceneManager::RegisterScene("Code", [](Scene&) { return true; });
    ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures/resources");
    SceneFiles::Install();
    EXPECT_EQ(SceneManager::GetBuildList(), (std::vector<std::string>{"Code"}));
    EXPECT_TRUE(world.LogContains("Content error in 'scenes/build.json': there is no build list"));
}

}  // namespace
}  // namespace engine
