// The physics settings file.
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Runs Load on a good file, on JSON cut off in the middle and on no file at all. The last two must
// report a problem and leave the timestep unset.
TEST(PhysicsSettingsTest, LoadReadsTheFileAndReportsOneItCannotUse) {
    testing::TestWorld world;
    struct Case {
        const char* text;  // null: no file
        bool readable;
    };
    const Case cases[] = {
        {R"({"fixedTimestep": 0.02, "layers": {"8": "Player"}, "ignoreCollisions": [["Player", 9]]})", true},
        {"{\"fixedTimestep\": ", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        const auto file = world.DataDir() / "physics.json";
        // Removes the previous case's file, so the null case really finds none.
        std::filesystem::remove(file);
        // The temporary stream closes at the end of the statement, so Load sees the whole text.
        if (c.text) std::ofstream(file) << c.text;
        const PhysicsSettings settings = PhysicsSettings::Load(file);
        EXPECT_EQ(settings.problems.empty(), c.readable) << (c.text ? c.text : "no file");
        EXPECT_EQ(settings.fixedTimestep.has_value(), c.readable);
        if (c.readable) {
            EXPECT_FLOAT_EQ(*settings.fixedTimestep, 0.02f);
            ASSERT_EQ(settings.layerNames.size(), 1u);
            EXPECT_EQ(settings.layerNames[0].second, "Player");
            ASSERT_EQ(settings.ignoredPairs.size(), 1u);
            // A layer given as a number keeps it here; one given by name would have -1.
            EXPECT_EQ(settings.ignoredPairs[0].second.number, 9);
        }
    }
}

}  // namespace
}  // namespace engine
