#pragma once
// Test support for a level scene's frame: the mode switch's rig in the classic obby, over a content folder of the
// test's own (level database, checkpoint counts, level templates), with the world progress, the level catalogue,
// the player service and remote values the test sets registered.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/levels/WorldsSequenceController.h"
#include "modes/table/ClassicObbyMode.h"
#include "modes/testing/ModeSwitchRig.h"
#include "player/registry/PlayerService.h"

namespace game::testing {

class LevelRig : public ModeSwitchRig {
public:
    LevelRig() : root(world.DataDir() / "level-content") {
        std::filesystem::create_directories(root / "resources");
        engine::ContentSystem::Get().SetRoot(root);
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<IRemoteConfig>(remote);
        locator.Register<PlayerService>(players);
        locator.Register<WorldsDataService>(std::make_unique<WorldsDataService>());
        worlds = &ServiceLocator::GetService<WorldsDataService>();
        worlds->Initialize();
        RegisterScene(ClassicObbyMode::SCENE_NAME);
        RegisterScene("Playroom");
    }
    /// The scene's objects go before the services this rig holds.
    ~LevelRig() { world.Shutdown(); }

    /// Writes a resource of the test's content folder.
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        engine::testing::WriteFile(file, text);
    }
    /// A database whose classic obby plays the one template `path`, with its checkpoint count.
    void WriteLevel(const std::string& path, const std::string& templateText, int checkpointCount) {
        Write("Levels/LevelDatabase 1", R"({"type": "LevelDatabase", "fields": {"_levelsByModePaths": {"ClassicObby": [
                 {"_resourcesPath": ")" + path +
                                            R"("}]}}})");
        Write(path, templateText);
        Write("CheckpointData", R"({"type": "CheckpointData", "fields": {"levels": [{"worldIndex": 1,
                 "checkpointCount": )" +
                                    std::to_string(checkpointCount) + "}]}}");
    }
    /// Starts the level catalogue over what was written and enters `mode`.
    void Start(GameModeType mode = GameModeType::ClassicObby) {
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<LevelService>(
            std::make_unique<LevelService>(ServiceLocator::GetService<SaveLoadService>(), remote, *manager, *worlds));
        levels = &ServiceLocator::GetService<LevelService>();
        locator.Register<WorldsSequenceController>(std::make_unique<WorldsSequenceController>(*levels));
        ServiceLocator::GetService<WorldsSequenceController>().Initialize();
        levels->Initialize();
        Enter(mode);
    }

    std::filesystem::path root;
    PlayerService players;
    WorldsDataService* worlds = nullptr;
    LevelService* levels = nullptr;
};

}  // namespace game::testing
