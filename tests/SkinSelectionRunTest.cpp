// In a window, the player's bike shows the bike skin the saved data selects: the screenshot's middle, where the
// camera keeps the bike, holds the colour of that skin's frame, which the default bike does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Texture2D.h"
#include "tests/support/AppRun.h"

namespace {

// A bike whose colours (frame and trim of one hue) nothing else on the test track has.
constexpr const char* kBike = "Bike9";

using e2e::ReadFile;

// The colour "#RRGGBB" of the first object named `part` in a template.
std::string PartColour(const nlohmann::json& node, const std::string& part) {
    if (node.value("name", "") == part)
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "MeshRenderer") return c["fields"].value("color", "");
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (std::string found = PartColour(child, part); !found.empty()) return found;
    for (const auto& object : node.value("objects", nlohmann::json::array()))
        if (std::string found = PartColour(object, part); !found.empty()) return found;
    return {};
}

float Hue(float r, float g, float b) {
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high - low < 1e-4f) return 0;
    float h = high == r ? (g - b) / (high - low) : high == g ? 2 + (b - r) / (high - low) : 4 + (r - g) / (high - low);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// Pixels in the middle of the screenshot of the hue of `colour`, however the light shades them.
int PixelsOfHue(const std::filesystem::path& png, const std::string& colour) {
    const std::string bytes = ReadFile(png);
    engine::Texture2D image;
    if (!image.LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))) return -1;
    const unsigned rgb = std::stoul(colour.substr(1), nullptr, 16);
    const float want = Hue(((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f);
    int count = 0;
    for (int y = image.GetHeight() / 4; y < image.GetHeight() * 3 / 4; ++y)
        for (int x = image.GetWidth() / 3; x < image.GetWidth() * 2 / 3; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            if (high < 0.2f || (high - low) / high < 0.35f) continue;
            const float off = std::abs(Hue(c.r, c.g, c.b) - want);
            count += std::min(off, 360 - off) < 12;
        }
    return count;
}

using e2e::ErrorLines;

// A window run of the test track; returns the screenshot's path.
std::filesystem::path RunTrack(const e2e::TempDir& dir, const char* name) {
    const auto shot = dir.path / (std::string(name) + ".png");
    const auto log = dir.path / (std::string(name) + ".log");
    // Consent given on an earlier run: a first run's consent dialog would cover the track.
    const auto settings = dir.path / "consented.json";
    std::ofstream(settings) << R"({"consent": {"status": "obtained"}})";
    const auto r = e2e::RunFreewheel({"--scene", "TestTrack", "--frames", "150", "--frame-step", "0.0166667",
                                      "--data-dir", dir.path.string(), "--settings", settings.string(), "--screenshot",
                                      shot.string(), "--log", log.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const std::string& line : ErrorLines(ReadFile(log)))
        ADD_FAILURE() << name << ": " << line;
    return shot;
}

}  // namespace

TEST(SkinSelectionRun, InAWindowTheSavedBikeShowsInItsColours) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    const auto model = nlohmann::json::parse(
        ReadFile(std::string(FW_CONTENT_DIR "/templates/Skins/Bike/") + kBike + " Gameplay.json"));
    const std::string frame = PartColour(model, "Top Tube");
    ASSERT_EQ(frame.size(), 7u);

    e2e::TempDir fresh;
    const int before = PixelsOfHue(RunTrack(fresh, "default"), frame);
    EXPECT_LE(before, 3) << "the default bike is of other colours";

    e2e::TempDir saved;
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(saved.path / "prefs.sqlite"));
        store.SetString("bike-skins-data",
                        nlohmann::json{{"Items", {{{"id", kBike}, {"isBought", true}, {"viewedAds", 0}}}}}.dump());
        store.SetString("selected-bike", kBike);
        ASSERT_TRUE(store.Save());
    }
    const int after = PixelsOfHue(RunTrack(saved, "selected"), frame);
    // From the camera behind it the bike shows its mudguard and seat: a few dozen pixels.
    EXPECT_GE(after, 25) << "the saved bike, seen from behind";
}
