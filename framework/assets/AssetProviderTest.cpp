// The asset service over a small fixture catalogue: its start, label preloads with their counts and rollback,
// counted loads (preloaded, keyed, overlapping, blocking), the error texts, instances and releasing everything.
#include "framework/assets/AssetProvider.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestWorld.h"

using namespace game;
using engine::Addressables;
using engine::AssetReference;
using engine::GameObject;

namespace {

// FW_SOURCE_DIR must expand to a string literal, because the compiler joins it to the rest of the
// path. The test class makes this folder the content root; the failed-start test points at the
// templates folder below it instead.
constexpr const char* kFixtures = FW_SOURCE_DIR "/framework/assets/fixtures";

// The GUID is worked out from the address alone, so this also gives a well-formed reference to an
// address the catalogue does not list. "Props/Nope" is used that way to reach the errors for
// unknown assets.
AssetReference ReferenceTo(const std::string& address) {
    return AssetReference(engine::ContentCatalog::DefaultGuid(address));
}

// Uses the same derivation as ReferenceTo, so for a reference to a whole asset this string is also
// its runtime key. That is why a load through ReferenceTo("Props/Crate") is counted under
// Guid("Props/Crate") and not under the address.
std::string Guid(const std::string& address) {
    return engine::ContentCatalog::DefaultGuid(address);
}

// The message of a failed task, or of the error a call throws.
template <class T>
std::string ErrorOf(const engine::Task<T>& task) {
    // A task that succeeded or is still running has no error, and rethrowing a null exception
    // pointer is undefined. The placeholder text also makes a failed comparison readable. For a
    // wrapped error only the outer message is returned.
    if (!task.Error()) return "<no error>";
    try {
        std::rethrow_exception(task.Error());
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Runs a preload routine on a host and keeps what it stopped with.
struct RoutineHost : engine::Component {
    std::string outcome;
    engine::Routine Preload(AssetProvider* assets, std::string label) {
        try {
            engine::Routine preload = assets->PreloadLabelRoutine(label);
            // The await has to sit inside the try: a preload that fails or is cancelled in a later
            // frame throws here, when this routine is resumed, and not where it was created.
            co_await preload;
            outcome = "done";
        } catch (const std::exception& e) {
            outcome = e.what();
        }
    }
};

class AssetProviderTest : public ::testing::Test {
protected:
    // The body runs once world and assets have been built and before the test itself, so the root
    // is in place by the time a test starts the service. It is set on a shared ContentSystem, not
    // on the provider.
    AssetProviderTest() { engine::ContentSystem::Get().SetRoot(kFixtures); }

    // Runs frames until the task has completed.
    template <class T>
    void Finish(const engine::Task<T>& task) {
        // A faulted task counts as completed too, so callers that need success must check for it.
        // ASSERT_TRUE leaves only this helper: after a timeout of 30 frames the failure is
        // recorded but the calling test carries on.
        ASSERT_TRUE(world.StepUntil([&] { return task.IsCompleted(); }, 30));
    }
    // The catalogue's own count of an asset's users.
    static int Loaded(const std::string& address) { return Addressables::ReferenceCount(address); }

    // Members are destroyed in reverse order, so the provider goes while the world is still there.
    // Swapping these two declarations would turn that round.
    engine::testing::TestWorld world;
    AssetProvider assets;
};

TEST_F(AssetProviderTest, ReportsOnALaterFrameAndOnlyOnce) {
    int reports = 0;
    assets.onInitialized.Add([&] { ++reports; });
    assets.Initialize();
    EXPECT_EQ(reports, 0) << "never inside the call: the start-up waits for it";
    EXPECT_FALSE(assets.IsInitialized());
    world.Step(3);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(assets.IsInitialized());
    // A second call after the start has completed must not raise the event again, so the count
    // stays at 1 through two more frames.
    assets.Initialize();
    world.Step(2);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(assets.InitializationTask().IsCompletedSuccessfully());
}

TEST(AssetProviderStartTest, AStartCutShortByShutdownReportsNothing) {
    int reports = 0;
    {
        // No frame is stepped, so the start is still pending when the block ends; assets is
        // destroyed first, then world. The counter lives outside the block because the handler
        // holds it by reference and it is read after both are gone.
        engine::testing::TestWorld world;
        AssetProvider assets;
        assets.onInitialized.Add([&] { ++reports; });
        assets.Initialize();
    }
    EXPECT_EQ(reports, 0);
}

// A plain TEST is used because the shared test class would set the working fixture root in its
// constructor.
TEST(AssetProviderStartTest, AFailedStartReportsOnceThenFailsEveryLoadAndIgnoresReleases) {
    engine::testing::TestWorld world;
    engine::ContentSystem::Get().SetRoot(std::string(kFixtures) + "/templates");  // no catalog.json there
    AssetProvider assets;
    int reports = 0;
    assets.onInitialized.Add([&] { ++reports; });
    assets.Initialize();
    world.Step(3);
    // The event says that the start is over, not that it worked: it fires once here while
    // IsInitialized stays false. A listener has to check that flag, since the initialization task
    // also completes without an error.
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(assets.IsInitialized());
    EXPECT_TRUE(assets.InitializationTask().IsCompletedSuccessfully()) << "the start itself never fails";
    EXPECT_TRUE(world.LogContains("catalog.json"));

    auto load = assets.Load<GameObject>(ReferenceTo("Props/Crate"));
    auto preload = assets.PreloadLabel("mode_a");
    auto instance = assets.Instantiate(ReferenceTo("Props/Crate"), nullptr);
    auto& host = *GameObject::Create("Host")->AddComponent<RoutineHost>();
    // The same failure is seen two ways: the three tasks carry the provider's general text with
    // the cause nested inside, while the routine ends with the cause itself.
    host.StartRoutine(host.Preload(&assets, "mode_a"));
    world.Step(2);
    for (const std::string& text : {ErrorOf(load), ErrorOf(preload), ErrorOf(instance)})
        EXPECT_EQ(text, "AssetProvider initialization failed.");
    try {
        load.Result();
    } catch (const engine::InvalidOperationError& e) {
        try {
            // This throws the nested exception if there is one, so the line after it is reached
            // only when the catalogue's error was lost in the wrapping.
            std::rethrow_if_nested(e);
            ADD_FAILURE() << "the catalogue's error is kept inside";
        } catch (const std::exception& inner) {
            EXPECT_NE(std::string(inner.what()).find("could not start"), std::string::npos) << inner.what();
        }
    }
    EXPECT_NE(host.outcome.find("could not start"), std::string::npos) << "the routine stops with the innermost error";

    // After a failed start nothing is held under these names, and the host was never made by the
    // provider. The four calls must pass without throwing and leave the host in the scene.
    assets.Release("Props/Crate");
    assets.ReleaseLabel("mode_a");
    assets.ReleaseInstance(host.GetGameObject());
    assets.ReleaseAll();
    EXPECT_NE(engine::GameObject::Find("Host"), nullptr);
}

TEST_F(AssetProviderTest, ALabelPreloadedTwiceLoadsOnceAndGoesWithItsLastRelease) {
    auto first = assets.PreloadLabel("mode_a");
    // The second request comes before the first has finished, with no Initialize call beforehand.
    // It joins the load in progress: the label's count becomes 2 while each asset keeps a single
    // catalogue handle.
    auto second = assets.PreloadLabel("mode_a");
    Finish(second);
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << ErrorOf(first);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(assets.GetLabelRefCount("mode_a"), 2);
    for (const char* address : {"Props/Crate", "Props/Barrel", "Icons/Coin", "Sounds/Whistle"})
        EXPECT_EQ(Loaded(address), 1) << address;
    EXPECT_EQ(Loaded("Props/Cone"), 0);

    // The count goes from 2 to 1 here and the assets stay. The next release takes it to 0, and
    // only then are the handles given back and the cached keys dropped.
    assets.ReleaseLabel("mode_a");
    EXPECT_TRUE(assets.IsLoaded(ReferenceTo("Props/Crate")));
    assets.ReleaseLabel("mode_a");
    EXPECT_EQ(assets.GetLabelRefCount("mode_a"), 0);
    for (const char* address : {"Props/Crate", "Props/Barrel", "Icons/Coin", "Sounds/Whistle"}) {
        EXPECT_EQ(Loaded(address), 0) << address;
        EXPECT_EQ(assets.GetPreloadedRefCount(address), 0) << address;
        EXPECT_FALSE(assets.IsLoaded(ReferenceTo(address))) << address;
    }
    assets.ReleaseLabel("mode_a");  // one too many: ignored
}

TEST_F(AssetProviderTest, APreloadedAssetIsCachedUnderEveryKeyThatReachesItButItsOwnLabel) {
    Finish(assets.PreloadLabel("mode_a"));
    // The crate is reached by address, GUID, file path and its two other labels, each counting 1.
    // A count under "mode_shared" therefore does not mean that this label was preloaded;
    // GetLabelRefCount answers that. The label being preloaded is left out of its own keys, and
    // the cone is not part of it.
    const struct {
        std::string key;
        int count;
    } cases[] = {{"Props/Crate", 1}, {Guid("Props/Crate"), 1}, {"templates/Crate.json", 1},
                 {"mode_shared", 1}, {"mode_broken", 1},       {"mode_a", 0},
                 {"icons", 1},       {"Props/Cone", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(assets.GetPreloadedRefCount(c.key), c.count) << c.key;

    GameObject* crate = nullptr;
    ASSERT_TRUE(assets.TryGetLoaded(ReferenceTo("Props/Crate"), crate));
    EXPECT_EQ(crate->GetName(), "Crate");
    // The requested type comes from the second argument. An asset of another type gives false
    // here, whereas GetRequiredLoaded throws a type mismatch for it.
    engine::Sprite* notASprite = nullptr;
    EXPECT_FALSE(assets.TryGetLoaded(ReferenceTo("Props/Crate"), notASprite));
    EXPECT_EQ(assets.GetRequiredLoaded<engine::AudioClip>(ReferenceTo("Sounds/Whistle"))->GetName(), "whistle");
    EXPECT_EQ(assets.GetRefCount(Guid("Props/Crate")), 0) << "lookups never count";
}

TEST_F(AssetProviderTest, TwoLabelsShareAnAssetUnderTheSameKeys) {
    Finish(assets.PreloadLabel("mode_a"));
    Finish(assets.PreloadLabel("mode_shared"));
    // Each label adds its own count to a shared asset: 1 from mode_a and 1 from mode_shared make 2
    // for the crate, while the cone has only the second. Releasing mode_a takes its 1 back and
    // unloads the barrel, which nothing else holds.
    EXPECT_EQ(assets.GetPreloadedRefCount("Props/Crate"), 2);
    EXPECT_EQ(assets.GetPreloadedRefCount("Props/Cone"), 1);
    EXPECT_EQ(Loaded("Props/Crate"), 2) << "one catalogue handle per preload";

    assets.ReleaseLabel("mode_a");
    EXPECT_EQ(assets.GetPreloadedRefCount("Props/Crate"), 1);
    EXPECT_EQ(Loaded("Props/Crate"), 1);
    EXPECT_NE(assets.GetRequiredLoaded<GameObject>(ReferenceTo("Props/Crate")), nullptr);
    EXPECT_FALSE(assets.IsLoaded(ReferenceTo("Props/Barrel")));
}

TEST_F(AssetProviderTest, SpritesPreloadOnceFromEitherLocationList) {
    Finish(assets.PreloadLabel("mode_sprites"));  // nothing but sprites
    EXPECT_NE(assets.GetRequiredLoaded<engine::Sprite>(ReferenceTo("Icons/Gem")), nullptr);
    EXPECT_NE(assets.GetRequiredLoaded<engine::Sprite>(ReferenceTo("Icons/Star")), nullptr);
    Finish(assets.PreloadLabel("mode_a"));  // its sprite is in both of its lists
    // The coin turns up in both location lists of the label; taking it once from each would give 2
    // here and leave one handle too many.
    EXPECT_EQ(Loaded("Icons/Coin"), 1);
    EXPECT_EQ(assets.GetRequiredLoaded<engine::Sprite>(ReferenceTo("Icons/Coin"))->GetName(), "coin");
}

TEST_F(AssetProviderTest, BadArgumentsAndMissingAssetsFailWithTheirTexts) {
    EXPECT_THROW(
        {
            try {
                // A blank label is thrown straight from the call, not stored in the returned task.
                // The catch compares the text and then rethrows, so that EXPECT_THROW still sees
                // the exception and can check its type.
                assets.PreloadLabel("  ");
            } catch (const engine::ArgumentError& e) {
                EXPECT_STREQ(e.what(), "Label cannot be null or empty. (Parameter 'label')");
                throw;
            }
        },
        engine::ArgumentError);
    auto noLocations = assets.PreloadLabel("mode_nothing");
    auto blankAddress = assets.Load<GameObject>(std::string(" "));
    auto blankLabel = assets.LoadByLabel<GameObject>("");
    auto unknown = assets.Load<GameObject>(ReferenceTo("Props/Nope"));
    Finish(noLocations);
    Finish(unknown);
    EXPECT_EQ(ErrorOf(noLocations), "Fixture catalogue label 'mode_nothing' has no resource locations.");
    EXPECT_EQ(assets.GetLabelRefCount("mode_nothing"), 0) << "a failed preload leaves no entry";
    EXPECT_EQ(ErrorOf(blankAddress), "Address cannot be null or empty. (Parameter 'address')");
    EXPECT_EQ(ErrorOf(blankLabel), "Label cannot be null or empty. (Parameter 'label')");
    EXPECT_NE(ErrorOf(unknown).find("has no entry with the key"), std::string::npos) << ErrorOf(unknown);
    // A failed load must leave no count under its key, or a later load of that key would start
    // from a user that does not exist.
    EXPECT_EQ(assets.GetRefCount(Guid("Props/Nope")), 0);
    // No frame is stepped before the error is read: a reference without a key has already failed
    // when the call returns.
    auto noKey = assets.Load<GameObject>(engine::AssetReferenceGameObject());
    EXPECT_EQ(ErrorOf(noKey), "The AssetReferenceGameObject has no runtime key: it names no asset.");
}

TEST_F(AssetProviderTest, APreloadFailingMidwayLeavesEverythingAsItWas) {
    Finish(assets.PreloadLabel("mode_a"));
    // With only mode_a loaded these counts are 1, 0, 1, 1 and 0. The broken label shares the crate
    // and adds the stool, so a rollback that missed a step would show up as a 2 for the crate or a
    // 1 for the stool.
    const std::vector<std::string> keys{"Props/Crate", "mode_a", "mode_shared", "mode_broken", "Props/Stool"};
    std::vector<int> before;
    for (const auto& key : keys)
        before.push_back(assets.GetPreloadedRefCount(key));

    auto& host = *GameObject::Create("Host")->AddComponent<RoutineHost>();
    host.StartRoutine(host.Preload(&assets, "mode_broken"));  // the crate and the stool load, then the ghost fails
    ASSERT_TRUE(world.StepUntil([&] { return !host.outcome.empty(); }, 30));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; what follows in the message is left open.
    EXPECT_EQ(host.outcome.rfind(
                  "The asset 'Props/Ghost' (templates/Ghost.json) could not be loaded: the file cannot be read", 0),
              0u)
        << host.outcome;

    EXPECT_EQ(assets.GetLabelRefCount("mode_broken"), 0);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(assets.GetPreloadedRefCount(keys[i]), before[i]) << keys[i];
    // The rollback gives back only the handle the failed preload took. The crate keeps the one
    // that belongs to mode_a, while the stool, which had no other user, is unloaded.
    EXPECT_EQ(Loaded("Props/Crate"), 1);
    EXPECT_EQ(Loaded("Props/Stool"), 0);
    EXPECT_FALSE(assets.IsLoaded(ReferenceTo("Props/Stool")));

    // The label can be tried again from scratch.
    auto again = assets.PreloadLabel("mode_broken");
    Finish(again);
    EXPECT_TRUE(again.IsFaulted());
    EXPECT_EQ(Loaded("Props/Stool"), 0);
}

TEST_F(AssetProviderTest, ALabelReleasedWhileItStillLoadsStopsAndGivesEverythingBack) {
    Finish(assets.InitializationTask());
    auto& host = *GameObject::Create("Host")->AddComponent<RoutineHost>();
    host.StartRoutine(host.Preload(&assets, "mode_a"));
    // The label is counted as soon as the preload begins, before its assets are there. That gives
    // the release below something to take away, and reaching 0 is what cancels the load.
    ASSERT_EQ(assets.GetLabelRefCount("mode_a"), 1);
    assets.ReleaseLabel("mode_a");
    // The waiting routine learns of the cancellation only when it runs again, so some frames must
    // pass before its outcome is read.
    world.Step(5);
    EXPECT_EQ(host.outcome, "Preloading label 'mode_a' was canceled.");
    for (const char* address : {"Props/Crate", "Props/Barrel", "Icons/Coin", "Sounds/Whistle"}) {
        EXPECT_EQ(Loaded(address), 0) << address;
        EXPECT_EQ(assets.GetPreloadedRefCount(address), 0) << address;
    }
}

TEST_F(AssetProviderTest, AKeyedAssetLoadedTwiceNeedsTwoReleases) {
    const AssetReference loose = ReferenceTo("Props/Loose");
    auto first = assets.Load<GameObject>(loose);
    Finish(first);
    auto second = assets.Load<GameObject>(loose);
    Finish(second);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 2);
    EXPECT_EQ(Loaded("Props/Loose"), 1) << "the second user shares the first handle";

    assets.Release(loose);
    EXPECT_EQ(Loaded("Props/Loose"), 1);
    assets.Release(loose);
    EXPECT_EQ(Loaded("Props/Loose"), 0);
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 0);
    assets.Release(loose);  // nothing left: ignored

    // The count belongs to the key that was used for loading. A load by address is counted under
    // the address and is released by the address, not through the reference used above.
    auto byAddress = assets.Load<GameObject>(std::string("Props/Loose"));
    Finish(byAddress);
    EXPECT_EQ(assets.GetRefCount("Props/Loose"), 1);
    assets.Release("Props/Loose");
    EXPECT_EQ(Loaded("Props/Loose"), 0);
}

// A handle released behind the service's back (straight through the catalogue) is no use to anyone: the next
// lookup forgets the key and its count, and a later load starts afresh.
TEST_F(AssetProviderTest, ALookupDropsAKeyWhoseHandleBecameInvalid) {
    const AssetReference loose = ReferenceTo("Props/Loose");
    auto first = assets.Load<GameObject>(loose);
    Finish(first);
    const auto handles = assets.GetHandles(loose.RuntimeKey());
    ASSERT_EQ(handles.size(), 1u);
    // This handle and the provider's refer to the same operation, so releasing it here also
    // invalidates the one the provider keeps, without the provider being told.
    Addressables::Release(handles[0]);
    ASSERT_FALSE(handles[0].IsValid());
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 1) << "nothing noticed yet";

    GameObject* found = nullptr;
    // The lookup finds the dead handle, answers false and clears the key together with its count.
    // Without that, the load below would add to the old 1 and report 2.
    EXPECT_FALSE(assets.TryGetLoaded(loose, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 0);
    EXPECT_TRUE(assets.GetHandles(loose.RuntimeKey()).empty());

    auto again = assets.Load<GameObject>(loose);
    Finish(again);
    EXPECT_NE(again.Result(), nullptr);
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 1) << "a fresh handle, not the dead one's count plus one";
    assets.Release(loose);
    EXPECT_EQ(Loaded("Props/Loose"), 0);
    EXPECT_FALSE(world.LogContains("invalid operation handle")) << "the dead handle is never released twice";
}

TEST_F(AssetProviderTest, OverlappingLoadsOfOneKeyCountEachUser) {
    Finish(assets.InitializationTask());
    const AssetReference loose = ReferenceTo("Props/Loose");
    auto first = assets.Load<GameObject>(loose);
    auto second = assets.Load<GameObject>(loose);  // before the first has completed
    Finish(first);
    Finish(second);
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 2);
    // This Ref does not keep the asset loaded: Get() turns null once the asset is gone. A raw
    // pointer could not be tested after the last release.
    const engine::Ref<GameObject> asset(second.Result());

    assets.Release(loose);
    EXPECT_NE(asset.Get(), nullptr) << "the other user still holds it";
    assets.Release(loose);
    EXPECT_EQ(asset.Get(), nullptr);
    EXPECT_EQ(Loaded("Props/Loose"), 0);

    // Assets loaded by label are counted as one set under the label itself, in GetRefCount and not
    // in GetLabelRefCount. Two loads make 2, and each Release("mode_shared") takes one user off
    // the whole set.
    auto labelled = assets.LoadByLabel<GameObject>("mode_shared");
    auto labelledAgain = assets.LoadByLabel<GameObject>("mode_shared");
    Finish(labelled);
    Finish(labelledAgain);
    EXPECT_EQ(labelled.Result().size(), 2u);
    EXPECT_EQ(assets.GetRefCount("mode_shared"), 2);
    // Relies on the order of the result: the cone must be the last of the two assets. It is the
    // one to watch, as its catalogue count is checked at the end.
    const engine::Ref<GameObject> cone(labelled.Result().back());
    assets.Release("mode_shared");
    EXPECT_NE(cone.Get(), nullptr);
    assets.Release("mode_shared");
    EXPECT_EQ(cone.Get(), nullptr);
    EXPECT_EQ(Loaded("Props/Cone"), 0);
}

TEST_F(AssetProviderTest, ALoadAnsweredFromThePreloadIsCountedAndOutlivesTheLabel) {
    Finish(assets.PreloadLabel("mode_a"));
    const AssetReference crate = ReferenceTo("Props/Crate");
    GameObject* preloaded = assets.GetRequiredLoaded<GameObject>(crate);
    auto mine = assets.Load<GameObject>(crate);
    auto theirs = assets.Load<GameObject>(crate);
    Finish(theirs);
    EXPECT_EQ(mine.Result(), preloaded);
    EXPECT_EQ(theirs.Result(), preloaded);
    EXPECT_EQ(assets.GetRefCount(crate.RuntimeKey()), 2);

    assets.Release(crate);  // one user lets go: it takes only its own count
    EXPECT_EQ(assets.GetRefCount(crate.RuntimeKey()), 1);
    // Users and labels are counted apart. The two loads made 2, one release left 1, and dropping
    // the label does not touch that 1, so the crate stays until the last user releases it.
    assets.ReleaseLabel("mode_a");
    const engine::Ref<GameObject> asset(preloaded);
    EXPECT_NE(asset.Get(), nullptr) << "the label is gone, the remaining user is not";
    EXPECT_TRUE(assets.IsLoaded(crate));
    assets.Release(crate);
    EXPECT_EQ(asset.Get(), nullptr);
    EXPECT_EQ(Loaded("Props/Crate"), 0);
}

TEST_F(AssetProviderTest, ReleaseByReferenceTakesTheRuntimeKeysCountBeforeTheGuids) {
    AssetReference whole = ReferenceTo("Icons/Coin");
    AssetReference part = ReferenceTo("Icons/Coin");
    // Naming a sub-object changes the runtime key to the GUID followed by "[coin]", while the GUID
    // stays the same. The two loads therefore land under different keys, with a count of 1 each.
    part.SetSubObjectName("coin");
    auto byRuntimeKey = assets.Load<engine::Sprite>(part);
    Finish(byRuntimeKey);
    ASSERT_TRUE(byRuntimeKey.IsCompletedSuccessfully()) << ErrorOf(byRuntimeKey);
    auto byGuid = assets.Load<engine::Sprite>(whole);
    Finish(byGuid);
    const std::string guid = Guid("Icons/Coin");
    EXPECT_EQ(assets.GetRefCount(guid + "[coin]"), 1);
    EXPECT_EQ(assets.GetRefCount(guid), 1);

    // The first release takes the "[coin]" count from 1 to 0 and leaves the GUID's 1 alone.
    // Releasing the same reference again falls back to the GUID and takes that to 0 as well.
    assets.Release(part);
    EXPECT_EQ(assets.GetRefCount(guid + "[coin]"), 0);
    EXPECT_EQ(assets.GetRefCount(guid), 1) << "never both";
    assets.Release(part);  // its runtime key holds nothing now: the GUID's turn
    EXPECT_EQ(assets.GetRefCount(guid), 0);
    EXPECT_EQ(Loaded("Icons/Coin"), 0);
}

TEST_F(AssetProviderTest, GetRequiredLoadedLoadsOnTheSpotWithACountOfNoCaller) {
    Finish(assets.InitializationTask());
    const AssetReference loose = ReferenceTo("Props/Loose");
    // Nothing has loaded this asset yet, so it is loaded inside the call, with no frame stepped
    // before the result is used. The load leaves a count of 1; the second call finds the asset
    // already there and adds nothing.
    GameObject* asset = assets.GetRequiredLoaded<GameObject>(loose);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetName(), "Loose");
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 1);
    EXPECT_EQ(assets.GetRequiredLoaded<GameObject>(loose), asset);
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 1);

    auto user = assets.Load<GameObject>(loose);
    Finish(user);
    EXPECT_EQ(assets.GetRefCount(loose.RuntimeKey()), 2);
    assets.Release(loose);
    EXPECT_EQ(Loaded("Props/Loose"), 1) << "the blocking load's count stays until someone releases it";
}

TEST_F(AssetProviderTest, GetRequiredLoadedExplainsWhatIsMissing) {
    Finish(assets.PreloadLabel("mode_a"));
    // Only InvalidOperationError is turned into text. An error of another type passes through and
    // fails the test, so the comparisons below check the type as well.
    auto messageOf = [&](auto call) -> std::string {
        try {
            call();
        } catch (const engine::InvalidOperationError& e) {
            return e.what();
        }
        return "<no error>";
    };
    const std::string crate = Guid("Props/Crate");
    const std::string nope = Guid("Props/Nope");
    const std::string notPreloaded =
        "Addressable asset was not preloaded. Reference GUID: " + nope + ". Runtime key: " + nope + ".";
    const std::string hint = " Make sure the asset is Addressable and has one of the expected mode labels.";

    EXPECT_EQ(messageOf([&] { assets.GetRequiredLoaded<GameObject>(ReferenceTo("Props/Nope")); }),
              notPreloaded + " Expected mode labels: <none>. Owner scene: <unknown>." + hint);
    // A malformed GUID is turned down before any lookup text is built, so this message has no
    // keys, labels or scene in it.
    EXPECT_EQ(messageOf([&] { assets.GetRequiredLoaded<GameObject>(AssetReference("not a guid")); }),
              "Addressable asset reference is invalid and cannot be resolved synchronously.");

    // Blank labels and repeats are dropped and the order is kept, so these four entries appear in
    // the message as "mode_a, mode_b".
    assets.SetExpectedPreloadContext({"mode_a", " ", "mode_b", "mode_a"}, "Arena");
    EXPECT_EQ(messageOf([&] { assets.GetRequiredLoaded<engine::Sprite>(ReferenceTo("Props/Crate")); }),
              "Preloaded addressable asset type mismatch. Reference GUID: " + crate + ". Runtime key: " + crate +
                  ". Requested type: Sprite. Loaded type: GameObject. Expected mode labels: mode_a, mode_b."
                  " Owner scene: Arena.");
    assets.SetExpectedPreloadContext({}, " ");
    EXPECT_EQ(messageOf([&] { assets.GetRequiredLoaded<GameObject>(ReferenceTo("Props/Nope")); }),
              notPreloaded + " Expected mode labels: <none>. Owner scene: <unknown>." + hint);
    // The type mismatch above was only reported: it did not start a load of its own or leave a
    // count on the crate.
    EXPECT_EQ(assets.GetRefCount(crate), 0);
}

TEST_F(AssetProviderTest, InstancesAreTrackedUntilReleased) {
    GameObject* parent = GameObject::Create("Parent");
    auto made = assets.Instantiate(ReferenceTo("Props/Crate"), parent->GetTransform());
    Finish(made);
    GameObject* crate = made.Result();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_EQ(Loaded("Props/Crate"), 1);

    GameObject* stranger = GameObject::Create("Stranger");
    // An object the provider did not create is ignored. The frame stepped afterwards gives a
    // delayed destruction time to show before the object is looked up.
    assets.ReleaseInstance(stranger);
    world.Step(1);
    EXPECT_NE(engine::GameObject::Find("Stranger"), nullptr);

    // Taken before the release, because the plain pointer must not be used once the instance is
    // destroyed.
    const engine::Ref<GameObject> instance(crate);
    assets.ReleaseInstance(crate);
    world.Step(1);
    EXPECT_EQ(instance.Get(), nullptr);
    EXPECT_EQ(Loaded("Props/Crate"), 0);
}

TEST_F(AssetProviderTest, ReleaseAllLetsGoOfEverything) {
    Finish(assets.PreloadLabel("mode_a"));
    auto loose = assets.Load<GameObject>(ReferenceTo("Props/Loose"));
    // Together with the label and the keyed load this covers three kinds of holding: preloaded,
    // counted and instantiated. The cone is held only through its instance, so its count reaches 0
    // only if ReleaseAll deals with instances too.
    auto made = assets.Instantiate(ReferenceTo("Props/Cone"), nullptr);
    Finish(loose);
    Finish(made);
    const engine::Ref<GameObject> instance(made.Result());

    assets.ReleaseAll();
    world.Step(1);
    EXPECT_EQ(instance.Get(), nullptr);
    for (const char* address :
         {"Props/Crate", "Props/Barrel", "Icons/Coin", "Sounds/Whistle", "Props/Loose", "Props/Cone"})
        EXPECT_EQ(Loaded(address), 0) << address;
    EXPECT_EQ(assets.GetLabelRefCount("mode_a"), 0);
    EXPECT_EQ(assets.GetPreloadedRefCount("Props/Crate"), 0);
    EXPECT_FALSE(assets.IsLoaded(ReferenceTo("Props/Loose")));
}

}  // namespace
