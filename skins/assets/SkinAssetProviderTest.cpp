// The skin model cache over a fake catalogue and a stepped clock (frames of 0.1 s): shared loads and holder
// counts, the four load slots, idle release, release during a load, knocked-out model pins, selected pins and
// the errors.
#include "skins/assets/SkinAssetProvider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/testing/FakeTemplateCatalog.h"
#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/UpdateContext.h"
#include "skins/assets/SkinAssetLoadException.h"
#include "skins/config/SkinConfig.h"

using namespace game;
using engine::GameObject;
using engine::Task;
using Kind = SkinAssetKind;

namespace {

constexpr const char* kFixtures = FW_SOURCE_DIR "/skins/assets/fixtures";

// The fixture's GUIDs: the kind, then the skin (riders from 0x11, bikes by their number).
std::string Guid(Kind kind, int skin) {
    // Four hex digits after 28 zeros make 32 characters and a terminator, which fit in the 40.
    // Bike 34 ends in "22", because the skin number is written in hex.
    char text[40];
    std::snprintf(text, sizeof text, "%028d%02x%02x", 0, static_cast<int>(kind), skin);
    return text;
}
std::string RiderGuid(Kind kind, int n) {
    return Guid(kind, 0x10 + n);
}
std::string BikeGuid(Kind kind, int n) {
    return Guid(kind, n);
}

// Gives the message a faulted task carries. The early return keeps a null error out of
// rethrow_exception, so a task that did not fail shows up as a text mismatch. An error not derived
// from std::exception would escape to the caller.
template <class T>
std::string ErrorOf(const Task<T>& task) {
    if (!task.Error()) return "<no error>";
    try {
        std::rethrow_exception(task.Error());
    } catch (const std::exception& e) {
        return e.what();
    }
}

class SkinAssetProviderTest : public ::testing::Test {
protected:
    // The content root is set before the asset system starts, and the world is stepped because
    // that start ends in a task. The provider is built but not initialized, so that a derived
    // fixture or the test itself decides when Initialize runs.
    explicit SkinAssetProviderTest(const char* root = kFixtures) {
        engine::ContentSystem::Get().SetRoot(root);
        context = GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
        assets.Initialize();
        world.StepUntil([&] { return assets.InitializationTask().IsCompleted(); }, 30);
        skins = std::make_unique<SkinAssetProvider>(assets, *context, catalog);
    }
    // The provider holds on to the update context, a component living in the world, so it goes
    // before the world shuts down. After a test that has already dropped it, the reset does
    // nothing.
    ~SkinAssetProviderTest() override {
        skins.reset();
        world.Shutdown();
    }

    SkinConfig* Rider(int n) const { return skins->FindConfig("Player" + std::to_string(n)); }
    SkinConfig* Bike(int n) const { return skins->FindConfig("Bike" + std::to_string(n)); }
    GameObject* Model(const std::string& name) { return GameObject::Create(name); }
    const SkinAssetProvider::Entry* EntryOf(const SkinConfig* cfg, Kind kind) const {
        return skins->FindEntry(cfg, kind);
    }
    // Tells "no entry" (-1) from "an entry nobody pins" (0). The tests rely on the difference: 0
    // means the model is still cached and idling, -1 that nothing is cached for that kind.
    int Pins(const SkinConfig* cfg, Kind kind) const {
        const auto* entry = EntryOf(cfg, kind);
        return entry ? entry->PinCount : -1;
    }
    // Ends the load of `guid` with a fresh template and lets the waiters resume.
    GameObject* Finish(const std::string& guid) {
        GameObject* model = Model(guid);
        catalog.Complete(guid, model);
        // Loads resume on later frames, not inside Complete, so the result can be checked only
        // after these steps.
        world.Step(2);
        return model;
    }

    // The order of the members matters: the world is built first and destroyed last, and the
    // provider comes after the catalogue and the assets it was given, so it never outlives them.
    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.1)};
    engine::testing::FakeTemplateCatalog catalog;
    AssetProvider assets;
    UpdateContext* context = nullptr;
    std::unique_ptr<SkinAssetProvider> skins;
};

class InitializedTest : public SkinAssetProviderTest {
protected:
    // The base constructor has already built the provider, so it can be initialized here, before
    // the test body starts.
    InitializedTest() { skins->Initialize(); }
};

// Asks for five riders and one bike in a single frame, two more than there are slots, and then
// ends loads one at a time to see who gets the freed slot.
TEST_F(InitializedTest, AtMostFourLoadsRunAndWaitersStartInArrivalOrderOnALaterFrame) {
    std::vector<Task<GameObject*>> loads;
    for (int n = 1; n <= 5; ++n)
        loads.push_back(skins->LoadPlayerRagdoll(Rider(n)));
    loads.push_back(skins->LoadBikeRagdoll(Bike(1)));
    world.Step(2);
    const std::vector<std::string> firstFour{RiderGuid(Kind::PlayerRagdoll, 1), RiderGuid(Kind::PlayerRagdoll, 2),
                                             RiderGuid(Kind::PlayerRagdoll, 3), RiderGuid(Kind::PlayerRagdoll, 4)};
    EXPECT_EQ(catalog.Started(), firstFour);
    EXPECT_EQ(skins->ActiveLoads(), 4);

    GameObject* first = Model("first");
    // Complete is called directly instead of through Finish, which would step the world and hide
    // whether the waiter started inside the call.
    catalog.Complete(RiderGuid(Kind::PlayerRagdoll, 1), first);
    EXPECT_EQ(catalog.Started().size(), 4u) << "the freed slot's waiter never starts inside the completing call";
    world.Step(3);
    ASSERT_EQ(catalog.Started().size(), 5u);
    EXPECT_EQ(catalog.Started().back(), RiderGuid(Kind::PlayerRagdoll, 5)) << "oldest waiter first";
    EXPECT_EQ(skins->ActiveLoads(), 4) << "the slot was handed on, not given back";
    ASSERT_TRUE(loads[0].IsCompletedSuccessfully());
    EXPECT_EQ(loads[0].Result(), first);

    Finish(RiderGuid(Kind::PlayerRagdoll, 2));
    // With the two frames in Finish this makes three, the same wait as for the first handover.
    // Rider 2's slot goes to the bike, the last one waiting.
    world.Step(1);
    ASSERT_EQ(catalog.Started().size(), 6u);
    EXPECT_EQ(catalog.Started().back(), BikeGuid(Kind::BikeRagdoll, 1));
    EXPECT_EQ(catalog.Running(), 4);

    // Nothing waits any more, so from here each finished load gives its slot back and the count
    // falls from 4 to 0.
    for (int n : {3, 4, 5})
        Finish(RiderGuid(Kind::PlayerRagdoll, n));
    Finish(BikeGuid(Kind::BikeRagdoll, 1));
    EXPECT_EQ(skins->ActiveLoads(), 0);
    for (const auto& load : loads)
        EXPECT_TRUE(load.IsCompletedSuccessfully());
}

// Follows one model through two idle periods: the first is cut short at 29 s by a new acquisition,
// the second runs out.
TEST_F(InitializedTest, HoldersShareOneLoadAndAnIdleModelGoesThirtySecondsAfterItsLastRelease) {
    SkinConfig* rider = Rider(1);
    const std::string guid = RiderGuid(Kind::PlayerRagdoll, 1);
    Task<GameObject*> a = skins->LoadPlayerRagdoll(rider);
    // Asked for while the first load is still running, so it joins that load: one start in the
    // catalogue, but two holders to release.
    Task<GameObject*> b = skins->LoadPlayerRagdoll(rider);
    GameObject* model = Finish(guid);
    EXPECT_EQ(catalog.StartedCount(guid), 1);
    ASSERT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());
    EXPECT_EQ(a.Result(), model);
    EXPECT_EQ(b.Result(), model);
    EXPECT_EQ(EntryOf(rider, Kind::PlayerRagdoll)->AssetRefCount, 2);

    skins->Release(rider, Kind::PlayerRagdoll);
    // Only this release brings the count to 0 and starts the 30 s. After 29 s the model must still
    // be there.
    skins->Release(rider, Kind::PlayerRagdoll);
    world.StepSeconds(29);
    EXPECT_TRUE(skins->IsLoaded(rider, Kind::PlayerRagdoll));

    Task<GameObject*> again = skins->LoadPlayerRagdoll(rider);
    ASSERT_TRUE(again.IsCompletedSuccessfully()) << "a loaded model is handed over at once";
    EXPECT_EQ(again.Result(), model);
    // 29 s and 5 s make 34 s since the count reached 0, so a deadline left over from that release
    // would have dropped the model by now.
    world.StepSeconds(5);
    EXPECT_TRUE(skins->IsLoaded(rider, Kind::PlayerRagdoll)) << "the acquisition at 29 s kept it";
    EXPECT_EQ(catalog.StartedCount(guid), 1);

    // The idle time starts afresh: the model is still loaded 29 s after this release and gone at
    // 31.2 s, together with its entry.
    skins->Release(rider, Kind::PlayerRagdoll);
    world.StepSeconds(29);
    EXPECT_TRUE(skins->IsLoaded(rider, Kind::PlayerRagdoll));
    EXPECT_FALSE(catalog.Released(guid));
    world.StepSeconds(2.2);
    EXPECT_TRUE(catalog.Released(guid));
    EXPECT_EQ(EntryOf(rider, Kind::PlayerRagdoll), nullptr);
}

// A release cannot drop a model that is still loading, so it only marks the entry, and the end of
// the load acts on the mark.
TEST_F(InitializedTest, AReleaseDuringTheLoadLetsGoAsSoonAsItEnds) {
    SkinConfig* rider = Rider(2);
    const std::string guid = RiderGuid(Kind::PlayerRagdoll, 2);
    Task<GameObject*> load = skins->LoadPlayerRagdoll(rider);
    world.Step(1);
    skins->Release(rider, Kind::PlayerRagdoll);
    ASSERT_NE(EntryOf(rider, Kind::PlayerRagdoll), nullptr);
    EXPECT_TRUE(EntryOf(rider, Kind::PlayerRagdoll)->ReleaseRequested);
    EXPECT_FALSE(catalog.Released(guid));

    // Finish steps just two frames, 0.2 s, far too short for the idle time to have released the
    // handle.
    Finish(guid);
    EXPECT_TRUE(catalog.Released(guid)) << "no 30 s wait";
    EXPECT_EQ(EntryOf(rider, Kind::PlayerRagdoll), nullptr);
    // Only the end of the task is required, so that its caller is not left waiting. Whether it
    // succeeded is not checked.
    EXPECT_TRUE(load.IsCompleted());
}

// A skin with its in-play and knocked-out kinds. When pinsRagdoll is false the skin has no
// knocked-out model, and the test expects no entry for it at any point.
struct PiggybackCase {
    const char* skin;
    Kind gameplay;
    Kind ragdoll;
    bool pinsRagdoll;
};

class PiggybackTest : public InitializedTest, public ::testing::WithParamInterface<PiggybackCase> {};

TEST_P(PiggybackTest, AnInPlayModelPinsAndPreloadsItsKnockedOutModelUntilReleased) {
    const PiggybackCase& c = GetParam();
    SkinConfig* cfg = skins->FindConfig(c.skin);
    ASSERT_NE(cfg, nullptr);
    // Cuts off the kind's name, 6 letters for "Player" and 4 for "Bike", so "Bike34" gives 34.
    const int number = std::stoi(std::string(c.skin).substr(c.gameplay == Kind::PlayerGameplay ? 6 : 4));
    auto guid = [&](Kind kind) {
        return c.gameplay == Kind::PlayerGameplay ? RiderGuid(kind, number) : BikeGuid(kind, number);
    };

    Task<GameObject*> load =
        c.gameplay == Kind::PlayerGameplay ? skins->LoadPlayerGameplay(cfg) : skins->LoadBikeGameplay(cfg);
    world.Step(2);
    // The order is part of the check: the knocked-out model starts before the in-play model that
    // pins it.
    std::vector<std::string> expected{guid(c.ragdoll), guid(c.gameplay)};
    if (!c.pinsRagdoll) expected = {guid(c.gameplay)};
    EXPECT_EQ(catalog.Started(), expected);
    EXPECT_EQ(Pins(cfg, c.ragdoll), c.pinsRagdoll ? 1 : -1);

    Finish(guid(c.gameplay));
    if (c.pinsRagdoll) Finish(guid(c.ragdoll));
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    // The in-play model has a single holder, so this release also gives back the one pin on the
    // knocked-out model. The count becomes 0 and not -1, because the loaded entry stays for its
    // own idle time.
    skins->Release(cfg, c.gameplay);
    if (c.pinsRagdoll) {
        EXPECT_EQ(Pins(cfg, c.ragdoll), 0);
        EXPECT_GT(EntryOf(cfg, c.ragdoll)->ReleaseAt, 0.0f) << "unpinned, it idles like any model";
    }
    // Both models began to idle at the same release, so 31.5 s is past the 30 s limit of each.
    world.StepSeconds(31.5);
    EXPECT_TRUE(catalog.Released(guid(c.gameplay)));
    if (c.pinsRagdoll) {
        EXPECT_TRUE(catalog.Released(guid(c.ragdoll)));
    }
    EXPECT_EQ(EntryOf(cfg, c.ragdoll), nullptr);
}

// A rider and a bike that have both models, and a bike without a knocked-out one.
INSTANTIATE_TEST_SUITE_P(Skins, PiggybackTest,
                         ::testing::Values(PiggybackCase{"Player1", Kind::PlayerGameplay, Kind::PlayerRagdoll, true},
                                           PiggybackCase{"Bike1", Kind::BikeGameplay, Kind::BikeRagdoll, true},
                                           PiggybackCase{"Bike34", Kind::BikeGameplay, Kind::BikeRagdoll, false}));

// Pins work without holders: they keep models that have been loaded, but never start a load, and
// they end only when another pair is selected.
TEST_F(InitializedTest, TheSelectedPairStaysWithoutHoldersUntilANewPairIsSelected) {
    SkinConfig* rider = Rider(1);
    SkinConfig* bike = Bike(1);
    // Creates entries with a pin for both kinds of both skins while nothing is loaded yet.
    skins->PinSelected(rider, bike);
    world.Step(2);
    EXPECT_TRUE(catalog.Started().empty()) << "pinning loads nothing";
    for (auto [cfg, kind] : {std::pair{rider, Kind::PlayerGameplay}, std::pair{rider, Kind::PlayerRagdoll},
                             std::pair{bike, Kind::BikeGameplay}, std::pair{bike, Kind::BikeRagdoll}})
        EXPECT_EQ(Pins(cfg, kind), 1) << engine::EnumName(kind);

    // Each in-play load brings its knocked-out model along, so two calls fill all four kinds.
    skins->LoadPlayerGameplay(rider);
    skins->LoadBikeGameplay(bike);
    world.Step(2);
    // The four loads just fill the four slots, so none is left waiting to be added to the list
    // while Finish steps the world.
    for (const std::string& guid : catalog.Started())
        Finish(guid);
    skins->Release(rider, Kind::PlayerGameplay);
    skins->Release(bike, Kind::BikeGameplay);
    skins->PinSelected(rider, bike);  // the same pair changes nothing
    // Longer than the 30 s idle time, with no holder left: the selection alone keeps the four
    // models.
    world.StepSeconds(40);
    for (Kind kind : {Kind::PlayerGameplay, Kind::PlayerRagdoll})
        EXPECT_TRUE(skins->IsLoaded(rider, kind)) << engine::EnumName(kind);
    for (Kind kind : {Kind::BikeGameplay, Kind::BikeRagdoll})
        EXPECT_TRUE(skins->IsLoaded(bike, kind)) << engine::EnumName(kind);
    // Still 1 and not 2, so selecting the same pair again did not add a second pin.
    EXPECT_EQ(Pins(rider, Kind::PlayerGameplay), 1);

    // The old pair loses its pins here and starts its idle time: still loaded after 29 s, gone
    // after 31.2 s.
    skins->PinSelected(Rider(2), Bike(34));
    EXPECT_EQ(Pins(Bike(34), Kind::BikeGameplay), 1);
    EXPECT_EQ(Pins(Bike(34), Kind::BikeRagdoll), -1) << "that bike has no knocked-out model";
    world.StepSeconds(29);
    EXPECT_TRUE(skins->IsLoaded(rider, Kind::PlayerGameplay));
    world.StepSeconds(2.2);
    // The new pair was pinned but not loaded, so this list holds just the four models of the old
    // pair.
    for (const std::string& guid : catalog.Started())
        EXPECT_TRUE(catalog.Released(guid)) << guid;
    EXPECT_EQ(EntryOf(rider, Kind::PlayerGameplay), nullptr);
    EXPECT_EQ(EntryOf(bike, Kind::BikeRagdoll), nullptr);
}

// The reference is checked before anything is counted, pinned or queued. The task is faulted on
// return, without a frame in between, and neither the in-play nor the knocked-out kind gets an
// entry.
TEST_F(InitializedTest, ASkinWithoutAUsableReferenceRaisesAndCountsNothing) {
    SkinConfig* rider = Rider(6);
    Task<GameObject*> load = skins->LoadPlayerGameplay(rider);
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_EQ(ErrorOf(load), "Missing valid PlayerGameplay asset reference for skin Player6.");
    EXPECT_EQ(EntryOf(rider, Kind::PlayerGameplay), nullptr);
    EXPECT_EQ(EntryOf(rider, Kind::PlayerRagdoll), nullptr);
    // LoadOfferVisual takes no kind: it picks the rider's offer kind itself, and the message names
    // it.
    EXPECT_EQ(ErrorOf(skins->LoadOfferVisual(Rider(2))),
              "Missing valid PlayerDancingOffer asset reference for skin Player2.");
    // Gives a wrongly queued load the frames it would need to show up in the catalogue.
    world.Step(2);
    EXPECT_TRUE(catalog.Started().empty());
}

// A load that ends without a model is treated as a failure: each waiter gets the error, while the
// handle, the slot and the entry are all given back.
TEST_F(InitializedTest, AnEmptyResultReachesEveryWaiterAndRemovesTheEntry) {
    SkinConfig* rider = Rider(3);
    const std::string guid = RiderGuid(Kind::PlayerRagdoll, 3);
    Task<GameObject*> a = skins->LoadPlayerRagdoll(rider);
    Task<GameObject*> b = skins->LoadPlayerRagdoll(rider);
    world.Step(1);
    catalog.AnswerEmpty(guid);
    world.Step(2);
    const std::string text = "Loaded PlayerRagdoll asset for skin Player3 is null. Reference GUID: " + guid + ".";
    for (const auto* load : {&a, &b}) {
        ASSERT_TRUE(load->IsFaulted());
        EXPECT_EQ(ErrorOf(*load), text);
        // ErrorOf yields only the text, so the error is raised again to check its type and the
        // GUID it carries.
        try {
            std::rethrow_exception(load->Error());
        } catch (const SkinAssetLoadException& e) {
            EXPECT_EQ(e.ReferenceGuid(), guid);
        } catch (...) {
            ADD_FAILURE() << "not a SkinAssetLoadException";
        }
    }
    EXPECT_EQ(EntryOf(rider, Kind::PlayerRagdoll), nullptr);
    EXPECT_TRUE(catalog.Released(guid));
    EXPECT_EQ(skins->ActiveLoads(), 0);

    // The failed entry is gone, so this call does not get the old error back but starts a second
    // load of the same GUID.
    Task<GameObject*> retry = skins->LoadPlayerRagdoll(rider);
    world.Step(2);
    EXPECT_EQ(catalog.StartedCount(guid), 2) << "the next acquisition starts from nothing";
}

// The in-play load takes its pin on the knocked-out model when it is requested, so a failure has
// to undo that pin. Otherwise the model would stay loaded with nobody using it.
TEST_F(InitializedTest, AFailedInPlayLoadTakesBackItsKnockedOutPin) {
    SkinConfig* rider = Rider(4);
    Task<GameObject*> load = skins->LoadPlayerGameplay(rider);
    world.Step(1);
    // The knocked-out model is loaded first, so that there is a real model to let go of
    // afterwards.
    Finish(RiderGuid(Kind::PlayerRagdoll, 4));
    catalog.Fail(RiderGuid(Kind::PlayerGameplay, 4),
                 std::make_exception_ptr(engine::InvalidOperationError("broken bundle")));
    world.Step(3);
    ASSERT_TRUE(load.IsFaulted());
    // The catalogue's own error arrives unchanged, unlike an empty result, which gets a message
    // naming the skin and the GUID.
    EXPECT_EQ(ErrorOf(load), "broken bundle");
    EXPECT_EQ(EntryOf(rider, Kind::PlayerGameplay), nullptr);
    // 0 and not -1: the knocked-out model is still cached, and after the idle time below it goes.
    EXPECT_EQ(Pins(rider, Kind::PlayerRagdoll), 0);
    world.StepSeconds(31.5);
    EXPECT_TRUE(catalog.Released(RiderGuid(Kind::PlayerRagdoll, 4))) << "no reference left held";
}

// Selection and acquisitions share one pin count. The test walks it from 3 to 1 and then tries to
// push it lower with releases that match no acquisition.
TEST_F(InitializedTest, TheSelectedKnockedOutPinOutlivesAReleasedFailedLoadAndASurplusRelease) {
    SkinConfig* rider = Rider(4);
    // Either half of the pair may be null; here only the rider is selected.
    skins->PinSelected(rider, nullptr);
    Task<GameObject*> first = skins->LoadPlayerGameplay(rider);
    Task<GameObject*> second = skins->LoadPlayerGameplay(rider);
    world.Step(1);
    EXPECT_EQ(Pins(rider, Kind::PlayerRagdoll), 3) << "selected, and one per acquisition";
    skins->Release(rider, Kind::PlayerGameplay);  // the first holder lets go while the load runs
    Finish(RiderGuid(Kind::PlayerRagdoll, 4));
    catalog.Fail(RiderGuid(Kind::PlayerGameplay, 4), std::make_exception_ptr(engine::InvalidOperationError("broken")));
    world.Step(3);
    ASSERT_TRUE(first.IsFaulted() && second.IsFaulted());
    // Of the 3 pins, the early release and the failed load take away one per acquisition, which
    // leaves the selection's. Returning the released holder's pin again on failure would give 0.
    EXPECT_EQ(Pins(rider, Kind::PlayerRagdoll), 1) << "each acquisition gave its pin back once";

    skins->Release(rider, Kind::PlayerGameplay);  // nothing held any more
    // This acquisition raises the count from 1 to 2 and the first release below brings it back to
    // 1. The second finds no acquisition to undo and must leave the selection's pin alone.
    skins->LoadPlayerGameplay(rider);
    skins->Release(rider, Kind::PlayerGameplay);
    skins->Release(rider, Kind::PlayerGameplay);  // one more than acquired
    EXPECT_EQ(Pins(rider, Kind::PlayerRagdoll), 1) << "a surplus release takes no one else's pin";
    world.StepSeconds(31.5);
    EXPECT_TRUE(skins->IsLoaded(rider, Kind::PlayerRagdoll)) << "the selected knocked-out model stays";
}

// Nobody waits for the preload, so its error goes to the log instead of to the caller of the
// in-play load.
TEST_F(InitializedTest, AFailedKnockedOutPreloadIsLoggedAndLeavesTheInPlayLoadAlone) {
    SkinConfig* bike = Bike(2);
    Task<GameObject*> load = skins->LoadBikeGameplay(bike);
    world.Step(1);
    catalog.Fail(BikeGuid(Kind::BikeRagdoll, 2), std::make_exception_ptr(engine::InvalidOperationError("no ragdoll")));
    GameObject* model = Finish(BikeGuid(Kind::BikeGameplay, 2));
    world.Step(1);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result(), model);
    EXPECT_TRUE(world.LogContains("no ragdoll"));
    // The failed entry is removed even though the in-play model had pinned it.
    EXPECT_EQ(EntryOf(bike, Kind::BikeRagdoll), nullptr);
    skins->Release(bike, Kind::BikeGameplay);  // unpinning a ragdoll that is gone does nothing
    // The in-play entry itself is still there, idling with no holder.
    EXPECT_EQ(EntryOf(bike, Kind::BikeGameplay)->AssetRefCount, 0);
}

// Empty, blank and unknown ids give null, and a null skin simply has no offer visual, so callers
// can ask without checking first.
TEST_F(InitializedTest, LookupsAndOfferVisualsAnswerWithoutRaising) {
    EXPECT_EQ(skins->FindConfig(""), nullptr);
    EXPECT_EQ(skins->FindConfig("  "), nullptr);
    EXPECT_EQ(skins->FindConfig("Player9"), nullptr);
    ASSERT_NE(skins->FindConfig("Bike34"), nullptr);
    EXPECT_EQ(skins->FindConfig("Bike34")->GetId(), "Bike34");

    EXPECT_FALSE(skins->HasOfferVisual(nullptr));
    EXPECT_TRUE(skins->HasOfferVisual(Rider(1)));
    EXPECT_FALSE(skins->HasOfferVisual(Rider(2)));
    EXPECT_TRUE(skins->HasOfferVisual(Bike(1)));
    EXPECT_FALSE(skins->HasOfferVisual(Bike(2)));

    Task<GameObject*> offer = skins->LoadOfferVisual(Bike(1));
    world.Step(2);
    EXPECT_EQ(catalog.Started(), std::vector<std::string>{BikeGuid(Kind::BikePickupOffer, 1)});
    Finish(BikeGuid(Kind::BikePickupOffer, 1));
    ASSERT_TRUE(offer.IsCompletedSuccessfully());
    // Like the load, the release works out the offer kind from the skin. The entry stays behind
    // with no holder.
    skins->ReleaseOfferVisual(Bike(1));
    EXPECT_EQ(EntryOf(Bike(1), Kind::BikePickupOffer)->AssetRefCount, 0);

    EXPECT_EQ(skins->GetFallbackPlayerGameplay(), nullptr) << "the fixture sets no fallbacks";
    EXPECT_EQ(skins->GetFallbackBikeRagdoll(), nullptr);
}

// Uses the plain fixture, where Initialize has not run yet. Errors come back inside the task, even
// for a null skin, so a caller sees them on the task and not as a throw from the call.
TEST_F(SkinAssetProviderTest, UseBeforeInitializeAndNoConfigurationRaise) {
    SkinConfig stray;
    EXPECT_EQ(ErrorOf(skins->LoadPlayerGameplay(&stray)), "SkinAssetProvider is not initialized.");
    skins->Initialize();
    Task<GameObject*> none = skins->LoadBikeGameplay(nullptr);
    ASSERT_TRUE(none.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(none.Error()), engine::ArgumentNullError);
    EXPECT_TRUE(skins->LoadOfferVisual(nullptr).IsFaulted());
}

// The provider goes (dropped, or the application quits) with a model loaded, four loads running and two waiting
// for a slot.
enum class Ending { DroppedProvider, ApplicationQuit };

class EndingTest : public InitializedTest, public ::testing::WithParamInterface<Ending> {};

// One model is loaded, then six more are asked for: riders 2 to 5 take the four slots and the two
// bikes wait. Both endings must release the five started handles and cancel all six pending tasks.
TEST_P(EndingTest, EveryHandleGoesBackAndNoLoadResumesAfterTheProvider) {
    Task<GameObject*> held = skins->LoadPlayerRagdoll(Rider(1));
    world.Step(1);
    Finish(RiderGuid(Kind::PlayerRagdoll, 1));
    std::vector<Task<GameObject*>> pending;
    for (int n = 2; n <= 5; ++n)
        pending.push_back(skins->LoadPlayerRagdoll(Rider(n)));
    for (int n : {1, 2})
        pending.push_back(skins->LoadBikeRagdoll(Bike(n)));
    world.Step(1);
    ASSERT_EQ(catalog.Running(), 4);

    // Dropping destroys the provider; quitting only ends its work, and the object can still be
    // called.
    if (GetParam() == Ending::DroppedProvider)
        skins.reset();
    else
        context->onApplicationQuit.Invoke();
    world.Step(2);
    for (const std::string& guid : catalog.Started())
        EXPECT_TRUE(catalog.Released(guid)) << guid;
    EXPECT_EQ(catalog.Running(), 0) << "the running loads were cancelled";
    // The loaded model and the four that were running make 5. The bikes never started, although
    // cancelling the running loads freed slots.
    EXPECT_EQ(catalog.Started().size(), 5u) << "no waiting load started after the provider";
    for (const auto& load : pending)
        EXPECT_TRUE(load.IsCanceled());

    // Only after a quit is there still a provider to ask. It behaves as if it had never been
    // initialized and creates no entry.
    if (GetParam() == Ending::ApplicationQuit) {
        EXPECT_EQ(ErrorOf(skins->LoadPlayerRagdoll(Rider(1))), "SkinAssetProvider is not initialized.");
        EXPECT_EQ(skins->FindEntry(Rider(1), Kind::PlayerRagdoll), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, EndingTest, ::testing::Values(Ending::DroppedProvider, Ending::ApplicationQuit));

// Points the content root at a folder without the rider configuration. It builds on the plain
// fixture because InitializedTest would already throw in its constructor.
class NoConfigurationTest : public SkinAssetProviderTest {
protected:
    NoConfigurationTest() : SkinAssetProviderTest(FW_SOURCE_DIR "/skins/fixtures") {}
};

TEST_F(NoConfigurationTest, AMissingRiderConfigurationFailsInitializeAndEveryLaterLoad) {
    int reports = 0;
    // Counts the reports, since a failed Initialize must not announce itself as done.
    skins->onInitialized.Add([&] { ++reports; });
    try {
        skins->Initialize();
        ADD_FAILURE() << "Initialize went through";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "PlatformPlayerSkinsConfig is missing at Resources/Skins/Player/Player Skins Config mobile.");
    }
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(ErrorOf(skins->LoadBikeRagdoll(skins->FindConfig("Bike1"))), "SkinAssetProvider is not initialized.");
    EXPECT_FALSE(skins->HasOfferVisual(skins->FindConfig("Bike1")));
    // Without a configuration the fallback getters raise, whereas a configuration that merely sets
    // no fallback gives null. The rider and bike messages differ, so each is checked in full.
    try {
        skins->GetFallbackPlayerGameplay();
        ADD_FAILURE();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "PlatformPlayerSkinsConfig is not assigned to SkinAssetProvider yet.");
    }
    try {
        skins->GetFallbackBikeGameplay();
        ADD_FAILURE();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "BikeSkinsConfig is missing at Resources/Skins/Bike/BikeSkinsConfig.");
    }
}

}  // namespace
