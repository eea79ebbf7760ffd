// The "Shop Test" developer scene end to end: coins added, a coin skin bought and selected with scripted clicks,
// what that leaves in the saved data and the analytics, and what a second launch keeps; in a window, the
// not-enough popup's reward text with its coin; headless, the rewarded buttons, the popup's ad and the on-demand
// interstitial with what they pay and report.
#include <gtest/gtest.h>

#include <algorithm>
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

// Runs the whole program as a separate process with a JSON script of timed clicks, then judges it
// by what it leaves behind: exit code, log, analytics events, the prefs database, the ad call
// records or a screenshot. A test's temporary directory is the only state its launches share, so a
// second launch in the same directory meets what the first one saved. The order is therefore
// fixed: write script and settings, run to the end, then read the files. The headless tests time
// their clicks against 60 frames a second; the window tests pass a frame step and look for colours
// in the middle of the picture.
constexpr const char* kRows = "Canvas/Bikes/Viewport/Content/";

using e2e::ReadFile;

// The fields of a shipped skin configuration.
nlohmann::json SkinFields(const std::string& id) {
    // The expected price and skin name come from the same shipped file the shop is built on, so
    // retuning a skin does not by itself break the tests.
    return nlohmann::json::parse(
        ReadFile(std::string(FW_SOURCE_DIR "/content/resources/Skins/Bike/Configs/") + id + ".json"))["fields"];
}

// Clicks at the given seconds, by object path.
std::filesystem::path WriteClicks(const std::filesystem::path& dir,
                                  const std::vector<std::pair<double, std::string>>& clicks) {
    // An explicit array, so that a run without clicks gets "events": [] and not null, which is
    // what a default json value would be written as.
    nlohmann::json events = nlohmann::json::array();
    for (const auto& [time, path] : clicks)
        events.push_back({{"time", time}, {"click", path}});
    // The name is fixed, so each call replaces the script of the run before in that directory.
    // Write it, run it, and only then write the next.
    const auto file = dir / "clicks.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // path goes to the program.
    std::ofstream(file) << nlohmann::json{{"events", events}}.dump();
    return file;
}

using e2e::AnalyticsEvents;
using e2e::ErrorLines;

// 330 frames at 60 a second are 5.5 s. The last scripted click comes at 3.8 s, which leaves 1.7 s
// for its effects to be saved and reported; later clicks need more frames.
e2e::RunResult RunShopTest(const e2e::TempDir& dir, const std::filesystem::path& script, const char* log) {
    return e2e::RunFreewheel({"--headless", "--scene", "Shop Test", "--frames", "330", "--data-dir", dir.path.string(),
                              "--input-script", script.string(), "--log", (dir.path / log).string()});
}

}  // namespace

TEST(ShopTestScene, HeadlessCoinsBuyASkinThatStaysSelectedAfterARelaunch) {
    const nlohmann::json skin = SkinFields("Bike3");
    // These checks guard the test's own premises. If the skin stops being sold for coins, or costs
    // more than 200, the test ends here and not in a confusing mismatch further down.
    ASSERT_EQ(skin["purchaseType"], "Coin");
    const int price = skin["price"];
    ASSERT_LE(price, 200) << "two +100 clicks cover it";

    e2e::TempDir dir;
    const std::string row = std::string(kRows) + "Bike3/";
    // The order carries the test: the balance must reach 200 before Buy, and the bike must be
    // owned before Select. The gaps of 0.2 to 0.3 s are 12 to 18 frames.
    const auto script = WriteClicks(
        dir.path, {{3.0, "Canvas/AddCoins"}, {3.2, "Canvas/AddCoins"}, {3.5, row + "Buy"}, {3.8, row + "Select"}});
    auto r = RunShopTest(dir, script, "first.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "first.log");
    EXPECT_TRUE(ErrorLines(log).empty()) << log;
    // Without such a warning every click found its object. A renamed button would otherwise show
    // up only as a wrong balance below.
    EXPECT_EQ(log.find("[warning] Scripted click"), std::string::npos) << log;
    {
        // The braces end this store's life before the second launch opens the same database.
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
        // The default of -1 tells a missing key from a balance of zero. With a price of 150 the
        // expected value is 200 - 150 = 50.
        EXPECT_EQ(store.GetInt("money", -1), 200 - price);
        EXPECT_EQ(store.GetString("selected-bike"), "Bike3");
        const auto data = nlohmann::json::parse(store.GetString("bike-skins-data", "{}"));
        ASSERT_TRUE(data.contains("Items")) << data;
        // Items are indexed from zero, so entry 2 is Bike3. The whole object is compared, so a
        // missing or extra field fails too; the next line checks that the neighbour stayed
        // unbought.
        EXPECT_EQ(data["Items"][2], (nlohmann::json{{"id", "Bike3"}, {"isBought", true}, {"viewedAds", 0}}));
        EXPECT_EQ(data["Items"][1]["isBought"], false);
    }
    const auto unlocks = AnalyticsEvents(dir.path, "skin_unlock");
    // An ASSERT, since the next statement reads element 0 and must not run on an empty list.
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["params"],
              (nlohmann::json{{"skin_type", "bike"}, {"skin_name", skin["skinName"]}, {"unlock_type", "currency"}}));

    // No clicks this time: the skin and the balance found afterwards can only come from what the
    // first launch saved.
    r = RunShopTest(dir, WriteClicks(dir.path, {}), "second.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(ErrorLines(ReadFile(dir.path / "second.log")).empty());
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
    EXPECT_EQ(store.GetString("selected-bike"), "Bike3");
    EXPECT_EQ(store.GetInt("money", -1), 200 - price);
    // Still the one event of the first launch: loading a skin that is already owned must not
    // report another unlock.
    EXPECT_EQ(AnalyticsEvents(dir.path, "skin_unlock").size(), 1u);
}

TEST(ShopTestScene, InAWindowTheNotEnoughPopupShowsItsRewardWithTheCoin) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. The skip returns at once, before a directory is made or the
    // program is started.
    if (!display || !*display) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    e2e::TempDir dir;
    const auto shot = dir.path / "popup.png";
    // No coins are added in this fresh directory, so the single Buy click is enough to bring up
    // the popup.
    const auto script = WriteClicks(dir.path, {{3.0, std::string(kRows) + "Bike3/Buy"}});
    // Consent given on an earlier run: a first run's consent dialog would cover the shop.
    const auto settings = dir.path / "consented.json";
    std::ofstream(settings) << R"({"consent": {"status": "obtained"}})";
    // 240 steps of 1/60 s make about 4 s, so the popup has about a second after the click at 3.0 s
    // to appear before the run ends.
    const auto r = e2e::RunFreewheel({"--scene", "Shop Test", "--frames", "240", "--frame-step", "0.0166667",
                                      "--data-dir", dir.path.string(), "--settings", settings.string(),
                                      "--input-script", script.string(), "--screenshot", shot.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string png = ReadFile(shot);
    engine::Texture2D image;
    ASSERT_TRUE(image.LoadImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
    // The coin's darker gold rim, which neither the popup nor its text has, in the middle of the picture where
    // the popup's reward line is.
    int coin = 0;
    // Only the central fifth in each direction is scanned. In a 1280x720 picture that is x 512 to
    // 767 and y 288 to 431; multiplying before dividing keeps the integer bounds exact.
    for (int y = image.GetHeight() * 2 / 5; y < image.GetHeight() * 3 / 5; ++y)
        for (int x = image.GetWidth() * 2 / 5; x < image.GetWidth() * 3 / 5; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            // The comparison adds 0 or 1. A pixel of (0.8, 0.5, 0.1) counts, while a brighter
            // yellow such as (1.0, 0.8, 0.1) fails on green.
            coin += c.r > 0.7f && c.g > 0.4f && c.g < 0.65f && c.b < 0.15f;
        }
    EXPECT_GT(coin, 20);
}

TEST(ShopTestScene, HeadlessRewardedButtonsThePopupsAdAndTheShowAdButtonPayAndReportOverTheBottomBanner) {
    const nlohmann::json dear = SkinFields("Bike8");
    ASSERT_EQ(dear["purchaseType"], "Coin");
    // When Buy is pressed the balance is 100 + 100 = 200, so the price has to be above that for
    // the popup to open.
    ASSERT_GT(dear["price"].get<int>(), 200) << "more than the two rewards cover";

    // The shipped tuning the script waits on: how long a test ad shows headless and the interstitial cooldown.
    const auto settings = nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/settings.json"));
    // Click times are computed from the shipped values, so a longer ad or cooldown moves the
    // script along with it.
    const double rewardedShow = settings["ads"]["rewarded"]["duration_s"];
    const double interstitialShow = settings["ads"]["interstitial"]["duration_s"];
    const double cooldown =
        nlohmann::json::parse(ReadFile(FW_SOURCE_DIR "/content/remote-config.json"))["interstitial_interval"];

    e2e::TempDir dir;
    // The free button twice (free, then an ad), an unaffordable buy and the popup's ad, each once the ad before it
    // has closed; then, once the interstitial cooldown (restarted by each reward) is over, the Show ad button and,
    // after its ad, the ad break.
    const double buy = 6 + rewardedShow + 2;
    // Watch is pressed 2 s after Buy, and its reward restarts the cooldown when the ad is over.
    // With a 5 s ad and a 30 s cooldown this gives 13 + 2 + 5 + 30 + 5 = 55 s, the last 5 s being
    // margin.
    const double showAd = buy + 2 + rewardedShow + cooldown + 5;
    const double adBreak = showAd + interstitialShow + 3;
    // Both ShowAd and AdBreakButton are pressed, yet the lists below hold a single interstitial.
    // The second press comes only 3 s after the show time of the first ad, and must add no other.
    const auto script = WriteClicks(dir.path, {{4.0, "Canvas/Rewarded/FreeFirst"},
                                               {6.0, "Canvas/Rewarded/FreeFirst"},
                                               {buy, std::string(kRows) + "Bike8/Buy"},
                                               {buy + 2, "Canvas/NotEnough/Window/Watch"},
                                               {showAd, "Canvas/ShowAd"},
                                               {adBreak, "Canvas/AdBreakButton"}});
    // The 5 s tail gives the last click time to take effect. If that click is at 63 s, the run
    // lasts 68 * 60 = 4080 frames.
    const int frames = int((adBreak + 5) * 60);  // at the headless 60 frames a second
    auto r = e2e::RunFreewheel({"--headless", "--scene", "Shop Test", "--frames", std::to_string(frames), "--data-dir",
                                dir.path.string(), "--input-script", script.string(), "--log",
                                (dir.path / "run.log").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "run.log");
    EXPECT_TRUE(ErrorLines(log).empty()) << log;
    EXPECT_EQ(log.find("[warning] Scripted click"), std::string::npos) << log;

    const auto free = AnalyticsEvents(dir.path, "first_free_reward");
    // FreeFirst is pressed twice but the free reward is reported once: the second press is paid
    // for by an ad.
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0]["params"], (nlohmann::json{{"placement", "shop_coins"}}));
    // The expected parameters shared by the ad events. "connection" is the text "True", and a JSON
    // boolean would not compare equal to it.
    const auto ad = [](const char* type, const char* placement, const char* result) {
        return nlohmann::json{{"ad_type", type}, {"placement", placement}, {"result", result}, {"connection", "True"}};
    };
    // Gathers the parameters of one event type in the order they are read, so the vector
    // comparisons below check order and number as well as content.
    const auto params = [&](const char* event) {
        std::vector<nlohmann::json> out;
        for (const auto& e : AnalyticsEvents(dir.path, event))
            out.push_back(e["params"]);
        return out;
    };
    // Only the two rewarded ads are expected to report availability; the interstitial first
    // appears among the started events.
    EXPECT_EQ(params("video_ads_available"), (std::vector<nlohmann::json>{
                                                 ad("rewarded", "rev_shop_coins", "success"),
                                                 ad("rewarded", "rev_button_nomany", "success"),
                                             }));
    EXPECT_EQ(params("video_ads_started"), (std::vector<nlohmann::json>{
                                               ad("rewarded", "rev_shop_coins", "start"),
                                               ad("rewarded", "rev_button_nomany", "start"),
                                               ad("interstitial", "int_component", "start"),
                                           }));
    EXPECT_EQ(params("video_ads_watch"), (std::vector<nlohmann::json>{
                                             ad("rewarded", "rev_shop_coins", "watched"),
                                             ad("rewarded", "rev_button_nomany", "watched"),
                                             ad("interstitial", "int_component", "watched"),
                                         }));
    std::vector<std::string> paidFormats;
    // Banner impressions are left out, so the list is about the ads the clicks bring up, in order.
    for (const auto& event : AnalyticsEvents(dir.path, "ad_impression"))
        if (event["params"]["ad_format"] != "Banner") paidFormats.push_back(event["params"]["ad_format"]);
    EXPECT_EQ(paidFormats, (std::vector<std::string>{"Rewarded", "Rewarded", "Interstitial"}));
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
        // The sum of 250 also shows that the refused purchase took nothing and that the
        // interstitial paid no coins.
        EXPECT_EQ(store.GetInt("money", -1), 100 + 100 + 50) << "two button rewards and the popup's";
        // Compared as raw text, so spacing and key order in the saved string matter here.
        EXPECT_EQ(store.GetString("first_free_rewards"), R"({"Items":["shop_coins"]})");
    }

    // Stays false when no banner is created, and is assigned anew for each creation, so the last
    // banner created decides.
    bool bottomBanner = false;
    std::istringstream calls(ReadFile(dir.path / "ads.jsonl"));
    for (std::string line; std::getline(calls, line);) {
        const auto call = nlohmann::json::parse(line);
        if (call.value("name", "") == "BannerView.Create")
            bottomBanner = call["format"] == "banner" && call["args"]["position"] == "Bottom";
    }
    EXPECT_TRUE(bottomBanner) << ReadFile(dir.path / "ads.jsonl");
}

namespace {

// A product's row is this prefix plus its id, as in "skip_5/Buy" for its purchase button.
constexpr const char* kProducts = "Canvas/Store/List/Viewport/Content/";

// Callers give only the section they want to change, such as "store" or "consent". The file is
// closed before the path is returned.
std::filesystem::path WriteSettings(const std::filesystem::path& dir, const char* name, const nlohmann::json& json) {
    const auto file = dir / name;
    std::ofstream(file) << json.dump();
    return file;
}

// The "inapp_id" of each "payment_succeed" the analytics service got.
std::vector<std::string> Payments(const std::filesystem::path& dir) {
    // Repeats are kept, so a product paid for twice makes the list longer and fails the
    // comparisons.
    std::vector<std::string> ids;
    for (const auto& event : AnalyticsEvents(dir, "payment_succeed"))
        ids.push_back(event["params"]["inapp_id"]);
    return ids;
}

// The names of the ads stand-in's records from the last launch on.
std::vector<std::string> AdsCallsOfLastLaunch(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::istringstream lines(ReadFile(dir / "ads.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto call = nlohmann::json::parse(line);
        // Clearing comes before the push, so the Initialize record itself stays as the first name.
        // From Initialize, BannerView.Create, Initialize only the last Initialize is left. A
        // launch that never writes this record would leave the names of the one before in place.
        if (call["name"] == "MobileAds.Initialize") names.clear();
        names.push_back(call["name"].get<std::string>());
    }
    return names;
}

// Rewrites the click script on each call. The default 420 frames are 7 s, two more than the latest
// click used with it. An empty settings path means the option is not passed at all.
e2e::RunResult RunStore(const e2e::TempDir& dir, const std::vector<std::pair<double, std::string>>& clicks,
                        const std::filesystem::path& settings, const char* log, int frames = 420) {
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Shop Test",
                                     "--frames",
                                     std::to_string(frames),
                                     "--data-dir",
                                     dir.path.string(),
                                     "--input-script",
                                     WriteClicks(dir.path, clicks).string(),
                                     "--log",
                                     (dir.path / log).string()};
    if (!settings.empty()) {
        args.push_back("--settings");
        args.push_back(settings.string());
    }
    return e2e::RunFreewheel(args);
}

}  // namespace

TEST(ShopTestScene, HeadlessStorePurchasesAreGrantedPaidOnceAndRemoveAdsOnTheNextLaunch) {
    e2e::TempDir dir;
    // Headless, Buy alone completes a purchase: no dialog has to be answered, as it has to be in a
    // window.
    auto r = RunStore(dir,
                      {{3.0, std::string(kProducts) + "skip_5/Buy"},
                       {4.0, std::string(kProducts) + "no_ads/Buy"},
                       {5.0, std::string(kProducts) + "bike_skin_12/Buy"}},
                      {}, "first.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir.path / "first.log");
    EXPECT_TRUE(ErrorLines(log).empty()) << log;
    EXPECT_EQ(log.find("[warning] Scripted click"), std::string::npos) << log;
    EXPECT_EQ(Payments(dir.path), (std::vector<std::string>{"skip_5", "no_ads", "bike_skin_12"}));
    const auto unlocks = AnalyticsEvents(dir.path, "skin_unlock");
    // Three purchases but one unlock, since only bike_skin_12 brings a skin; its expected name is
    // read from Bike12's configuration.
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["params"]["unlock_type"], "inapp");
    EXPECT_EQ(unlocks[0]["params"]["skin_name"], SkinFields("Bike12")["skinName"]);
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path / "prefs.sqlite"));
        EXPECT_EQ(store.GetInt("no_ads", 0), 1);
        // There was no Select click: buying the skin in the store also selects it, unlike the coin
        // purchase, which is followed by one.
        EXPECT_EQ(store.GetString("selected-bike"), "Bike12");
    }
    const auto firstAds = AdsCallsOfLastLaunch(dir.path);
    // The control for the second launch: the absence of a banner there means something only
    // because this launch did create one.
    ASSERT_NE(std::find(firstAds.begin(), firstAds.end(), "BannerView.Create"), firstAds.end()) << "ads before";

    // The store answers long after the ads start: the saved flag alone keeps them away. The Show ad button asks
    // for an interstitial before the store is up.
    const auto slowStore = WriteSettings(dir.path, "slow-store.json", {{"store", {{"init_delay_s", 4}}}});
    r = RunStore(dir, {{3.0, "Canvas/ShowAd"}}, slowStore, "second.log");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(ErrorLines(ReadFile(dir.path / "second.log")).empty());
    const auto secondAds = AdsCallsOfLastLaunch(dir.path);
    EXPECT_EQ(std::find(secondAds.begin(), secondAds.end(), "BannerView.Create"), secondAds.end());
    EXPECT_EQ(std::find(secondAds.begin(), secondAds.end(), "InterstitialAd.Show"), secondAds.end());
    // The three payments are those of the first launch, still on record. Reporting an owned
    // product again once the store is up would raise the number.
    EXPECT_EQ(Payments(dir.path).size(), 3u) << "owned products are not paid for again";
}

TEST(ShopTestScene, HeadlessAFailedPurchaseAndARestoreOnTheAppStoreAsTheLogTellsThem) {
    // One store setup with its clicks, a text the log must contain and the full list of payments
    // expected. The text also names the case in failure messages.
    struct Case {
        nlohmann::json store;
        std::vector<std::pair<double, std::string>> clicks;
        const char* line;
        std::vector<std::string> payments;
    };
    // The log texts are matched letter for letter, so a change of wording in the program has to be
    // made here as well.
    const Case cases[] = {
        {{{"purchase", "fail"}},
         {{3.0, std::string(kProducts) + "skip_5/Buy"}},
         "Product skip_5 purchase failded, PurchaseFailureReason PaymentDeclined",
         {}},
        // Bought, then restored in the same run: one payment.
        {{{"store_name", "AppleAppStore"}},
         {{3.0, std::string(kProducts) + "no_ads/Buy"}, {4.0, "Canvas/Store/Restore"}},
         "Restore Successful",
         {"no_ads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A directory for each case, so that the payments and purchases of one cannot count in the
        // next.
        e2e::TempDir dir;
        const auto settings = WriteSettings(dir.path, "store.json", {{"store", c.store}});
        const auto r = RunStore(dir, c.clicks, settings, "run.log");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string log = ReadFile(dir.path / "run.log");
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        // This holds for the failed purchase too: a declined payment is an ordinary outcome and
        // must not be logged as an error.
        EXPECT_TRUE(ErrorLines(log).empty()) << log;
        EXPECT_EQ(log.find("[warning] Scripted click"), std::string::npos) << log;
        EXPECT_EQ(Payments(dir.path), c.payments);
    }
}

TEST(ShopTestScene, InAWindowBuyAsksInTheStoresDialogAndCancelIsReportedAsUserCancelled) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    e2e::TempDir dir;
    const auto shot = dir.path / "cancelled.png";
    // The dialog has 0.6 s to come up before Cancel is pressed. Its path starts at StorePurchase,
    // not Canvas, so it is not part of the shop's own canvas.
    const auto script =
        WriteClicks(dir.path, {{3.0, std::string(kProducts) + "pack_1/Buy"}, {3.6, "StorePurchase/Panel/Cancel"}});
    const auto settings = WriteSettings(dir.path, "consented.json", {{"consent", {{"status", "obtained"}}}});
    const auto log = dir.path / "run.log";
    // 300 steps of 1/60 s are about 5 s, which leaves some 1.4 s after Cancel for the failure
    // popup to be up in the screenshot.
    const auto r =
        e2e::RunFreewheel({"--scene", "Shop Test", "--frames", "300", "--frame-step", "0.0166667", "--data-dir",
                           dir.path.string(), "--settings", settings.string(), "--input-script", script.string(),
                           "--screenshot", shot.string(), "--log", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string text = ReadFile(log);
    // The Cancel click landed on the dialog's button: the dialog was up over the shop.
    EXPECT_EQ(text.find("[warning] Scripted click"), std::string::npos) << text;
    EXPECT_NE(text.find("Product pack_1 purchase failded, PurchaseFailureReason UserCancelled"), std::string::npos)
        << text;
    // A cancelled purchase must not reach the analytics as a payment.
    EXPECT_TRUE(Payments(dir.path).empty());

    // The failure popup's dark red window, in the middle of the picture.
    const std::string png = ReadFile(shot);
    engine::Texture2D image;
    ASSERT_TRUE(image.LoadImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
    int popup = 0;
    for (int y = image.GetHeight() * 2 / 5; y < image.GetHeight() * 3 / 5; ++y)
        for (int x = image.GetWidth() * 2 / 5; x < image.GetWidth() * 3 / 5; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            // Each channel has a lower and an upper bound, so a pixel near (0.35, 0.17, 0.17)
            // counts while brighter reds and near-black shades do not.
            popup += c.r > 0.3f && c.r < 0.4f && c.g > 0.12f && c.g < 0.22f && c.b > 0.12f && c.b < 0.22f;
        }
    EXPECT_GT(popup, 100);
}
