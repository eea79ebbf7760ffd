// A classic world's saved progress: what a saved record restores on the first frame, when nothing is restored
// or saved, and what is stored at a new checkpoint and when the lives run out.
#include "modes/bootstrap/WorldsDataInteractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/CheckpointRig.h"
#include "modes/testing/LevelRig.h"

using namespace game;

namespace {

// The smallest level that loads here, holding just a LevelContext. Flags, player and race objects
// are made in code by Build.
const char* kLevel = R"({"objects": [{"name": "Level", "components": [{"type": "LevelContext"}]}]})";

// A level of `count` checkpoints, the player with its interactor and lives, the run's timer, deaths and validity,
// and the interactor under test; `dataCount` is what the checkpoint counts say of level 1.
class WorldRun {
public:
    /// Saves `record` for world 1 (when given), sets the remote values, builds the scene and runs its first frame.
    void Build(int count, int dataCount, const WorldData* record = nullptr, bool loaded = true, bool save = true,
               GameModeType mode = GameModeType::ClassicObby) {
        // `dataCount` goes into the level's data, apart from the `count` of flags built below, so
        // a case can have a record at the scene's last flag while the counts still say more are to
        // come.
        rig.WriteLevel("Levels/L", kLevel, dataCount);
        rig.Start(mode);
        // The record, the game mode and the remote values have to be in place before the frame at
        // the end of Build, because the restore happens in that frame.
        if (record)
            rig.worlds->SetCurrentCheckpoint(1, record->currentCheckpoint, record->timeInMilliseconds,
                                             record->deathCount, record->resultIsInvalid, record->health);
        rig.remote.loaded = loaded;
        rig.remote.bools["save_level_progress"] = save;
        manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        std::vector<engine::Ref<Checkpoint>> made;
        // Flag i stands at z = 10 * i, so checkpoint 12 is at z = 120 and a test can work out the
        // rider's expected place from the number alone.
        for (int i = 1; i <= count; ++i)
            made.emplace_back(game::testing::CheckpointRig::MakeCheckpoint(engine::Vector3(0, 0, 10.0f * i)));
        manager->SetupCheckpoints(made);
        // The player starts at z = -5, short of the first flag, so a rider who was not moved
        // cannot pass for one restored to a checkpoint.
        engine::Rigidbody* body = engine::testing::MakeBody("Player", engine::Vector3(0, 1, -5));
        player = body->GetGameObject();
        // The numbers in the JSON are keys into the list beside it, which supplies the live
        // objects for those reference fields.
        interactor = TestComponents::Add<CheckpointInteractor>(
            *player, R"({"_rigidbody": 1, "_checkpointsManager": 2})", {{1, body}, {2, manager}});
        // Three lives at most: the value expected wherever the record's lives are absent or not
        // used.
        health = TestComponents::Add<Health>(*player, R"({"_maxHealth": 3})");
        engine::GameObject* race = engine::GameObject::Create("Race");
        stopwatch = race->AddComponent<StopWatch>();
        deaths = race->AddComponent<DeathCounter>();
        validity = race->AddComponent<ResultValidity>();
        // `_coinManager` is not among the fields, so the interactor runs here with that reference
        // unset. Everything it does refer to has to exist by this point.
        TestComponents::Add<WorldsDataInteractor>(
            *engine::GameObject::Create("Worlds Data"),
            R"({"_checkpointInteractor": 1, "_stopwatch": 2, "_checkpointsManager": 3, "_deathCounter": 4,
                "_resultValidity": 5, "_health": 6, "_checkpointData": {"resource": "CheckpointData"}})",
            {{1, interactor}, {2, stopwatch}, {3, manager}, {4, deaths}, {5, validity}, {6, health}});
        // The interactor's Start runs in this step, so a test can check the restored state as soon
        // as Build returns.
        rig.world.Step();
    }
    // Reads the stored text itself and not single fields, so a write shows up whichever field it
    // carries.
    std::string Saved() { return ServiceLocator::GetService<SaveLoadService>().GetString("worlds-data"); }
    // Lists the reached flags in ascending order. Counting runs from 1 to Count because
    // GetChecpoint gives null outside that range and the result is used unchecked.
    std::vector<int> Reached() const {
        std::vector<int> numbers;
        for (int n = 1; n <= manager->Count(); ++n)
            if (manager->GetChecpoint(n)->IsReached()) numbers.push_back(n);
        return numbers;
    }
    // Calls the trigger handler directly, with no movement or physics step, so whatever the flag's
    // listeners store is there on return. `number` must be between 1 and Count. The collider has
    // to be the player's, since the handler looks for a CheckpointInteractor on the collider's own
    // object.
    void Reach(int number) { manager->GetChecpoint(number)->OnTriggerEnter(*player->GetComponent<engine::Collider>()); }

    game::testing::LevelRig rig;
    // Null until Build fills them, so the helpers above work only after it.
    CheckpointsManager* manager = nullptr;
    engine::GameObject* player = nullptr;
    CheckpointInteractor* interactor = nullptr;
    Health* health = nullptr;
    StopWatch* stopwatch = nullptr;
    DeathCounter* deaths = nullptr;
    ResultValidity* validity = nullptr;
};

}  // namespace

// Runs one record per case through the first frame and compares every restored part: checkpoint,
// flags, position, lives, deaths, clock and validity.
TEST(WorldsDataInteractor, ASavedRecordRestoresAsFarAsItAllows) {
    struct Case {
        const char* name;
        int checkpoints, dataCount;  // the level's, and what the checkpoint counts say
        WorldData saved;
        bool loaded, saveProgress;
        // expected
        int current, lives, deaths;
        int milliseconds;
        bool running, invalid;
    };
    // A record reads checkpoint, milliseconds, deaths, invalid, lives. Missing lives give the full
    // 3, while 0 lives discard the whole record. Checkpoint 12 in a level of 12 is restored with
    // the clock stopped, but checkpoint 30 where the counts also say 30 is a finished world and
    // starts from zero. The last row has the switch off as well, yet restores, because the remote
    // values never loaded.
    const Case cases[] = {
        {"checkpoint 12 of 30", 30, 30, {12, 95000, 5, true, 2}, true, true, 12, 2, 5, 95000, true, true},
        {"no lives in the record", 30, 30, {12, 95000, 5, false, {}}, true, true, 12, 3, 5, 95000, true, false},
        {"0 lives: the world starts over", 30, 30, {12, 95000, 5, true, 0}, true, true, 0, 3, 0, 0, false, false},
        {"the last checkpoint", 12, 30, {12, 95000, 5, false, 2}, true, true, 12, 2, 5, 95000, false, false},
        {"the world done: zeroed", 30, 30, {30, 95000, 5, true, 2}, true, true, 0, 3, 0, 0, false, false},
        {"progress switched off", 30, 30, {12, 95000, 5, true, 2}, true, false, 0, 3, 0, 0, false, false},
        {"remote values not loaded", 30, 30, {12, 95000, 5, true, 2}, false, false, 12, 2, 5, 95000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldRun run;
        run.Build(c.checkpoints, c.dataCount, &c.saved, c.loaded, c.saveProgress);
        EXPECT_EQ(run.interactor->CurrentCheckpointNumber(), c.current);
        // Restoring checkpoint 12 has to mark flags 1 to 12, not just the twelfth; a fresh start
        // marks none.
        EXPECT_EQ(run.Reached(), game::testing::Upto(c.current));
        // With nothing restored there is no flag to stand at. Otherwise the rider must be within
        // half a unit of it, for example z = 120 for checkpoint 12, as a frame has already run
        // since the move.
        if (c.current > 0) {
            EXPECT_NEAR(run.player->GetComponent<engine::Rigidbody>()->GetPosition().z, 10.0f * c.current, 0.5f);
        }
        EXPECT_EQ(run.health->Current(), c.lives);
        EXPECT_EQ(run.deaths->DeathCount(), c.deaths);
        // The 50 ms of slack covers a restored clock that has already counted during the first
        // frame.
        EXPECT_NEAR(run.stopwatch->TimeInMilliseconds(), c.milliseconds, 50);
        EXPECT_EQ(run.stopwatch->IsCounting(), c.running);
        EXPECT_EQ(run.validity->ResultIsInvalid(), c.invalid);
        EXPECT_TRUE(run.rig.world.Errors().empty());
    }
}

// Checks both occasions for saving in one run, the second overwriting the record of the first.
TEST(WorldsDataInteractor, ANewCheckpointAndTheEndOfLivesStoreTheRun) {
    WorldRun run;
    run.Build(5, 5);
    // The run's state is set before the flag is reached, because the record is written inside that
    // call. No frame passes in between, so the time can be compared exactly.
    run.stopwatch->Setup(4200, false);
    run.deaths->Setup(3);
    run.validity->DontIncludeResult();
    run.health->SetCurrent(2);
    run.Reach(2);
    WorldsDataService& worlds = *run.rig.worlds;
    EXPECT_EQ(worlds.GetCurrentCheckpoint(1), 2);
    EXPECT_EQ(worlds.GetTime(1), 4200);
    EXPECT_EQ(worlds.GetDeathCount(1), 3);
    // True means the result is invalid here, in line with the DontIncludeResult call above.
    EXPECT_TRUE(worlds.GetResultValidity(1));
    EXPECT_EQ(worlds.GetHealth(1), IntNullable(2));

    // One life left, so a single loss brings the count to 0 and triggers the save. The record
    // keeps checkpoint 2 and gets 0 lives, which the restore cases above treat as a world to start
    // over.
    run.health->SetCurrent(1);
    run.health->DecreaseHealth();  // the lives are over
    EXPECT_EQ(worlds.GetCurrentCheckpoint(1), 2) << "the current checkpoint";
    EXPECT_EQ(worlds.GetHealth(1), IntNullable(0));
}

TEST(WorldsDataInteractor, NothingIsWrittenWithProgressSwitchedOffOrOutsideTheClassicObby) {
    struct Case {
        const char* name;
        GameModeType mode;
        bool saveProgress;
    };
    // Each case has one condition against saving and the other in favour, so either must be enough
    // on its own to stop the write.
    for (const Case& c :
         {Case{"progress off", GameModeType::ClassicObby, false}, Case{"another mode", GameModeType::Playroom, true}}) {
        SCOPED_TRACE(c.name);
        WorldRun run;
        run.Build(5, 5, nullptr, true, c.saveProgress, c.mode);
        run.Reach(1);
        // Three losses use up the full 3 lives, so the end-of-lives save is tried as well as the
        // checkpoint one.
        for (int i = 0; i < 3; ++i)
            run.health->DecreaseHealth();
        EXPECT_EQ(run.Saved(), "");
    }
}
