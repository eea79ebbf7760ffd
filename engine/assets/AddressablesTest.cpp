/*
 * Exercises the catalogue API end to end against fixture content: start, loads, failures,
 * reference counts, cancelling, blocking waits and instances. Tests start operations, advance the
 * world by a frame with Step so that queued work runs, then check handles, tasks, counts and
 * logged errors. Operations on assets that are already loaded are checked without a step, which
 * proves that they finish inside the call. The expected names, counts and texts depend on the
 * files under the fixtures folder, so a change there has to be matched here.
 */
#include "engine/assets/Addressables.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

using fixtures::Probe;
using fixtures::ProbeConfig;

// The world member is built before the constructor body runs, so the content root is set with a
// world already in place. Each test gets a new fixture and points the root at the fixture
// catalogue again.
class AddressablesTest : public ::testing::Test {
protected:
    AddressablesTest() { ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/assets/fixtures"); }
    testing::TestWorld world;
};

TEST_F(AddressablesTest, TheCatalogueStartsOnALaterFrame) {
    auto start = Addressables::InitializeAsync();
    ASSERT_TRUE(start.IsValid());
    // Nothing may happen inside the call: status, progress and locators must all still show the
    // state before the start.
    EXPECT_FALSE(start.IsDone());
    EXPECT_EQ(start.Status(), AsyncOperationStatus::None);
    EXPECT_FLOAT_EQ(start.PercentComplete(), 0.0f);
    EXPECT_TRUE(Addressables::ResourceLocators().empty());
    int reported = 0;
    // Adds 1 only if the handle is done when the callback runs, so a final value of 1 proves both
    // a single call and the right moment.
    start.Completed([&](const AsyncOperationHandle<IResourceLocator*>& h) { reported += h.IsDone(); });
    world.Step(1);
    EXPECT_EQ(start.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(reported, 1);
    EXPECT_FLOAT_EQ(start.PercentComplete(), 1.0f);
    ASSERT_NE(start.Result(), nullptr);
    EXPECT_EQ(Addressables::ResourceLocators(), std::vector<IResourceLocator*>{start.Result()});
    EXPECT_EQ(Addressables::CatalogName(), "Test catalogue");
    // Asking again once it has started answers at once; a callback on a done handle runs on the next frame.
    auto again = Addressables::InitializeAsync();
    EXPECT_TRUE(again.IsDone());
    again.Completed([&](const AsyncOperationHandle<IResourceLocator*>&) { ++reported; });
    EXPECT_EQ(reported, 1);
    world.Step(1);
    EXPECT_EQ(reported, 2);
}

TEST_F(AddressablesTest, AFailedStartIsReportedAndFailsEveryLoad) {
    // Replaces the root set by the fixture before anything has asked for the catalogue.
    ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures");  // no catalog.json there
    auto start = Addressables::InitializeAsync();
    auto task = start.Task();
    // Queued while the start is still pending, so one step must settle both: the start fails with
    // the file error, the load with a text that says the catalogue could not start.
    auto load = Addressables::LoadAssetAsync<Sprite>("Icons/Dot");
    world.Step(1);
    EXPECT_EQ(start.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(start.ErrorMessage().find("'catalog.json' cannot be read"), std::string::npos) << start.ErrorMessage();
    // The task was taken before the failure and must still receive it.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(load.ErrorMessage().find("The asset catalogue could not start"), std::string::npos);
    EXPECT_EQ(load.Result(), nullptr);
}

TEST_F(AddressablesTest, LoadsByAddressGuidLabelLocationAndReference) {
    // These loads are all started before the catalogue has, so none can finish inside its call,
    // and the single step below must complete them together.
    auto sprite = Addressables::LoadAssetAsync<Sprite>("Icons/Dot");
    // The same kind of call takes a GUID in place of an address.
    auto enemy = Addressables::LoadAssetAsync<GameObject>("0123456789abcdef0123456789abcdef");
    auto config = Addressables::LoadAssetAsync<ProbeConfig>("Configs/Speed");
    auto notes = Addressables::LoadAssetAsync<TextAsset>("Texts/Notes");
    auto beep = Addressables::LoadAssetAsync<AudioClip>("Sounds/Beep");
    std::vector<std::string> seen;
    auto icons = Addressables::LoadAssetsAsync<Sprite>("icons", [&](Sprite* s) { seen.push_back(s->GetName()); });
    // Asking for Object accepts entries of different types, so this label gives both a sprite and
    // a template.
    auto red = Addressables::LoadAssetsAsync<Object>("mode_red_light");
    EXPECT_FALSE(sprite.IsDone());
    world.Step(1);
    ASSERT_NE(sprite.Result(), nullptr);
    EXPECT_EQ(sprite.Result()->GetName(), "dot");
    ASSERT_NE(enemy.Result(), nullptr);
    EXPECT_EQ(enemy.Result()->GetName(), "Enemy");
    ASSERT_NE(config.Result(), nullptr);
    EXPECT_EQ(config.Result()->_value, 12);
    EXPECT_EQ(notes.Result()->GetText(), "some notes\n");
    ASSERT_NE(beep.Result(), nullptr);
    EXPECT_EQ(beep.Result()->GetSamples(), 800);
    // The callbacks ran in catalogue order, once per asset.
    EXPECT_EQ(seen, (std::vector<std::string>{"dot", "white"}));
    EXPECT_EQ(icons.Result().size(), 2u);
    // Each entry as its own type: the sprite entry gives its sprite, not its texture.
    EXPECT_EQ(red.Result(), (std::vector<Object*>{sprite.Result(), enemy.Result()}));
    // Three operations hold the sprite: the direct load, the "icons" label and the
    // "mode_red_light" label.
    EXPECT_EQ(Addressables::ReferenceCount("Icons/Dot"), 3);

    // An asset reference read from content resolves its address to the entry's GUID.
    const AssetReferenceSprite& reference = config.Result()->_iconReference;
    EXPECT_TRUE(reference.RuntimeKeyIsValid());
    EXPECT_EQ(reference.Address(), "Icons/Dot");
    auto byReference = Addressables::LoadAssetAsync<Sprite>(reference);
    EXPECT_TRUE(byReference.IsDone());  // already loaded: done inside the call
    EXPECT_EQ(byReference.Result(), sprite.Result());

    // The label has two entries, as red shows; the type filter leaves the sprite. No step is
    // needed because the catalogue has already started.
    auto locations = Addressables::LoadResourceLocationsAsync("mode_red_light", &AssetTypeOf<Sprite>());
    ASSERT_TRUE(locations.IsDone());
    ASSERT_EQ(locations.Result().size(), 1u);
    auto byLocation = Addressables::LoadAssetAsync<Sprite>(locations.Result()[0]);
    // Read without a step: the file of this location is in use, so the load finishes inside the
    // call.
    EXPECT_EQ(byLocation.Result(), sprite.Result());
    // An unknown key is a success with no locations here, while loading such a key fails.
    EXPECT_TRUE(Addressables::LoadResourceLocationsAsync("nothing").Result().empty());
    // Three errors come from the catalogue's bad entries, as the instance test below shows, and
    // one more from the atlas sprite.
    EXPECT_EQ(world.Errors().size(), 4u) << "the catalogue's bad entries and the atlas sprite that does not fit";
}

TEST_F(AddressablesTest, AnOperationThatCannotLoadFailsWithAClearText) {
    // Handles of different result types fit in one table because each converts to the untyped
    // handle. All cases start before the single step.
    struct Case {
        AsyncOperationHandle<> handle;
        const char* text;
    } cases[] = {
        {Addressables::LoadAssetAsync<Sprite>("Nope"),
         "The asset catalogue 'Test catalogue' has no entry with the key 'Nope' (asked as Sprite)."},
        {Addressables::LoadAssetAsync<Sprite>("Enemy"), "The asset 'Enemy' is a GameObject, not a Sprite."},
        {Addressables::LoadAssetAsync<GameObject>("Broken"),
         "The asset 'Broken' (templates/Broken.json) could not be loaded: the file is not valid JSON"},
        {Addressables::LoadAssetAsync<GameObject>("Missing"),
         "The asset 'Missing' (templates/Nope.json) could not be loaded: the file cannot be read"},
        {Addressables::LoadAssetAsync<Sprite>(AssetReferenceSprite()),
         "The AssetReferenceSprite has no valid runtime key."},
        {Addressables::LoadAssetsAsync<Sprite>("nothing"),
         "The asset catalogue 'Test catalogue' has no entry with the key 'nothing' (asked as Sprite)."},
        {Addressables::InstantiateAsync("Icons/Dot"), "The asset 'Icons/Dot' is a Sprite, not a GameObject."},
    };
    world.Step(1);
    for (const auto& c : cases) {
        EXPECT_EQ(c.handle.Status(), AsyncOperationStatus::Failed) << c.text;
        // Searches for a part of the message, so a case may leave out the end, such as the detail
        // a JSON parser adds.
        EXPECT_NE(c.handle.ErrorMessage().find(c.text), std::string::npos) << c.handle.ErrorMessage();
    }
    // The file was asked for as a Sprite and turned out to be a GameObject; that refusal must not
    // leave a count behind.
    EXPECT_EQ(Addressables::ReferenceCount("Enemy"), 0);  // a failed load holds nothing
    // The task alone is enough to wait on: the catalogue keeps the operation until it has run.
    auto task = Addressables::LoadAssetAsync<Sprite>("Nope").Task();
    world.Step(1);
    EXPECT_TRUE(task.IsFaulted());
    // The task throws the operation's own error with its type kept, so callers can catch a missing
    // key separately.
    EXPECT_THROW(task.Result(), KeyNotFoundError);
}

// The asset stays while any handle holds it; the last release unloads it and every Ref to it reads null.
TEST_F(AddressablesTest, ReferenceCountsFollowOverlappingLoadsAndReleases) {
    auto first = Addressables::LoadAssetAsync<Sprite>("Icons/Dot");
    auto second = Addressables::LoadAssetAsync<Sprite>("Icons/Dot");
    auto label = Addressables::LoadAssetsAsync<Sprite>("mode_red_light");
    world.Step(1);
    // Refs are kept instead of raw pointers because they can still be asked after the asset is
    // unloaded.
    Ref<Sprite> sprite(first.Result());
    Ref<Texture2D> texture(sprite->GetTexture());
    // Overlapping loads share one object; only the count grows, to 3 with the label load.
    EXPECT_EQ(second.Result(), sprite.Get());
    EXPECT_EQ(label.Result(), std::vector<Sprite*>{sprite.Get()});

    // From 3 counts, releasing first leaves 2 and releasing the label load leaves 1, held by
    // second.
    struct Step {
        AsyncOperationHandle<> release;
        int count;
    } steps[] = {{first, 2}, {label, 1}};
    for (const auto& s : steps) {
        // The table holds copies of the handles, so this also shows that releasing a copy releases
        // the operation; first itself is checked further down.
        Addressables::Release(s.release);
        EXPECT_FALSE(s.release.IsValid());
        EXPECT_EQ(Addressables::ReferenceCount("Icons/Dot"), s.count);
        EXPECT_TRUE(sprite);
    }
    auto third = Addressables::LoadAssetAsync<Sprite>("Icons/Dot");
    // The asset is still held by second, so this load completes inside the call and takes the
    // count from 1 to 2.
    EXPECT_TRUE(third.IsDone());
    EXPECT_EQ(Addressables::ReferenceCount("Icons/Dot"), 2);
    Addressables::Release(second);
    Addressables::Release(third);
    EXPECT_EQ(Addressables::ReferenceCount("Icons/Dot"), 0);
    EXPECT_FALSE(sprite);
    // The texture was reached only through the sprite and must be unloaded along with it.
    EXPECT_FALSE(texture);
    EXPECT_THROW(first.Result(), InvalidOperationError);

    // A new load makes a new object; releasing a released handle is logged and changes nothing.
    auto fourth = Addressables::LoadAssetAsync<Sprite>("Icons/Dot");
    world.Step(1);
    ASSERT_NE(fourth.Result(), nullptr);
    // Compares ids, not pointers: a new object could be placed at the address of the old one. The
    // Ref still gives the old id after its object is gone.
    EXPECT_NE(fourth.Result()->GetObjectId(), sprite.GetObjectId());
    Addressables::Release(first);
    EXPECT_EQ(world.LogCount("attempting to release an invalid operation handle"), 1);
    // The stale handle refers to the same asset as fourth, so a second release that got through
    // would show up as 0 here.
    EXPECT_EQ(Addressables::ReferenceCount("Icons/Dot"), 1);
}

TEST_F(AddressablesTest, ReleasingAPendingLoadCancelsIt) {
    auto load = Addressables::LoadAssetAsync<ProbeConfig>("Configs/Speed");
    auto task = load.Task();
    bool called = false;
    load.Completed([&](const AsyncOperationHandle<ProbeConfig*>&) { called = true; });
    // Released before any step, so the load is still queued and has no asset yet.
    Addressables::Release(load);
    // Steps past the frame on which the load would have run, to show that the cancelled operation
    // neither calls back nor loads.
    world.Step(2);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(called);
    EXPECT_EQ(Addressables::ReferenceCount("Configs/Speed"), 0);
}

TEST_F(AddressablesTest, WaitForCompletionLoadsInsideTheCall) {
    auto load = Addressables::LoadAssetAsync<ProbeConfig>("Configs/Speed");
    // No step comes before this, so the wait has to start the catalogue and load the asset by
    // itself.
    ProbeConfig* config = load.WaitForCompletion();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->_title, "speed");
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Task().IsCompletedSuccessfully());
    world.Step(1);  // the queued run finds it done
    // If the queued run acquired the asset again, the count would be 2.
    EXPECT_EQ(Addressables::ReferenceCount("Configs/Speed"), 1);
    // A catalogue copy is its own object, apart from the resource of the same file (there is none here).
    EXPECT_EQ(Resources::Load<ProbeConfig>("Configs/Speed"), nullptr);
}

TEST_F(AddressablesTest, InstancesAreTrackedAndReleaseTheirTemplate) {
    GameObject* parent = GameObject::Create("Parent");
    // The offset makes the parent's effect visible: the template's local position of zero ends up
    // at x = 10 in the world.
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    auto made = Addressables::InstantiateAsync("Enemy", parent->GetTransform());
    world.Step(1);
    GameObject* one = made.Result();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetName(), "Enemy(Clone)");
    EXPECT_EQ(one->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_EQ(one->GetTransform()->GetPosition(), Vector3(10, 0, 0));
    auto* probe = one->GetComponent<Probe>();
    // A reference inside the template must point to the child of the copy, not to the child of the
    // template.
    EXPECT_EQ(probe->_target.Get(), one->ChildObject(0)->GetComponent<Probe>());
    ASSERT_NE(probe->_sprite.Get(), nullptr);  // a reference by address inside the template
    EXPECT_EQ(probe->_config->_value, 12);
    EXPECT_EQ(Addressables::ReferenceCount("Enemy"), 1);

    // The second overload takes a world pose and no parent, so the position is expected back
    // unchanged.
    auto again = Addressables::InstantiateAsync("Enemy", Vector3(0, 5, 0), Quaternion::identity());
    ASSERT_TRUE(again.IsDone());  // the template is loaded: made inside the call
    GameObject* two = again.Result();
    EXPECT_EQ(two->GetTransform()->GetPosition(), Vector3(0, 5, 0));
    // Each instance holds its own count on the template, so two copies give 2.
    EXPECT_EQ(Addressables::ReferenceCount("Enemy"), 2);
    // One Awake for each of the two copies; loading the template itself must not wake it.
    EXPECT_EQ(world.LogCount("Awake enemy"), 2);

    // The parent was made with Create and is not tracked, so it is refused and left alone.
    EXPECT_FALSE(Addressables::ReleaseInstance(parent));
    EXPECT_TRUE(Addressables::ReleaseInstance(one));
    // Releasing the instance releases the operation that made it, so its handle turns invalid
    // without a call to Release.
    EXPECT_FALSE(made.IsValid());
    EXPECT_EQ(Addressables::ReferenceCount("Enemy"), 1);
    // Taking a Ref after the release works because the object is destroyed only when the frame
    // ends; the step then clears it.
    Ref<GameObject> oneRef(one);
    world.Step(1);
    EXPECT_FALSE(oneRef);

    // An instance destroyed by other means gives its template back at the end of that frame.
    Object::Destroy(two);
    world.Step(1);
    EXPECT_EQ(Addressables::ReferenceCount("Enemy"), 0);
    EXPECT_FALSE(again.IsValid());
    EXPECT_FALSE(Addressables::ReleaseInstance(two));
    EXPECT_EQ(world.Errors().size(), 3u) << "only the catalogue's own bad entries";
}

}  // namespace
}  // namespace engine
