// The image's loading look (placeholder, kept aspect, spinning), what enabling and disabling do to its load, and
// the sprites set directly.
#include "framework/assets/AsyncSpriteImage.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"

using namespace game;
using engine::GameObject;

namespace {

// The address goes through the catalogue's default GUID, so a name with no asset behind it, such
// as Icons/Nope, still makes a reference that starts a load.
engine::AssetReferenceSprite SpriteAt(const std::string& address) {
    return engine::AssetReferenceSprite(engine::ContentCatalog::DefaultGuid(address));
}

// Puts the loader service in place before the icon is created, then works on an instantiated copy
// and counts its SpriteLoaded events in `shown`. A test starts with the image enabled, without a
// reference and without a request.
class AsyncSpriteImageTest : public ::testing::Test {
protected:
    AsyncSpriteImageTest() {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/framework/assets/fixtures");
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<SpriteLoader>(std::make_unique<SpriteLoader>());
        loader = &ServiceLocator::GetService<SpriteLoader>();
        // The fixture's icon: the "heart" placeholder, spinning while it loads.
        auto load = engine::Addressables::LoadAssetAsync<GameObject>("Ui/Icon");
        GameObject* copy = GameObject::Instantiate(*load.WaitForCompletion());
        engine::Addressables::Release(load);
        image = copy->GetComponent<AsyncSpriteImage>();
        image->SpriteLoaded.AddListener([this] { ++shown; });
    }
    // Scenes go first, services after them, as in a run of the game.
    ~AsyncSpriteImageTest() override {
        // Images being destroyed cancel their requests through a plain pointer to the loader, so
        // the loader has to be there until the world is gone.
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    std::string Showing() const { return image->GetSprite() ? image->GetSprite()->GetName() : "none"; }
    float Spin() const { return image->GetTransform()->GetLocalEulerAngles().z; }

    engine::testing::TestWorld world;
    SpriteLoader* loader = nullptr;
    AsyncSpriteImage* image = nullptr;
    int shown = 0;
};

TEST_F(AsyncSpriteImageTest, ShowsTheSpinningPlaceholderUntilTheSpriteArrives) {
    EXPECT_EQ(Showing(), "heart") << "enabled with no reference: the loading look";
    engine::Transform* tick = image->GetTransform()->Find("Tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->GetGameObject()->IsActiveSelf());
    image->SetSpriteReference(SpriteAt("Icons/Coin"));
    EXPECT_TRUE(image->GetPreserveAspect());
    EXPECT_EQ(loader->ActiveCount(), 1);
    engine::Time::SetTimeScale(0);  // the spinner runs on unscaled time
    // One step is enough for the fixture's load to finish and its callback to run.
    world.Step(1);
    EXPECT_EQ(Showing(), "coin");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(tick->GetGameObject()->IsActiveSelf()) << "the template wires SpriteLoaded to its own copy's tick";
    EXPECT_FALSE(image->GetPreserveAspect()) << "its own setting is back";
    EXPECT_FLOAT_EQ(Spin(), 0.0f) << "the rotation is reset";
    EXPECT_TRUE(image->HasLoadedSprite());
    // The time scale is static state, so it is set back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(AsyncSpriteImageTest, TheSpinnerTurnsHalfATurnPerSecondWhileLoading) {
    // A failed load calls nobody, so the image stays in its loading state and goes on turning.
    image->SetSpriteReference(SpriteAt("Icons/Nope"));  // never arrives
    engine::Time::SetTimeScale(0);
    world.Step(15);
    // The turn is negative: with frames of 1/60 s, 15 steps make -45 degrees, read back as 315,
    // and 360 - 315 = 45. The step count has to stay below a full turn, 120 such frames, or the
    // reading wraps.
    const float turned = 360.0f - Spin();  // read back in [0, 360)
    EXPECT_NEAR(turned, 180.0f * 15 * engine::Time::unscaledDeltaTime(), 0.5f);
    EXPECT_EQ(Showing(), "heart");
    EXPECT_EQ(shown, 0);
    engine::Time::SetTimeScale(1);
}

TEST_F(AsyncSpriteImageTest, ADisabledImageOnlyKeepsTheReferenceUntilEnabled) {
    image->SetEnabled(false);
    image->SetSpriteReference(SpriteAt("Icons/Gem"));
    EXPECT_EQ(loader->ActiveCount(), 0);
    EXPECT_EQ(image->SpriteReference(), SpriteAt("Icons/Gem"));
    // OnEnable finds no kept sprite but a valid reference, and so makes the request itself.
    image->SetEnabled(true);
    EXPECT_EQ(loader->ActiveCount(), 1);
    world.Step(1);
    EXPECT_EQ(Showing(), "gem");
    EXPECT_EQ(shown, 1);
}

TEST_F(AsyncSpriteImageTest, DisablingCancelsTheLoadAndEnablingAsksAgainFromTheCache) {
    image->SetSpriteReference(SpriteAt("Icons/Star"));
    image->SetEnabled(false);
    EXPECT_FALSE(image->GetPreserveAspect());
    world.Step(1);  // the running load completes into the cache, calling nobody
    EXPECT_EQ(shown, 0);
    image->SetEnabled(true);
    EXPECT_EQ(Showing(), "star") << "answered from the cache inside the call";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(loader->ActiveCount(), 0);
}

TEST_F(AsyncSpriteImageTest, DirectSpritesAndClearing) {
    auto load = engine::Addressables::LoadAssetAsync<engine::Sprite>("Icons/Key");
    // The test holds its own handle to this sprite and releases it last, once the image no longer
    // shows it.
    engine::Sprite* key = load.WaitForCompletion();
    image->SetSpriteReference(SpriteAt("Icons/Coin"));
    // This cancels the running coin load; the two steps below give it time to finish, which must
    // change neither the picture nor the count.
    image->SetDirectSprite(key);
    EXPECT_EQ(Showing(), "key");
    EXPECT_EQ(shown, 1);
    world.Step(2);
    EXPECT_EQ(Showing(), "key") << "the dropped load shows nothing when it arrives";
    EXPECT_EQ(shown, 1);

    image->SetDirectSprite(nullptr);
    EXPECT_EQ(Showing(), "none");
    EXPECT_EQ(shown, 1) << "no sprite, no event";
    EXPECT_FALSE(image->HasLoadedSprite());

    image->Clear();
    EXPECT_EQ(Showing(), "heart");
    // Clear left `_isLoading` false, so Update returns before it touches the rotation.
    world.Step(5);
    EXPECT_FLOAT_EQ(Spin(), 0.0f) << "a cleared image does not spin";
    engine::Addressables::Release(load);
}

}  // namespace
