// A ride through the shipped straight tube: the tube fixture scene with the thumb held forward. The bike is drawn
// in, slides through and is shot out of the far end faster than it can drive; the run report in the log shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "engine/render/Texture2D.h"
#include "player/tubes/TubeSplineSettings.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

std::filesystem::path WriteForwardScript(const std::filesystem::path& dir) {
    const auto script = dir / "forward.json";
    std::ofstream(script) << R"({"events": [{"time": 0.3, "key": "W", "down": true}]})";
    return script;
}

}  // namespace

TEST(TubeRideRun, TheBikeRidesThroughTheStraightTubeAndIsShotOutOfItsFarEnd) {
    e2e::TempDir dir;
    const auto r =
        e2e::RunFreewheel({"--headless", "--scene", "Tube Test", "--input-script",
                           WriteForwardScript(dir.path).string(), "--frames", "420", "--frame-step", "0.0166667",
                           "--data-dir", dir.path.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    const size_t at = log.find("Bike run: ");
    ASSERT_NE(at, std::string::npos) << log;
    float x = 0, y = 0, z = 0, upright = 0, topSpeed = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + at, "Bike run: ended at (%f, %f, %f), upright %f, top speed %f m/s", &x, &y, &z,
                          &upright, &topSpeed),
              5)
        << log;
    EXPECT_NEAR(topSpeed, game::TubeSplineSettings{}.exitPushForce, 0.2f) << "the exit push";
    EXPECT_NEAR(x, 0, 0.5f) << "straight through";
    EXPECT_GT(z, 20) << "out past the far end";
    EXPECT_NEAR(y, 0.7f, 0.2f) << "back on the ground at full size";
    EXPECT_GT(upright, 0.95f);
    EXPECT_EQ(log.find("Content error"), std::string::npos) << log;
}

TEST(TubeRideRun, InAWindowTheTubeShowsAroundTheRider) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    e2e::TempDir dir;
    const auto shot = dir.path / "tube.png";
    // Consent given before: no first-run dialog over the tube.
    const auto settings = dir.path / "consented.json";
    std::ofstream(settings) << R"({"consent": {"status": "obtained"}})";
    // Mid-ride: the camera looks along the tube the bike is inside.
    const auto r = e2e::RunFreewheel({"--scene", "Tube Test", "--settings", settings.string(), "--input-script",
                                      WriteForwardScript(dir.path).string(), "--frames", "200", "--frame-step",
                                      "0.0166667", "--data-dir", dir.path.string(), "--screenshot", shot.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string png = ReadFile(shot);
    engine::Texture2D image;
    ASSERT_TRUE(image.LoadImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
    // The tube's blue, deeper than the sky's, in the middle of the picture.
    int tube = 0;
    for (int y = image.GetHeight() / 4; y < image.GetHeight() * 3 / 4; ++y)
        for (int x = image.GetWidth() / 3; x < image.GetWidth() * 2 / 3; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            tube += c.r < 0.4f && c.b > 0.7f && c.b - c.r > 0.4f;
        }
    EXPECT_GT(tube, 5000);
}
