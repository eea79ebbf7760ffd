// The skin shop of the main menu end to end: the player opens it with exactly the coins a bike costs and presses
// that bike's tile, which buys and selects it; the saved data and the analytics say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::AnalyticsEvents;
using e2e::ErrorLines;
using e2e::ReadFile;

}  // namespace

TEST(SkinShopRun, HeadlessTheMenusShopBuysAndSelectsACoinBikeWithExactlyItsPrice) {
    // The coin bike nearest the top of the list (tiles run in reverse catalogue order), so no scrolling is needed.
    const auto config =
        nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/resources/Skins/Bike/Configs/Bike34.json"))["fields"];
    ASSERT_EQ(config["purchaseType"], "Coin");
    const int price = config["price"];

    e2e::TempDir dir;
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
        store.SetInt("money", price);
    }
    const auto settings = dir.path / "consented.json";
    std::ofstream(settings) << R"({"consent": {"status": "obtained"}})";
    const auto script = dir.path / "clicks.json";
    std::ofstream(script) << nlohmann::json{{"events",
                                             {{{"time", 3.0}, {"click", "Skin Shop/Open Shop"}},
                                              {{"time", 3.5},
                                               {"click", "Skin Shop/Window/Panel/Bikes/Viewport/Content/Bike34"}}}}}
                                 .dump();
    const auto r = e2e::RunFreewheel({"--headless", "--scene", "Main Menu", "--frames", "300", "--data-dir",
                                      dir.path.string(), "--settings", settings.string(), "--input-script",
                                      script.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_TRUE(ErrorLines(log).empty()) << log;
    EXPECT_EQ(log.find("[warning] Scripted click"), std::string::npos) << log;

    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    EXPECT_EQ(store.GetInt("money", -1), 0);
    EXPECT_EQ(store.GetString("selected-bike"), "Bike34");
    const auto data = nlohmann::json::parse(store.GetString("bike-skins-data", "{}"));
    bool owned = false;
    for (const auto& item : data.value("Items", nlohmann::json::array()))
        if (item["id"] == "Bike34") owned = item["isBought"];
    EXPECT_TRUE(owned) << data;

    const auto presses = AnalyticsEvents(dir.path, "skin_shop_button");
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0]["params"], (nlohmann::json{{"button_type", "open"}}));
    const auto unlocks = AnalyticsEvents(dir.path, "skin_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["params"]["unlock_type"], "currency");
}
