// The menu and the classic obby through the app: a scripted player presses Play, the HUD's menu button, then Play
// again; each entry sends one "enter_mode".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// The "gamemode" of every "enter_mode" line the analytics stand-in wrote.
std::vector<std::string> EnteredModes(const std::filesystem::path& analytics) {
    std::vector<std::string> modes;
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("service", "") == "firebase" && event.value("event", "") == "enter_mode")
            modes.push_back(event["params"].value("gamemode", ""));
    }
    return modes;
}

}  // namespace

TEST(ModeSwitch, HeadlessPlayThenTheMenuButtonThenPlayAgainEntersTheObbyTwice) {
    e2e::TempDir dir;
    const auto script = dir.path / "play-menu-play.json";
    std::ofstream(script) << R"({"events": [
        {"time": 3.0, "click": "Canvas/Play"},
        {"time": 7.0, "click": "Canvas/Menu"},
        {"time": 11.0, "click": "Canvas/Play"}]})";
    const auto r = e2e::RunFreewheel({"--headless", "--frames", "900", "--input-script", script.string(), "--data-dir",
                                      dir.path.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_EQ(EnteredModes(dir.path / "analytics.jsonl"), (std::vector<std::string>{"ClassicObby", "ClassicObby"}))
        << log;
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;
    EXPECT_EQ(log.find("Content error"), std::string::npos) << log;
}
