// The classic obby's shipped levels fit the scene that builds them: each level of the database is a template with
// a LevelContext, its spawn above the classic world's fall height and on its track, as many checkpoints as the
// checkpoint counts give, and the bots' checkpoint waypoints in run order at their checkpoints. Their obstacles
// lie on the route between the first checkpoint and the finish, a checkpoint follows every piece that can cost a
// life or knock the bike back, the decor beside the track switches off far from the camera, and the levels are
// what their generator writes, world 1 byte for byte as its input script was recorded on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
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
#include "modes/checkpoints/Checkpoint.h"
#include "modes/levelobjects/DangerZone.h"
#include "modes/levelobjects/DistanceToggle.h"
#include "modes/levelobjects/FallingObstaclesSpawner.h"
#include "modes/levelobjects/Hammer.h"
#include "modes/levelobjects/Pusher.h"
#include "modes/levelobjects/QuicksandZone.h"
#include "modes/levelobjects/Ram.h"
#include "modes/levels/CheckpointData.h"
#include "modes/levels/LevelContext.h"
#include "modes/levels/LevelDatabase.h"
#include "startup/StartupScenes.h"

namespace {

// The player's fall height in the classic obby world.
float FallHeight() {
    // The scene is read as plain JSON, so the tests get the height without loading that scene.
    std::ifstream in(FW_CONTENT_DIR "/scenes/Classic Obby World.json");
    const auto scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "DangerZoneDetector") return component["fields"]["_deadCoordinateY"].get<float>();
    // The failure is recorded without leaving the function, which has to return a number; by then
    // the test has failed whatever the 0 leads to.
    ADD_FAILURE() << "no DangerZoneDetector in the scene";
    return 0;
}

// Binary mode keeps line endings as they are on disk, which the fingerprint and the comparison
// with the generator's output depend on. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Where a point lies along a level's route (the waypoints' line, seen from above).
struct RoutePlace {
    float along = 0;  // metres from the route's start
    float aside = 0;  // metres from the line
};

// Turns positions in a level into distances along its waypoint line, so that checkpoints and
// obstacles can be put in order by comparing single numbers, however the track bends.
class Route {
public:
    explicit Route(const game::LevelContext& level) {
        // The level's first waypoints are left out of the line, as are empty references; the rest
        // keep the order of the level's list.
        const auto& first = level.FirstWaypoints();
        for (const engine::Ref<game::Waypoint>& waypoint : level.Waypoints())
            if (waypoint && std::find(first.begin(), first.end(), waypoint) == first.end())
                points_.push_back(waypoint->GetTransform()->GetPosition());
    }
    RoutePlace Place(engine::Vector3 p) const {
        // The huge starting distance lets the first segment win. With fewer than two points there
        // is no segment and this value is returned as it is, which is why callers check Empty()
        // first.
        RoutePlace best{0, std::numeric_limits<float>::max()};
        float start = 0;
        for (size_t i = 0; i + 1 < points_.size(); ++i) {
            const engine::Vector3 a = Flat(points_[i]), b = Flat(points_[i + 1]), q = Flat(p);
            const float length = engine::Vector3::Distance(a, b);
            // The share of the segment at which the point's foot falls. For a = (0,0,0), b =
            // (10,0,0) and q = (4,0,3) the dot product is 40, so t = 40 / 100 = 0.4, with the
            // point 4 m along and 3 m aside. Two waypoints on the same spot would divide by zero,
            // hence the length test.
            float t = length > 0 ? engine::Vector3::Dot(q - a, b - a) / (length * length) : 0;
            // Keeps the foot on the segment: a point at x = 12 on that same line gives 1.2, is
            // held at 1 and counts as 2 m aside.
            t = std::clamp(t, 0.0f, 1.0f);
            const float aside = engine::Vector3::Distance(q, a + (b - a) * t);
            // On a tie the earlier segment stays. At a shared corner both give the same distance
            // along, since the end of one is the start of the next.
            if (aside < best.aside) best = {start + t * length, aside};
            // Added after the segment has been measured, so start holds the length of the segments
            // before the current one.
            start += length;
        }
        return best;
    }
    bool Empty() const { return points_.size() < 2; }

private:
    // Drops the height, so distances are horizontal and a climb adds nothing to the route's
    // length.
    static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
    std::vector<engine::Vector3> points_;
};

/// A piece that can cost a life or knock the bike back: something in it kills, strikes or drops bodies.
bool IsHard(engine::GameObject& piece) {
    // The pointer argument only carries the type to search for and is never read, which is why the
    // calls below can pass null.
    auto any = [&piece]<class T>(T*) {
        std::vector<T*> found;
        piece.GetComponentsInChildren(found);
        return !found.empty();
    };
    return any((game::DangerZone*)nullptr) || any((game::QuicksandZone*)nullptr) || any((game::Pusher*)nullptr) ||
           any((game::Hammer*)nullptr) || any((game::Ram*)nullptr) || any((game::FallingObstaclesSpawner*)nullptr);
}

/// FNV-1a over a file's bytes.
std::uint64_t Fingerprint(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Bytes are taken as unsigned: a signed char of 0x80 or more would be sign-extended and change
    // the upper bits of the hash too. The multiplication is meant to wrap at 64 bits.
    for (unsigned char c : bytes)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Sets up what loading a level needs, without running the start-up: registered scenes, services,
// physics settings, the content root and scene files.
class ClassicLevelsContentTest : public ::testing::Test {
protected:
    ClassicLevelsContentTest() {
        game::StartupScenes::Register();
        game::ServiceLocator::Initialize();
        engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(FW_CONTENT_DIR "/physics.json"));
        engine::ContentSystem::Get().SetRoot(FW_CONTENT_DIR);
        engine::SceneFiles::Install();
    }
    // As a member it is built before the constructor's body runs, so the world already exists when
    // the physics and the content root are configured.
    engine::testing::TestWorld world;
};

}  // namespace

TEST_F(ClassicLevelsContentTest, EveryDatabaseLevelFitsTheSceneAndItsCheckpointCount) {
    const auto* database = engine::Resources::Load<game::LevelDatabase>("Levels/LevelDatabase 1");
    const auto* counts = engine::Resources::Load<game::CheckpointData>("CheckpointData");
    ASSERT_NE(database, nullptr);
    ASSERT_NE(counts, nullptr);
    const int levels = database->GetLevelCount(game::GameModeType::ClassicObby);
    EXPECT_GE(levels, 3) << "past the last level the worlds replay levels 2 on";
    const float fallHeight = FallHeight();

    // Levels are numbered from 1 in the database and in the checkpoint counts alike.
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string path = database->GetLevelPath(game::GameModeType::ClassicObby, level);
        const auto* context = engine::Resources::Load<game::LevelContext>(path);
        ASSERT_NE(context, nullptr) << path;
        // An instance, so the physics sees its boxes where a level scene puts them.
        auto* instance = engine::GameObject::Instantiate(*context);
        // No step is run between placing the level and casting the ray, so the new positions have
        // to be handed to the physics here.
        engine::Physics::SyncTransforms();

        const engine::Transform* spawn = instance->PlayerSpawnPoint().Get();
        ASSERT_NE(spawn, nullptr);
        EXPECT_GT(spawn->GetPosition().y, fallHeight);
        engine::RaycastHit ground;
        EXPECT_TRUE(engine::Physics::Raycast(spawn->GetPosition(), engine::Vector3::down(), ground, 3.0f))
            << "the spawn stands on the track";

        const auto& checkpoints = instance->Checkpoints();
        EXPECT_EQ(int(checkpoints.size()), counts->GetCheckpointCount(level));
        // Collected in the order of the waypoint list and compared index by index with the
        // checkpoints, so a pair in the wrong order fails as surely as one in the wrong place.
        std::vector<const game::Waypoint*> atCheckpoints;
        for (const engine::Ref<game::Waypoint>& waypoint : instance->Waypoints())
            if (waypoint && waypoint->isCheckpoint) atCheckpoints.push_back(waypoint.Get());
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(atCheckpoints.size(), checkpoints.size());
        for (size_t k = 0; k < checkpoints.size(); ++k)
            EXPECT_LT(engine::Vector3::Distance(atCheckpoints[k]->GetTransform()->GetPosition(),
                                                checkpoints[k]->GetTransform()->GetPosition()),
                      1.0f)
                << "checkpoint waypoint " << k + 1;
        EXPECT_EQ(instance->FirstWaypoints().size(), 2u);
        // Removed at once, so that the next level's ray cannot hit this level's track.
        engine::Object::DestroyImmediate(instance->GetGameObject());
    }
}

// Reduces checkpoints and obstacles to their distance along the route and then compares only those
// numbers. Every level is measured on an instance of its own, destroyed before the next one is
// made.
TEST_F(ClassicLevelsContentTest, ObstaclesLieOnTheRouteAboveTheFallHeightWithACheckpointAfterEachHardPiece) {
    const auto* database = engine::Resources::Load<game::LevelDatabase>("Levels/LevelDatabase 1");
    ASSERT_NE(database, nullptr);
    const float fallHeight = FallHeight();
    std::vector<size_t> hardPerLevel;
    for (int level = 1; level <= database->GetLevelCount(game::GameModeType::ClassicObby); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto* context =
            engine::Resources::Load<game::LevelContext>(database->GetLevelPath(game::GameModeType::ClassicObby, level));
        ASSERT_NE(context, nullptr);
        auto* instance = engine::GameObject::Instantiate(*context);
        const Route route(*instance);
        ASSERT_FALSE(route.Empty());

        std::vector<float> checkpoints;
        for (const auto& checkpoint : instance->Checkpoints()) {
            const engine::Vector3 at = checkpoint->GetTransform()->GetPosition();
            EXPECT_GT(at.y, fallHeight) << checkpoint->GetGameObject()->GetName();
            checkpoints.push_back(route.Place(at).along);
        }
        // The first entry stands for the first checkpoint and the last for the finish, so there
        // must be two of them for an obstacle to lie between.
        ASSERT_GE(checkpoints.size(), 2u);
        EXPECT_TRUE(std::is_sorted(checkpoints.begin(), checkpoints.end())) << "checkpoints in run order";

        struct Piece {
            std::string name;
            float along;
        };
        std::vector<Piece> hazards;
        // A level without this object is accepted and simply counts no hard pieces.
        if (engine::Transform* obstacles = instance->GetTransform()->Find("Obstacles")) {
            for (int i = 0; i < obstacles->GetChildCount(); ++i) {
                engine::Transform* piece = obstacles->GetChild(i);
                const std::string name = piece->GetGameObject()->GetName();
                // Without a child the height loop below would check nothing and pass.
                ASSERT_GT(piece->GetChildCount(), 0) << name;
                for (int k = 0; k < piece->GetChildCount(); ++k)
                    EXPECT_GT(piece->GetChild(k)->GetPosition().y, fallHeight) << name << " base " << k;
                const RoutePlace place = route.Place(piece->GetPosition());
                EXPECT_LT(place.aside, 1.0f) << name << " lies on the route";
                EXPECT_GT(place.along, checkpoints.front()) << name << " comes after the first checkpoint";
                EXPECT_LT(place.along, checkpoints.back()) << name << " comes before the finish";
                // Harmless pieces are held to the same place on the route but do not call for a
                // checkpoint after them.
                if (IsHard(*piece->GetGameObject())) hazards.push_back({name, place.along});
            }
        }
        if (engine::Transform* decor = instance->GetTransform()->Find("Decor"))
            for (int i = 0; i < decor->GetChildCount(); ++i) {
                std::vector<game::DistanceToggle*> toggles;
                decor->GetChild(i)->GetGameObject()->GetComponentsInChildren(toggles);
                EXPECT_FALSE(toggles.empty())
                    << decor->GetChild(i)->GetGameObject()->GetName() << " switches off far from the camera";
            }
        // The search for the next hazard needs run order, which the order of the children does not
        // promise.
        std::sort(hazards.begin(), hazards.end(), [](const Piece& a, const Piece& b) { return a.along < b.along; });
        for (size_t h = 0; h < hazards.size(); ++h) {
            // The checkpoint must come before the next hazard. With hazards at 20 and 50 m,
            // checkpoints at 35 and 60 m satisfy both; with hazards at 20 and 30 m the one at 35 m
            // serves only the second, and the first fails. The last hazard has no upper limit.
            const float next = h + 1 < hazards.size() ? hazards[h + 1].along : std::numeric_limits<float>::max();
            EXPECT_TRUE(std::any_of(checkpoints.begin(), checkpoints.end(),
                                    [&](float c) { return c > hazards[h].along && c < next; }))
                << "a checkpoint follows " << hazards[h].name;
        }
        hardPerLevel.push_back(hazards.size());
        engine::Object::DestroyImmediate(instance->GetGameObject());
    }
    // Guards the fixed indexes below and makes sure the loop compares at least one pair. Index 0
    // is level 1.
    ASSERT_GE(hardPerLevel.size(), 3u);
    EXPECT_EQ(hardPerLevel[0], 0u) << "world 1 has no obstacles";
    EXPECT_GT(hardPerLevel[1], 0u);
    // The count must grow strictly: 0, 3, 5 passes and 0, 3, 3 does not.
    for (size_t i = 2; i < hardPerLevel.size(); ++i)
        EXPECT_GT(hardPerLevel[i], hardPerLevel[i - 1]) << "world " << i + 1 << " is harder than the one before";
}

TEST_F(ClassicLevelsContentTest, WorldOneIsTheLevelItsInputScriptWasRecordedOn) {
    // Re-recording tests/data/world1-*.json is the only reason to change this fingerprint.
    const std::string level = ReadFile(FW_CONTENT_DIR "/resources/Levels/Classic/Level 1.json");
    // One changed byte, even in the white space, gives another value, so reformatting the file
    // fails here as well.
    EXPECT_EQ(Fingerprint(level), 0x8e25fa7756e42cbaull);
}

TEST_F(ClassicLevelsContentTest, ASecondGeneratorRunWritesTheCommittedFilesAgain) {
    // The generator writes into the test's own data folder, so the committed files are only read.
    const std::filesystem::path out = world.DataDir() / "generated";
    const std::string command = "python3 \"" FW_SOURCE_DIR "/tools/levels/make_classic_levels.py\" --out \"" +
                                out.string() + "\" > \"" + (world.DataDir() / "generator.log").string() + "\" 2>&1";
    // Both output streams go to the log file, and its text is printed if the command returns
    // anything but 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(world.DataDir() / "generator.log");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        // The place below the output folder is looked up below the resources folder:
        // generated/a/b.json is compared with resources/a/b.json.
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        const std::filesystem::path committed = std::filesystem::path(FW_CONTENT_DIR "/resources") / relative;
        ASSERT_TRUE(std::filesystem::exists(committed)) << "the generator writes a file that is not committed";
        // Compared inside EXPECT_TRUE so that a difference does not print two whole files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(committed)) << "committed output differs from the generator's";
        ++files;
    }
    // Keeps a run that wrote next to nothing from passing merely because there was little to
    // compare.
    EXPECT_GE(files, 3) << "levels, their database and the checkpoint counts";
}
