// Sprite requests: three catalogue loads at a time in request order, the cache by GUID, cancelling and failures.
#include "framework/assets/SpriteLoader.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestWorld.h"

using namespace game;
using engine::AssetReferenceSprite;

namespace {

AssetReferenceSprite SpriteAt(const std::string& address) {
    return AssetReferenceSprite(engine::ContentCatalog::DefaultGuid(address));
}

// Runs a loader of its own, without the service locator. Members go in reverse order, so the
// loader is destroyed before the world, and a load still running then is held off by the loader's
// lifetime check.
class SpriteLoaderTest : public ::testing::Test {
protected:
    SpriteLoaderTest() { engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/framework/assets/fixtures"); }

    // A callback that notes which sprite arrived.
    std::function<void(engine::Sprite*)> Note(std::string tag) {
        // An entry reads tag:sprite, such as 1:coin, so one comparison covers who was called, with
        // what and in which order.
        return [this, tag](engine::Sprite* sprite) {
            arrived.push_back(tag + ":" + (sprite ? sprite->GetName() : "null"));
        };
    }

    engine::testing::TestWorld world;
    SpriteLoader loader;
    std::vector<std::string> arrived;
};

TEST_F(SpriteLoaderTest, LoadsThreeAtATimeInRequestOrder) {
    const SpriteRequestHandle coin = loader.Request(SpriteAt("Icons/Coin"), Note("1"));
    loader.Request(SpriteAt("Icons/Gem"), Note("2"));
    loader.Request(SpriteAt("Icons/Star"), Note("3"));
    const SpriteRequestHandle heart = loader.Request(SpriteAt("Icons/Heart"), Note("4"));
    ASSERT_TRUE(coin.IsValid());
    // Numbers start at 1 and count the requests that reach the queue; those answered from the
    // cache take none.
    EXPECT_EQ(coin.Request->Id, 1);
    EXPECT_EQ(heart.Request->Id, 4);
    EXPECT_EQ(loader.ActiveCount(), 3);
    EXPECT_EQ(loader.PendingCount(), 1);
    EXPECT_FALSE(heart.Request->Operation.IsValid()) << "the fourth waits for a free slot";

    // Within this step the three loads finish, and a slot they free already starts heart through
    // PumpQueue; its own load needs another step.
    world.Step(1);
    EXPECT_EQ(arrived, (std::vector<std::string>{"1:coin", "2:gem", "3:star"}));
    EXPECT_TRUE(heart.Request->Operation.IsValid()) << "it started as soon as a slot was freed";
    EXPECT_EQ(loader.ActiveCount(), 1);
    EXPECT_EQ(loader.PendingCount(), 0);

    world.Step(1);
    EXPECT_EQ(arrived.back(), "4:heart");
    EXPECT_EQ(loader.ActiveCount(), 0);
    EXPECT_EQ(engine::Addressables::ReferenceCount("Icons/Coin"), 1) << "cached sprites stay loaded";
}

TEST_F(SpriteLoaderTest, ACachedSpriteArrivesInsideTheRequest) {
    loader.Request(SpriteAt("Icons/Coin"), Note("first"));
    world.Step(1);
    const SpriteRequestHandle again = loader.Request(SpriteAt("Icons/Coin"), Note("again"));
    EXPECT_FALSE(again.IsValid());
    EXPECT_EQ(arrived, (std::vector<std::string>{"first:coin", "again:coin"}));
    EXPECT_EQ(loader.ActiveCount(), 0);
    EXPECT_EQ(engine::Addressables::ReferenceCount("Icons/Coin"), 1) << "no second catalogue load";
}

TEST_F(SpriteLoaderTest, CancellingDropsTheCallbackButARunningLoadStillFillsTheCache) {
    const SpriteRequestHandle running = loader.Request(SpriteAt("Icons/Coin"), Note("running"));
    loader.Request(SpriteAt("Icons/Gem"), Note("gem"));
    loader.Request(SpriteAt("Icons/Star"), Note("star"));
    const SpriteRequestHandle queued = loader.Request(SpriteAt("Icons/Heart"), Note("queued"));
    loader.Request(SpriteAt("Icons/Key"), Note("key"));
    // Coin, gem and star hold the slots; heart and key wait. In the first step coin's completion
    // fills the cache without a call, PumpQueue drops the cancelled heart, and key takes the free
    // slot, to arrive a step later.
    loader.Cancel(running);
    loader.Cancel(queued);
    loader.Cancel(SpriteRequestHandle::Invalid);
    world.Step(3);

    EXPECT_EQ(arrived, (std::vector<std::string>{"gem:gem", "star:star", "key:key"}));
    EXPECT_FALSE(queued.Request->Operation.IsValid()) << "a cancelled queued request never loads";
    EXPECT_EQ(engine::Addressables::ReferenceCount("Icons/Heart"), 0);
    loader.Request(SpriteAt("Icons/Coin"), Note("later"));
    EXPECT_EQ(arrived.back(), "later:coin") << "answered from the cache the cancelled load filled";
}

TEST_F(SpriteLoaderTest, RequestsForOneUncachedSpriteEachLoadAndEachCallBack) {
    loader.Request(SpriteAt("Icons/Coin"), Note("a"));
    // Coin is loading but not cached when this request is pumped, so it becomes a second load with
    // a slot of its own.
    loader.Request(SpriteAt("Icons/Coin"), Note("b"));
    EXPECT_EQ(loader.ActiveCount(), 2);
    world.Step(1);
    EXPECT_EQ(arrived, (std::vector<std::string>{"a:coin", "b:coin"}));
}

TEST_F(SpriteLoaderTest, AFailedLoadIsLoggedCallsNothingAndLetsTheNextOneStart) {
    const AssetReferenceSprite missing = SpriteAt("Icons/Nope");
    loader.Request(missing, Note("missing"));
    loader.Request(SpriteAt("Icons/Gem"), Note("gem"));
    loader.Request(SpriteAt("Icons/Star"), Note("star"));
    // Four requests are one more than the slots, so this one starts only after a slot is handed
    // back, by the failed load or a finished one.
    loader.Request(SpriteAt("Icons/Key"), Note("key"));
    world.Step(2);
    EXPECT_EQ(arrived, (std::vector<std::string>{"gem:gem", "star:star", "key:key"}));
    ASSERT_EQ(world.Errors().size(), 1u);
    // rfind from position 0 can match only at the start, so this checks how the message begins;
    // the loader adds the load's own error after it.
    EXPECT_EQ(world.Errors()[0].rfind("SpriteLoader: failed to load sprite " + missing.AssetGUID() + ": ", 0), 0u)
        << world.Errors()[0];
    EXPECT_NE(world.Errors()[0].find("has no entry with the key"), std::string::npos) << "the load's own error";
}

TEST_F(SpriteLoaderTest, AnInvalidReferenceIsIgnoredAndAMissingCallbackRefused) {
    // The text is no valid key, so Request returns before it touches the callback or the queue.
    // The empty handle looks the same as after a cached answer; the difference is that nothing is
    // called.
    const SpriteRequestHandle none = loader.Request(AssetReferenceSprite("not a guid"), Note("never"));
    EXPECT_FALSE(none.IsValid());
    EXPECT_THROW(loader.Request(SpriteAt("Icons/Coin"), nullptr), engine::ArgumentNullError);
    world.Step(2);
    EXPECT_TRUE(arrived.empty());
    EXPECT_TRUE(world.Errors().empty());
    EXPECT_EQ(loader.ActiveCount(), 0);
}

}  // namespace
