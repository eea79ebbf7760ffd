// The test ad in a real window (the test script runs these under Xvfb): a shown interstitial covers the screen, a
// player closes it with its close button once the countdown is over, and the banner is a strip at the bottom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "monetization/ads/AdMobService.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/TestAdOverlay.h"

using namespace game;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const engine::Color kSky(0.33f, 0.72f, 0.96f, 1);

class AdMobServiceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::testing::TestWorld::HasDisplay())
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        world = std::make_unique<engine::testing::TestWorld>();
        world->OpenWindow(kWidth, kHeight);
        ASSERT_FALSE(engine::RenderSystem::Get().IsHeadless());
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kSky);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // A window run waits for the player unless told otherwise.
        sdk::AdsBehaviour ads;
        ads.interstitial.durationSeconds = 1;
        sdk::MobileAds::Configure(ads);
        service = engine::GameObject::Create("AdMobService")->AddComponent<AdMobService>();
        service->SetIDs({"unit/interstitial", "unit/rewarded", "unit/banner", "unit/mrec"});
    }
    void TearDown() override {
        world.reset();
        sdk::MobileAds::Configure(sdk::AdsBehaviour{});
    }
    engine::Texture2D Shot() {
        auto path = world->DataDir() / "ads.png";
        EXPECT_TRUE(engine::Screenshot::CaptureToFile(path));
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        engine::Texture2D image;
        EXPECT_TRUE(image.LoadImage(bytes));
        return image;
    }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }

    std::unique_ptr<engine::testing::TestWorld> world;
    engine::EventSystem* events = nullptr;
    AdMobService* service = nullptr;
};

TEST_F(AdMobServiceWindowTest, AShownInterstitialCoversTheScreenUntilThePlayerClosesIt) {
    ASSERT_TRUE(world->StepUntil([&] { return service->CanShowInterstitial(); }));
    // A point left of the centre, clear of the texts and buttons.
    const int x = kWidth / 8, y = kHeight / 2;
    EXPECT_TRUE(Near(Shot().GetPixel(x, y), kSky));

    service->ShowInterstitial();
    world->Step(2);
    const engine::Color covered = Shot().GetPixel(x, y);
    EXPECT_FALSE(Near(covered, kSky)) << "the test ad is not drawn";

    // The close button appears when the countdown is over; the player's click closes the ad.
    const std::string close =
        std::string(sdk::TestAdOverlay::OBJECT_NAME) + "/Panel/" + sdk::TestAdOverlay::CLOSE_BUTTON;
    world->StepSeconds(1.5);
    EXPECT_TRUE(Near(Shot().GetPixel(x, y), covered)) << "the ad closed without the player";
    ASSERT_TRUE(events->ClickPath(close));
    world->Step(3);
    EXPECT_TRUE(world->LogContains("[AdMob] Interstitial closed"));
    EXPECT_TRUE(Near(Shot().GetPixel(x, y), kSky));

    service->ShowBanner(sdk::AdPosition::Bottom);
    world->StepSeconds(1);
    const engine::Texture2D withBanner = Shot();
    EXPECT_FALSE(Near(withBanner.GetPixel(kWidth / 2, 3), kSky)) << "no banner at the bottom";
    EXPECT_TRUE(Near(withBanner.GetPixel(kWidth / 2, kHeight - 3), kSky));
}

}  // namespace
