// Every scene, template and asset the game ships loads with no content error, so a later file with a typo, a
// dangling reference or an unknown type fails here instead of in a player's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CatalogRuntime.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"
#include "startup/StartupScenes.h"

namespace {

namespace fs = std::filesystem;

// Files under content/ that their own readers take (settings, server values, physics layers, the catalogue, the
// translation tables, the build list and images' import settings), not the asset loader.
bool ReadElsewhere(const fs::path& relative, const fs::path& root) {
    const std::string text = relative.generic_string();
    if (relative.parent_path().empty()) return true;
    if (text.rfind("texts/", 0) == 0 || text == "scenes/build.json") return true;
    if (relative.extension() == ".json") {
        const fs::path described = root / relative.parent_path() / relative.stem();
        if (described.has_extension() && fs::exists(described)) return true;
    }
    return false;
}

TEST(ShippedContentTest, EveryFileUnderContentLoadsWithNoContentError) {
    engine::testing::TestWorld world;
    const fs::path root = FW_CONTENT_DIR;
    // As the start-up has it before any scene: the game's content types and the physics layers.
    game::StartupScenes::Register();
    // No services: the scenes are loaded, not played (an earlier test's would be gone with its world).
    game::ServiceLocator::Initialize();
    engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(root / "physics.json"));
    engine::ContentSystem::Get().SetRoot(root);
    engine::SceneFiles::Install();

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
    std::sort(files.begin(), files.end());
    int checked = 0;
    for (const fs::path& file : files) {
        if (ReadElsewhere(file, root)) continue;
        SCOPED_TRACE(file.generic_string());
        world.ClearLog();
        if (file.parent_path() == "scenes") {
            // Loaded, not played: the check is of the files, and a level's game code wants the start-up's services.
            EXPECT_NE(engine::SceneManager::LoadSceneImmediate(file.stem().string()), nullptr);
        } else if (file.extension() == ".anim") {
            // Clips are read by the controllers beside them; one no controller plays yet is still checked.
            std::ifstream in(root / file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NO_THROW(engine::AnimationClip::FromJson(engine::Json::parse(text, nullptr, true, true)));
        } else {
            std::string why;
            EXPECT_FALSE(engine::ContentSystem::Get().Assets().LoadFile(file.generic_string(), &why).empty()) << why;
        }
        for (const auto& entry : world.Log())
            EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // Every catalogue address leads to a file that is there.
    const engine::ContentCatalog* catalog = engine::ContentSystem::Get().Catalog().Catalog();
    ASSERT_NE(catalog, nullptr);
    for (const auto& entry : catalog->Entries())
        EXPECT_TRUE(fs::exists(root / entry.file)) << entry.address;
}

}  // namespace
