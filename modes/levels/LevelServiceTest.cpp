// The level catalogue: which database is used, the current world per mode, finished classic worlds moving on and
// the errors on the way to a level's template.
#include "modes/levels/LevelService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "modes/levels/CheckpointData.h"
#include "modes/levels/LevelContext.h"
#include "modes/levels/LevelDatabase.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/levels/WorldsSequenceController.h"
#include "modes/testing/ModeSwitchRig.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Remote values with a chosen database version (absent when unset).
struct VersionRemote : IRemoteConfig {
    bool loaded = false;
    // Holds its value even while `loaded` is false, so a test can show that the service ignores it
    // until the load.
    std::optional<int> version;
    bool IsLoaded() const override { return loaded; }
    void LoadConfig() override {
        // Set before the event, because the service's handler asks IsLoaded() again; if it were
        // still false, the handler would take the default version and subscribe once more.
        loaded = true;
        Loaded.Invoke();
    }
    bool GetBool(const std::string&) override { return false; }
    std::string GetString(const std::string&) override { return {}; }
    // An unset version reads as 0, which the service treats like every version below 2.
    int GetInt(const std::string& key) override { return key == "level_database_version" && version ? *version : 0; }
    float GetFloat(const std::string&) override { return 0; }
};

// Builds the JSON list of level entries for one mode: {"Levels/A", "Levels/B"} gives
// [{"_resourcesPath":"Levels/A"},{"_resourcesPath":"Levels/B"}]. The size test skips the comma
// while `out` holds just the opening bracket.
std::string Paths(const std::vector<std::string>& paths) {
    std::string out = "[";
    for (const std::string& p : paths)
        out += (out.size() > 1 ? "," : "") + std::string(R"({"_resourcesPath":")") + p + "\"}";
    return out + "]";
}

// A level template: a root with its LevelContext, one checkpoint and a spawn point.
const char* kLevelTemplate = R"({"objects": [
  {"name": "Level", "components": [{"type": "LevelContext", "fields": {
     "_checkpoints": [2], "_waypoints": [4, 5], "_firstWaypoints": [4], "_playerSpawnPoint": 3}}],
   "children": [
     {"name": "Checkpoint 1", "components": [{"type": "Checkpoint", "id": 2}]},
     {"id": 3, "name": "Spawn"},
     {"name": "Way", "components": [{"type": "Waypoint", "id": 4}, {"type": "Waypoint", "id": 5}]}]}
]})";

class LevelServiceTest : public ::testing::Test {
protected:
    // `root` is built from `rig`, so `rig` must stay declared before it. The content root is set
    // before a test writes its files, which Write puts below "resources".
    LevelServiceTest() : root(rig.world.DataDir() / "level-content") {
        fs::create_directories(root / "resources");
        engine::ContentSystem::Get().SetRoot(root);
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<WorldsDataService>(std::make_unique<WorldsDataService>());
        // The locator owns the service; `worlds` merely points to it, so that tests can set and
        // read progress directly.
        worlds = &ServiceLocator::GetService<WorldsDataService>();
        worlds->Initialize();
    }

    void Write(const std::string& path, const std::string& text) {
        // Takes the path as the game would load it, without folder prefix or extension: "Levels/A"
        // becomes resources/Levels/A.json.
        const fs::path file = root / "resources" / (path + ".json");
        fs::create_directories(file.parent_path());
        engine::testing::WriteFile(file, text);
    }
    // `modes` is the inside of the JSON object, one or more "Mode": [...] pairs, so a test can
    // leave a mode out altogether or give it an empty list.
    void WriteDatabase(int version, const std::string& modes) {
        Write("Levels/LevelDatabase " + std::to_string(version),
              R"({"type": "LevelDatabase", "fields": {"_levelsByModePaths": {)" + modes + "}}}");
    }
    // An empty text writes an asset with no entries. Each level then counts 30 checkpoints, and
    // the error about missing checkpoint data stays out of the log.
    void WriteCheckpoints(const std::string& levels) {
        Write("CheckpointData", R"({"type": "CheckpointData", "fields": {"levels": [)" + levels + "]}}");
    }
    // A level service over `config`, initialised, with a worlds sequence of its own in the locator.
    std::unique_ptr<LevelService> Make(IRemoteConfig& config) {
        auto service = std::make_unique<LevelService>(ServiceLocator::GetService<SaveLoadService>(), config,
                                                      *rig.manager, *worlds);
        // A sequence left by an earlier call refers to that call's service, which may be gone by
        // now, so it is replaced and not reused.
        if (ServiceLocator::HasService<WorldsSequenceController>())
            ServiceLocator::Current()->Unregister<WorldsSequenceController>();
        ServiceLocator::Current()->Register<WorldsSequenceController>(
            std::make_unique<WorldsSequenceController>(*service));
        // Must follow the registration above, since Initialize looks the sequence up in the
        // locator.
        service->Initialize();
        return service;
    }
    // The shared service: the locator's worlds sequence asks it for level counts.
    LevelService& Start() {
        // Uses the fixture's `remote`, so a test sets its version before calling this and can fire
        // its Loaded event afterwards. It registers without removing an older service, and each
        // test calls it once.
        ServiceLocator::Current()->Register<LevelService>(std::make_unique<LevelService>(
            ServiceLocator::GetService<SaveLoadService>(), remote, *rig.manager, *worlds));
        LevelService& service = ServiceLocator::GetService<LevelService>();
        ServiceLocator::Current()->Register<WorldsSequenceController>(
            std::make_unique<WorldsSequenceController>(service));
        ServiceLocator::GetService<WorldsSequenceController>().Initialize();
        service.Initialize();
        return service;
    }
    // Tests compare this pointer with the service's result, which relies on repeated loads of one
    // path giving the same object.
    static LevelContext* Template(const std::string& path) { return engine::Resources::Load<LevelContext>(path); }

    game::testing::ModeSwitchRig rig;
    fs::path root;
    VersionRemote remote;
    WorldsDataService* worlds = nullptr;
};

}  // namespace

// The two databases differ in length, so the level count alone tells which was chosen.
TEST_F(LevelServiceTest, TheRemoteVersionChoosesTheDatabaseAndAMissingOneFallsBackToTheDefault) {
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/A"}));
    WriteDatabase(2, R"("ClassicObby": )" + Paths({"Levels/A", "Levels/B"}));
    struct Case {
        const char* name;
        bool loaded;
        std::optional<int> version;
        int levels;  // 1 for version 1, 2 for version 2
        bool warned;
    };
    // A version that is not loaded is ignored even though it is 2. Versions 0 and 1 and an absent
    // one take the default silently; version 3 has no asset, so it warns and falls back to the
    // default's single level.
    const Case cases[] = {
        {"not loaded", false, 2, 1, false},
        {"0", true, 0, 1, false},
        {"1", true, 1, 1, false},
        {"absent", true, std::nullopt, 1, false},
        {"2 with its asset", true, 2, 2, false},
        {"3 without", true, 3, 1, true},
    };
    for (const Case& c : cases) {
        rig.world.ClearLog();
        // A new config for each case, so no subscription of an earlier service remains on it.
        VersionRemote config;
        config.loaded = c.loaded;
        config.version = c.version;
        auto service = Make(config);
        EXPECT_EQ(service->GetLevelCount(GameModeType::ClassicObby), c.levels) << c.name;
        EXPECT_EQ(rig.world.LogCount("LevelDatabase not found at path: Levels/LevelDatabase 3. Loading default "
                                     "version."),
                  c.warned ? 1 : 0)
            << c.name;
        // The default database exists in each case, so even the fallback from version 3 must end
        // without this error.
        EXPECT_EQ(rig.world.LogCount("Default LevelDatabase not found"), 0) << c.name;
    }
}

// Before the remote load, version 1 is tried at once and there is no warning. After it, version 3
// is tried first, which warns, and then version 1; both ways end in the same error.
TEST_F(LevelServiceTest, WithoutAnyDatabaseTheLastPathTriedIsReportedAndNoLevelResolves) {
    WriteCheckpoints("");
    for (bool loaded : {false, true}) {
        rig.world.ClearLog();
        VersionRemote config;
        config.loaded = loaded;
        config.version = 3;
        auto service = Make(config);
        EXPECT_EQ(rig.world.LogCount("LevelDatabase not found at path: Levels/LevelDatabase 3. Loading default "
                                     "version."),
                  loaded ? 1 : 0);
        EXPECT_EQ(rig.world.LogCount("Default LevelDatabase not found at path: Levels/LevelDatabase 1"), 1);
        EXPECT_EQ(service->GetLevelCount(GameModeType::ClassicObby), 0);
        // With no levels at all the sequence still answers level 1, as the message below shows.
        // The null database then yields an empty path, which stops the lookup before a template is
        // loaded.
        EXPECT_EQ(service->GetCurrentLevelContext(GameModeType::ClassicObby), nullptr);
        EXPECT_EQ(rig.world.LogCount("LevelService: unable to resolve level path for mode ClassicObby, worldIndex 1."),
                  1);
    }
}

TEST_F(LevelServiceTest, ALateRemoteLoadChoosesAgainOnceAndUnsubscribes) {
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/A"}));
    WriteDatabase(2, R"("ClassicObby": )" + Paths({"Levels/A", "Levels/B"}));
    // Set while the config is not loaded, so Start still takes version 1 and its single level.
    remote.version = 2;
    LevelService& service = Start();
    EXPECT_EQ(service.GetLevelCount(GameModeType::ClassicObby), 1);

    // Fires Loaded, whose handler unsubscribes and reads version 2.
    remote.LoadConfig();
    EXPECT_EQ(service.GetLevelCount(GameModeType::ClassicObby), 2);
    // Later changes of the remote value have no effect in this run.
    remote.version = 1;
    // Had the handler stayed subscribed, this would load version 1 again and the count would drop
    // to 1.
    remote.Loaded.Invoke();
    EXPECT_EQ(service.GetLevelCount(GameModeType::ClassicObby), 2);
    // Both databases exist, so neither choice may leave a warning or an error that mentions them.
    EXPECT_EQ(rig.world.LogCount("LevelDatabase"), 0);
}

TEST_F(LevelServiceTest, EachModeKeepsItsOwnWorldAndItsLevelComesFromTheSequence) {
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/A", "Levels/B", "Levels/C"}) + R"(, "Capybara": )" +
                         Paths({"Levels/B"}));
    // All templates have the same content, so a level can be told by its object alone and not by
    // what it holds.
    for (const char* name : {"Levels/A", "Levels/B", "Levels/C"})
        Write(name, kLevelTemplate);
    WriteCheckpoints("");
    LevelService& service = Start();

    // Nothing is saved yet: modes with a storage key start at world 1, while RedLight has no key
    // and gives 0.
    EXPECT_EQ(service.GetCurrentWorldByGameMode(GameModeType::ClassicObby), 1);
    EXPECT_EQ(service.GetCurrentWorldByGameMode(GameModeType::Capybara), 1);
    EXPECT_EQ(service.GetCurrentWorldByGameMode(GameModeType::RedLight), 0);
    EXPECT_EQ(service.GetCurrentWorld(), 0);  // in the menu
    service.SetCurrentWorldByGameMode(GameModeType::ClassicObby, 5);
    service.SetCurrentWorldByGameMode(GameModeType::Capybara, 2);
    // Dropped without a key, so the read below still gives 0 and not 9.
    service.SetCurrentWorldByGameMode(GameModeType::RedLight, 9);
    // Read past the service with a default of 0, so a missing key can't pass for a saved world.
    // This also pins the key names.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current-world", 0), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("capybara_current-world", 0), 2);
    EXPECT_EQ(service.GetCurrentWorldByGameMode(GameModeType::RedLight), 0);
    EXPECT_EQ(service.GetLevelCount(GameModeType::Capybara), 1);

    // World 5 of three levels plays level 3; Capybara world 2 of one level replays level 1.
    EXPECT_EQ(service.GetCurrentLevelContext(GameModeType::ClassicObby), Template("Levels/C"));
    // World 2 has no level of its own here, yet the saved world stays 2; the sequence changes just
    // the level number.
    EXPECT_EQ(service.GetCurrentLevelContext(GameModeType::Capybara), Template("Levels/B"));
    EXPECT_TRUE(rig.world.Errors().empty()) << rig.world.Errors().front();

    // World 6 is past the three levels, and advancing still saves it and stores a fresh record.
    service.AdvanceToNextLevel(GameModeType::ClassicObby, 5);
    EXPECT_EQ(service.GetCurrentWorldByGameMode(GameModeType::ClassicObby), 6);
    EXPECT_FALSE(worlds->GetHealth(6).HasValue);
    EXPECT_EQ(worlds->GetCurrentCheckpoint(6), 0);
    // The whole saved text is compared, so a write to the record of a world other than 9 would
    // show as well.
    const std::string saved = engine::PlayerPrefs::GetString(WorldsDataService::SAVE_KEY);
    service.ResetWorldProgress(GameModeType::Capybara, 9);
    EXPECT_EQ(engine::PlayerPrefs::GetString(WorldsDataService::SAVE_KEY), saved);
}

TEST_F(LevelServiceTest, TheTemplatesContextGivesItsCheckpointsWaypointsAndSpawnPoint) {
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/A"}));
    Write("Levels/A", kLevelTemplate);
    WriteCheckpoints("");
    LevelContext* context = Start().GetCurrentLevelContext(GameModeType::ClassicObby);
    ASSERT_NE(context, nullptr);
    // The root object's transform, which must be the parent of the spawn point in this same
    // template.
    engine::Transform* level = context->GetGameObject()->GetTransform();
    ASSERT_EQ(context->Checkpoints().size(), 1u);
    EXPECT_EQ(context->Checkpoints()[0]->GetGameObject()->GetName(), "Checkpoint 1");
    ASSERT_EQ(context->Waypoints().size(), 2u);
    // Ids 4 and 5 are two components on the one object "Way", so each reference must find its own
    // component and not just the first of that type.
    EXPECT_NE(context->Waypoints()[0].Get(), context->Waypoints()[1].Get());
    ASSERT_EQ(context->FirstWaypoints().size(), 1u);
    // Id 4 stands in both lists and must resolve to one shared component, not to a copy for each
    // list.
    EXPECT_EQ(context->FirstWaypoints()[0].Get(), context->Waypoints()[0].Get());
    // Id 3 belongs to the object "Spawn" and not to a component, and the reference still gives
    // that object's Transform.
    ASSERT_TRUE(context->PlayerSpawnPoint());
    EXPECT_EQ(context->PlayerSpawnPoint()->GetParent(), level);
    EXPECT_EQ(context->PlayerSpawnPoint()->GetGameObject()->GetName(), "Spawn");
}

// World 1 moves on when its count is above 0 and its saved checkpoint reaches it. A saved 3 of 3
// or 4 of 3 loads level 2, while 2 of 3 stays on level 1.
TEST_F(LevelServiceTest, AFinishedClassicWorldMovesOnWhenItsLevelIsNextAsked) {
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/A", "Levels/B"}) + R"(, "Capybara": )" +
                         Paths({"Levels/A", "Levels/B"}));
    Write("Levels/A", kLevelTemplate);
    Write("Levels/B", kLevelTemplate);
    WriteCheckpoints(R"({"worldIndex": 1, "checkpointCount": 3})");
    LevelService& service = Start();
    // The same object the service holds, so changing its list between cases changes the counts the
    // service sees without writing files again.
    CheckpointData* data = engine::Resources::Load<CheckpointData>("CheckpointData");
    ASSERT_NE(data, nullptr);

    struct Case {
        const char* name;
        GameModeType mode;
        int count;  // level 1's count; -1 leaves it unlisted
        int saved;  // checkpoint saved for world 1
        bool movesOn;
    };
    // The count of 0 is tried with 0 and with 5 saved checkpoints, as it must not finish a world
    // either way. Levels not listed turn at the default of 30. Capybara has reached its count too
    // but stays, because the check is for ClassicObby alone.
    const Case cases[] = {
        {"reached the count", GameModeType::ClassicObby, 3, 3, true},
        {"past the count", GameModeType::ClassicObby, 3, 4, true},
        {"one short", GameModeType::ClassicObby, 3, 2, false},
        {"a count of 0", GameModeType::ClassicObby, 0, 0, false},
        {"a count of 0, checkpoints saved", GameModeType::ClassicObby, 0, 5, false},
        {"unlisted, 29", GameModeType::ClassicObby, -1, 29, false},
        {"unlisted, 30", GameModeType::ClassicObby, -1, 30, true},
        {"capybara", GameModeType::Capybara, 3, 3, false},
    };
    for (const Case& c : cases) {
        data->levels.clear();
        if (c.count >= 0) data->levels.push_back({1, c.count});
        // Needed in each case, since the one before may have left the mode at world 2.
        service.SetCurrentWorldByGameMode(c.mode, 1);
        worlds->SetCurrentCheckpoint(1, c.saved, 0, 0, false, IntNullable());
        // Every value differs from a fresh record, so the checks below can tell for each field
        // whether the reset ran.
        worlds->SetCurrentCheckpoint(2, 2, 5000, 4, true, IntNullable(1));  // stale progress of world 2

        LevelContext* context = service.GetCurrentLevelContext(c.mode);
        EXPECT_EQ(context, Template(c.movesOn ? "Levels/B" : "Levels/A")) << c.name;
        EXPECT_EQ(service.GetCurrentWorldByGameMode(c.mode), c.movesOn ? 2 : 1) << c.name;
        // Moving on must clear world 2 to 0; staying must leave its 2 untouched, so a reset
        // without a move fails here too.
        EXPECT_EQ(worlds->GetCurrentCheckpoint(2), c.movesOn ? 0 : 2) << c.name;
        EXPECT_EQ(worlds->GetTime(2), c.movesOn ? 0 : 5000) << c.name;
        EXPECT_EQ(worlds->GetDeathCount(2), c.movesOn ? 0 : 4) << c.name;
        // The stale record is valid and a fresh one is not, so the expected value is the opposite
        // of `movesOn`. The lives below follow the same pattern: present when stale, absent when
        // fresh.
        EXPECT_EQ(worlds->GetResultValidity(2), !c.movesOn) << c.name;
        EXPECT_EQ(worlds->GetHealth(2).HasValue, !c.movesOn) << c.name;
    }
}

// No checkpoint asset is written, so the service holds a null pointer and falls back to 30 for
// each level.
TEST_F(LevelServiceTest, WithoutCheckpointDataEveryLevelCountsThirtyAndItIsLoggedOnce) {
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/A", "Levels/B"}));
    Write("Levels/A", kLevelTemplate);
    Write("Levels/B", kLevelTemplate);
    LevelService& service = Start();
    worlds->SetCurrentCheckpoint(1, 29, 0, 0, false, IntNullable());
    // 29 is one short, so the world stays 1 and the next call starts from the same place.
    EXPECT_EQ(service.GetCurrentLevelContext(GameModeType::ClassicObby), Template("Levels/A"));
    worlds->SetCurrentCheckpoint(1, 30, 0, 0, false, IntNullable());
    EXPECT_EQ(service.GetCurrentLevelContext(GameModeType::ClassicObby), Template("Levels/B"));
    // Both calls above asked for a count, but the flag in the service lets just the first one log.
    EXPECT_EQ(rig.world.LogCount("LevelService: CheckpointData not found at Resources/CheckpointData"), 1);
}

TEST_F(LevelServiceTest, EveryBrokenStepToATemplateIsLoggedWithTheModeAndLevel) {
    // Each entry breaks at a different step: a path without a file, a blank path and a file that
    // holds no object for ClassicObby, an object without a LevelContext for Capybara, and an empty
    // list for RedLight.
    WriteDatabase(1, R"("ClassicObby": )" + Paths({"Levels/Missing", "  ", "Levels/Config"}) + R"(, "Capybara": )" +
                         Paths({"Levels/Bare"}) + R"(, "RedLight": [])");
    Write("Levels/Bare", R"({"objects": [{"name": "Bare"}]})");
    Write("Levels/Config", R"({"type": "CheckpointData", "fields": {"levels": []}})");
    WriteCheckpoints("");
    LevelService& service = Start();
    struct Case {
        GameModeType mode;
        int world;
        std::vector<std::string> logged;
    };
    // RedLight and Avalanche have no storage key, so their `world` is not saved and reads as 0,
    // which the sequence maps to level 1. An empty list and a mode missing from the database give
    // the same message.
    const Case cases[] = {
        {GameModeType::ClassicObby,
         1,
         {"LevelService: Level prefab not found at Resources/Levels/Missing. Mode: ClassicObby, worldIndex: 1."}},
        {GameModeType::ClassicObby,
         2,
         {"LevelDatabase: Empty Resources path for mode ClassicObby, worldIndex 2.",
          "LevelService: unable to resolve level path for mode ClassicObby, worldIndex 2."}},
        {GameModeType::ClassicObby,
         3,
         {"LevelService: Level prefab not found at Resources/Levels/Config. Mode: ClassicObby, worldIndex: 3."}},
        {GameModeType::Capybara,
         1,
         {"LevelService: Level prefab at Resources/Levels/Bare has no LevelContext component. Mode: Capybara, "
          "worldIndex: 1."}},
        {GameModeType::RedLight,
         1,
         {"LevelDatabase: No levels found for mode RedLight.",
          "LevelService: unable to resolve level path for mode RedLight, worldIndex 1."}},
        {GameModeType::Avalanche,
         1,
         {"LevelDatabase: No levels found for mode Avalanche.",
          "LevelService: unable to resolve level path for mode Avalanche, worldIndex 1."}},
    };
    for (const Case& c : cases) {
        rig.world.ClearLog();
        service.SetCurrentWorldByGameMode(c.mode, c.world);
        EXPECT_EQ(service.GetCurrentLevelContext(c.mode), nullptr) << c.logged[0];
        // The number of errors is compared too, so an extra report from a later step fails the
        // case; the lookup must stop at the first broken one.
        EXPECT_EQ(rig.world.Errors().size(), c.logged.size()) << c.logged[0];
        for (const std::string& text : c.logged)
            EXPECT_EQ(rig.world.LogCount(text), 1) << text;
    }

    // Asked directly, because the sequence keeps level numbers in range: world 5 of three levels
    // becomes 3.
    auto* database = engine::Resources::Load<LevelDatabase>("Levels/LevelDatabase 1");
    ASSERT_NE(database, nullptr);
    // The nearest numbers outside 1 to 3 on either side; 0 would otherwise index element -1 and 4
    // the element past the end.
    for (int index : {0, 4}) {
        rig.world.ClearLog();
        EXPECT_EQ(database->GetLevelPath(GameModeType::ClassicObby, index), "");
        EXPECT_EQ(rig.world.LogCount("LevelDatabase: Invalid worldIndex " + std::to_string(index) +
                                     " for mode ClassicObby. Valid range: 1 to 3"),
                  1);
    }
}
