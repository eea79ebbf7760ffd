// The bonus promotion in a headless run of the classic obby world, entered from the menu with the default ads
// settings: the first offer is claimed for free, the second for a rewarded ad (whose reward arrives after that
// offer's window has ended), and both bonuses stay saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourcePaths.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"

namespace {

using e2e::ReadFile;

// The seconds a claim grants, as the run HUD sets them.
int ShippedBonusSeconds() {
    const auto hud = nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/templates/Run HUD.json"));
    for (const auto& child : hud["objects"][0]["children"])
        for (const auto& component : child.value("components", nlohmann::json::array()))
            if (component["type"] == "BonusPromotionController")
                return component["fields"]["_bonusTimeInSeconds"].get<int>();
    ADD_FAILURE() << "no promotion controller in the run HUD";
    return 0;
}

}  // namespace

TEST(PromotionRun, HeadlessTheFirstClaimIsFreeAndTheSecondIsPaidForWithARewardedAd) {
    e2e::TempDir dir;
    const auto r = e2e::RunFreewheel({"--headless", "--frame-step", "0.05", "--frames", "4000", "--seed", "7",
                                      "--input-script", FW_SOURCE_DIR "/tests/data/promotion-claims.json", "--data-dir",
                                      dir.path.string(), "--log", (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_EQ(e2e::WithoutMissingSkinModels(log).find("rror"), std::string::npos) << log;

    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    EXPECT_EQ(store.GetInt("first_bonus_received", 0), 1);
    const auto bonuses = nlohmann::json::parse(store.GetString("bonuses-data", "{}"), nullptr, false);
    const char* names[] = {"Spring", "Ghost", "Rocket"};
    std::set<std::string> owned;
    for (const auto& token : bonuses["tokens"])
        if (token["Value"]["activeTimeInSeconds"].get<int>() > 0) {
            EXPECT_EQ(token["Value"]["activeTimeInSeconds"].get<int>(), ShippedBonusSeconds()) << bonuses;
            owned.insert(names[token["Key"].get<int>()]);
        }
    ASSERT_EQ(owned.size(), 2u) << bonuses;

    // The rewarded claim went out under the placement of one of the two, the one not granted free.
    std::vector<std::string> placements;
    std::ifstream analytics(dir.path / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("event", "") == "video_ads_watch" &&
            event["params"].value("placement", "").starts_with("rev_button_promotion_"))
            placements.push_back(event["params"]["placement"]);
    }
    ASSERT_FALSE(placements.empty());
    std::set<std::string> tags;
    for (const std::string& placement : placements)
        tags.insert(placement.substr(std::string("rev_button_promotion_").size()));
    ASSERT_EQ(tags.size(), 1u) << "one rewarded claim";
    EXPECT_TRUE(owned.count(*tags.begin())) << *tags.begin();
}
