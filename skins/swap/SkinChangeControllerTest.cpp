// Model swapping on vehicles built in code, over the skin model cache with loads completed by hand: fallbacks
// first, the latest request wins, one cache reference per installed real model, where the parts go on a new
// bike model, and the errors.
#include "skins/swap/SkinChangeController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/math/Vector3.h"
#include "player/abilities/BikeFlight.h"
#include "skins/testing/SkinSwapRig.h"

using namespace game;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::testing::SkinSwapRig;
using game::testing::TestVehicle;

namespace game {

// Records how a model looked when its own creation step ran.
class SwapProbe : public engine::Component {
    ENGINE_COMPONENT(SwapProbe)

public:
    // Runs when the installed copy is activated, not when it is made, so the values it stores are
    // the state the model had at activation. A test can read them later, when the binding and the
    // parent may have changed.
    void Awake() override {
        awoken = true;
        // A model without a BikeAnimation and one whose animation is unbound both give false, so a
        // true result proves that the binding came before activation.
        const auto* animation = GetComponent<BikeAnimation>();
        boundWhenAwoken = animation && animation->BoundBike();
        const Transform* parent = GetTransform()->GetParent();
        parentWhenAwoken = parent ? parent->GetGameObject()->GetName() : "";
    }
    // Tells "ran and found nothing bound" from "never ran", because the other two fields start out
    // with the same values as an unbound model without a parent.
    bool awoken = false;
    bool boundWhenAwoken = false;
    std::string parentWhenAwoken;
};

FW_REGISTER_COMPONENT(SwapProbe)

}  // namespace game

namespace {

// Positions pass through parent transforms and float sums such as 0.5f + 0.19f, so an exact
// comparison could fail on rounding alone. The tolerance is a distance of 0.0001, far below the
// offsets the placement checks look for.
bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b) < 1e-4f;
}

// The test framework builds a new fixture for each test, so the loads, references, pins and log
// counts kept in the rig start afresh and exact counts can be expected.
class SkinChangeControllerTest : public ::testing::Test {
protected:
    GameObject* ModelOf(BikeSkinComponent* bike) const { return bike ? bike->GetGameObject() : nullptr; }
    GameObject* ModelOf(PlayerSkinComponent* rider) const { return rider ? rider->GetGameObject() : nullptr; }
    /// The template the installed model was copied from, told by name.
    static bool IsCopyOf(const engine::Component* installed, const GameObject* prefab) {
        // rfind with start 0 matches only at the beginning, so a suffix added to the copy's name
        // is ignored. Templates compared in one test therefore must not have names that begin
        // alike: "Bike 3" would also accept a copy of "Bike 34".
        return installed && installed->GetGameObject()->GetName().rfind(prefab->GetName(), 0) == 0;
    }

    // Must stay declared before the models: members are initialized in declaration order, and the
    // initializers of the models below call into the rig.
    SkinSwapRig rig;
    GameObject* bikeA = rig.MakeBikeModel("Bike A");
    GameObject* bikeB = rig.MakeBikeModel("Bike B");
    GameObject* riderA = rig.MakeRiderModel("Rider A");
};

TEST_F(SkinChangeControllerTest, AVehicleShowsBothFallbacksFromItsFirstMomentThenEachRealModelAsItArrives) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    SkinChangeController& c = *bot.controller;
    EXPECT_TRUE(IsCopyOf(c.CurrentBike(), rig.fallbackBike));
    EXPECT_TRUE(IsCopyOf(c.CurrentPlayer(), rig.fallbackRider));
    EXPECT_FALSE(c.IsRealSkinLoaded());

    // The counters are attached after the vehicle has been made, so the fallback installs are
    // already over and each count reaches 1 from the real model alone.
    int bikeChanges = 0, riderChanges = 0;
    c.BikeSkinChanged.Add([&] { ++bikeChanges; });
    c.PlayerSkinChanged.Add([&] { ++riderChanges; });
    // Ends the Bike1 load with bikeA as its result. The rider's load is still running, which shows
    // that the two kinds of model do not wait for each other.
    rig.Finish("Bike1", bikeA);
    EXPECT_TRUE(IsCopyOf(c.CurrentBike(), bikeA));
    EXPECT_TRUE(IsCopyOf(c.CurrentPlayer(), rig.fallbackRider)) << "each model comes on its own";
    rig.Finish("Player1", riderA);
    EXPECT_TRUE(IsCopyOf(c.CurrentPlayer(), riderA));
    EXPECT_TRUE(c.IsRealSkinLoaded());
    EXPECT_EQ(bikeChanges, 1);
    EXPECT_EQ(riderChanges, 1);
    EXPECT_EQ(c.BikeSkinId, "Bike1");
    EXPECT_EQ(c.PlayerSkinId, "Player1");
    // The front() call is evaluated only when the check fails, so it is not reached on an empty
    // list.
    EXPECT_TRUE(rig.World().Errors().empty()) << rig.World().Errors().front();
}

TEST_F(SkinChangeControllerTest, SelectingBThenABeforeBArrivesKeepsAWithoutReloadAndHandsBBackUnused) {
    // Selected before the vehicle exists, so the controller finds Bike1 as the store's selection
    // when it starts and requests it.
    rig.Select("Bike1");
    TestVehicle player = rig.MakeVehicle(true);
    rig.Finish("Bike1", bikeA);
    BikeSkinComponent* installedA = player.controller->CurrentBike();
    ASSERT_TRUE(IsCopyOf(installedA, bikeA));

    rig.Select("Bike2");
    // Bike1 is already on show, yet this selection must still outdate the Bike2 request. Otherwise
    // Bike2 would be installed when its load ends below.
    rig.Select("Bike1");
    EXPECT_EQ(player.controller->BikeSkinId, "Bike1");
    rig.Finish("Bike2", bikeB);

    // Compares the objects themselves: a second copy of bikeA would have the same name and pass
    // IsCopyOf.
    EXPECT_EQ(player.controller->CurrentBike(), installedA) << "A stays on, the same object";
    EXPECT_EQ(rig.catalog.StartedCount(SkinSwapRig::Guid("Bike1", SkinAssetKind::BikeGameplay)), 1) << "no reload";
    EXPECT_EQ(rig.Refs("Bike1"), 1);
    EXPECT_EQ(rig.Refs("Bike2"), 0) << "B went back without being installed";
    EXPECT_EQ(player.controller->BikeSkinId, "Bike1");
}

TEST_F(SkinChangeControllerTest, OnlyTheLatestRequestInstallsWhateverOrderTheLoadsEndIn) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    // Making the vehicle has already requested Bike1, so this is the second bike request and its
    // token replaces the first one.
    bot.controller->UpdateBike("Bike2");
    rig.Finish("Bike2", bikeB);
    rig.Finish("Bike1", bikeA);  // the older request ends last
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentBike(), bikeB));
    // The outdated result arrives with a reference of its own. It has to go back although the
    // model was never shown, or the cache would count a user that does not exist.
    EXPECT_EQ(rig.Refs("Bike1"), 0);
    EXPECT_EQ(rig.Refs("Bike2"), 1);
}

TEST_F(SkinChangeControllerTest, ReinstallingWhatIsOnShowDoesNothing) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    int bikeChanges = 0;
    bot.controller->BikeSkinChanged.Add([&] { ++bikeChanges; });

    BikeSkinComponent* fallback = bot.controller->CurrentBike();
    bot.controller->ReleaseCurrentSkins();  // fallback over fallback
    EXPECT_EQ(bot.controller->CurrentBike(), fallback);
    EXPECT_EQ(bikeChanges, 0);

    // Needed before a real model can show again: after ReleaseCurrentSkins an arriving model is
    // handed back until skins are installed explicitly.
    bot.controller->InstallSkins(rig.Skin("Bike1"), rig.Skin("Player1"));
    rig.Finish("Bike1", bikeA);
    BikeSkinComponent* real = bot.controller->CurrentBike();
    // The count below must stay at 1, because the vehicle gives back one reference per installed
    // model, and an extra one taken here would stay behind.
    bot.controller->UpdateBike("Bike1");  // the real skin already on show
    EXPECT_EQ(bot.controller->CurrentBike(), real);
    EXPECT_EQ(bikeChanges, 1);
    EXPECT_EQ(rig.Refs("Bike1"), 1);
}

TEST_F(SkinChangeControllerTest, InstallingTheSkinsOnShowAgainAsksForThemAgainFromTheCache) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Bike1", bikeA);
    rig.Finish("Player1", riderA);
    BikeSkinComponent* before = bot.controller->CurrentBike();

    bot.controller->InstallSkins(rig.Skin("Bike1"), rig.Skin("Player1"));
    // There is no Finish call after the second InstallSkins, so the models can only come from the
    // loads completed earlier. The start count of 1 below confirms it.
    rig.World().Step(2);
    // The cache still holds both models (idle for less than its release delay), so they are back at once.
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentBike(), bikeA));
    EXPECT_NE(bot.controller->CurrentBike(), before) << "a new copy";
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentPlayer(), riderA));
    EXPECT_EQ(rig.catalog.StartedCount(SkinSwapRig::Guid("Bike1", SkinAssetKind::BikeGameplay)), 1);
    EXPECT_EQ(rig.Refs("Bike1"), 1);
    EXPECT_EQ(rig.Refs("Player1"), 1);
}

TEST_F(SkinChangeControllerTest, AVehicleReleasedDuringALoadHandsTheModelBackOnArrivalAndInstallsNothing) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    // Both loads are still running here and the fallbacks are already on show, so the release has
    // no real model to return. Its effect is on the results that arrive afterwards.
    bot.controller->ReleaseCurrentSkins();
    rig.Finish("Bike1", bikeA);
    rig.Finish("Player1", riderA);
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentBike(), rig.fallbackBike));
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentPlayer(), rig.fallbackRider));
    EXPECT_EQ(rig.Refs("Bike1"), 0);
    EXPECT_EQ(rig.Refs("Player1"), 0);

    bot.controller->InstallSkins(rig.Skin("Bike2"), rig.Skin("Player1"));
    rig.Finish("Bike2", bikeB);
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentBike(), bikeB)) << "installing skins ends the release";
}

TEST_F(SkinChangeControllerTest, AVehicleDestroyedDuringALoadHandsTheModelBackOnArrival) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    engine::Object::Destroy(bot.root);
    // Lets the destruction take effect before the load ends. The load callback is static and
    // receives the controller as a Ref and the provider separately, so the model can be returned
    // although the vehicle is gone.
    rig.World().Step(1);
    rig.Finish("Bike1", bikeA);
    EXPECT_EQ(rig.Refs("Bike1"), 0);
    EXPECT_TRUE(rig.World().Errors().empty()) << rig.World().Errors().front();
}

TEST_F(SkinChangeControllerTest, ThePlayersVehicleFollowsTheStoresUnlessLocked) {
    rig.Select("Bike1");
    rig.Select("Player1");
    TestVehicle player = rig.MakeVehicle(true);
    rig.Finish("Bike1", bikeA);

    player.controller->LockSkinChange();
    // The lock stops the request itself and not just the install, which is why no load for Bike2
    // may have started.
    rig.Select("Bike2");
    EXPECT_EQ(rig.catalog.StartedCount(SkinSwapRig::Guid("Bike2", SkinAssetKind::BikeGameplay)), 0);
    player.controller->UpdateBike("Bike34");  // asked by id: the lock does not apply
    EXPECT_EQ(rig.catalog.StartedCount(SkinSwapRig::Guid("Bike34", SkinAssetKind::BikeGameplay)), 1);

    // Requests Bike2, the selection made during the lock. This is newer than the Bike34 request,
    // so Bike34 is returned even though its load ends last.
    player.controller->UnlockSkinChange();
    rig.Finish("Bike2", bikeB);
    rig.Finish("Bike34", rig.MakeBikeModel("Bike 34"));
    EXPECT_TRUE(IsCopyOf(player.controller->CurrentBike(), bikeB)) << "the store's selection, asked last";
    EXPECT_EQ(rig.Refs("Bike34"), 0);
}

TEST_F(SkinChangeControllerTest, PinsFollowTheSelectedConfigurationsAndOnlyWhenOneChanges) {
    rig.Select("Bike1");
    rig.Select("Player1");
    TestVehicle player = rig.MakeVehicle(true);
    // A configuration without a cache entry counts as 0 pins, so a skin that was never requested
    // and one that was unpinned read the same.
    auto pins = [&](const std::string& id, SkinAssetKind kind) {
        const auto* entry = rig.provider->FindEntry(rig.Config(id), kind);
        return entry ? entry->PinCount : 0;
    };
    EXPECT_EQ(pins("Bike1", SkinAssetKind::BikeGameplay), 1);
    EXPECT_EQ(pins("Player1", SkinAssetKind::PlayerGameplay), 1);

    rig.Select("Bike2");
    EXPECT_EQ(pins("Bike2", SkinAssetKind::BikeGameplay), 1);
    EXPECT_EQ(pins("Bike1", SkinAssetKind::BikeGameplay), 0);

    // Someone else moves the cache's pins; selecting the same skins again must not move them back.
    rig.provider->PinSelected(rig.Config("Player3"), rig.Config("Bike34"));
    // The controller still remembers Bike2 and Player1 as the pair it pinned, so it leaves the
    // cache alone. Had it pinned them again, Bike2 would read 1 and Bike34 would read 0.
    rig.Select("Bike2");
    rig.Select("Player1");
    EXPECT_EQ(pins("Bike2", SkinAssetKind::BikeGameplay), 0);
    EXPECT_EQ(pins("Bike34", SkinAssetKind::BikeGameplay), 1);
}

// ---------------------------------------------------------------------------------------------------------------
// References

struct ReferenceCase {
    // Becomes the last part of the test's name through the generator at the end of the
    // instantiation, so it has to be unique and made of letters, digits or underscores.
    const char* name;
    // Runs on a bot that shows Bike1 and Player1 as real models, while Bike2 is already loaded in
    // the cache.
    std::function<void(SkinSwapRig&, TestVehicle&)> act;
    int bike1;  ///< references of the vehicle on Bike1's model afterwards
    int bike2;
    int player1;
};

// Combines the common fixture with a parameter, so each case gets its own rig and the cases can't
// affect one another's counts.
class ReferenceCountTest : public SkinChangeControllerTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceCountTest, EachInstalledRealModelHoldsExactlyOneReference) {
    // A second holder keeps one reference of each, so a release too many would show.
    auto held1 = rig.provider->LoadBikeGameplay(rig.Config("Bike1"));
    auto held2 = rig.provider->LoadBikeGameplay(rig.Config("Bike2"));
    auto heldRider = rig.provider->LoadPlayerGameplay(rig.Config("Player1"));
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Bike1", bikeA);
    rig.Finish("Player1", riderA);
    // Completes the load started by the second holder. A case that asks for Bike2 then gets it
    // from the cache and needs no Finish of its own.
    rig.Finish("Bike2", bikeB);
    ASSERT_TRUE(IsCopyOf(bot.controller->CurrentBike(), bikeA));

    GetParam().act(rig, bot);
    // Gives destroyed objects and loads requested by the action time to settle before the counts
    // are read.
    rig.World().Step(3);
    // Subtracts the second holder. With Bike1 installed the cache has 2 and the vehicle's share is
    // 1; after one release it has 1 and the share is 0; a release too many would take the holder's
    // reference and give -1.
    EXPECT_EQ(rig.Refs("Bike1") - 1, GetParam().bike1);
    EXPECT_EQ(rig.Refs("Bike2") - 1, GetParam().bike2);
    EXPECT_EQ(rig.Refs("Player1") - 1, GetParam().player1);
}

// The three numbers in each case are the references left on Bike1, Bike2 and Player1.
// "OtherSkinsInstalled" passes no rider, so Player1 drops to 0. "SameSkinsInstalled" ends at 1, 0,
// 1 because the old references are returned and new ones are taken.
INSTANTIATE_TEST_SUITE_P(
    Operations, ReferenceCountTest,
    ::testing::Values(
        ReferenceCase{"Installed", [](SkinSwapRig&, TestVehicle&) {}, 1, 0, 1},
        ReferenceCase{"Replaced", [](SkinSwapRig&, TestVehicle& v) { v.controller->UpdateBike("Bike2"); }, 0, 1, 1},
        ReferenceCase{"Released", [](SkinSwapRig&, TestVehicle& v) { v.controller->ReleaseCurrentSkins(); }, 0, 0, 0},
        ReferenceCase{"ReleasedTwice",
                      [](SkinSwapRig&, TestVehicle& v) {
                          v.controller->ReleaseCurrentSkins();
                          v.controller->ReleaseCurrentSkins();
                      },
                      0, 0, 0},
        ReferenceCase{"ReleasedThenDestroyed",
                      [](SkinSwapRig&, TestVehicle& v) {
                          // Releasing and destroying both give models back. The destruction must
                          // find that nothing real is left, or the reference would be returned
                          // twice.
                          v.controller->ReleaseCurrentSkins();
                          engine::Object::Destroy(v.root);
                      },
                      0, 0, 0},
        ReferenceCase{"OtherSkinsInstalled",
                      [](SkinSwapRig& r, TestVehicle& v) { v.controller->InstallSkins(r.Skin("Bike2"), nullptr); }, 0,
                      1, 0},
        ReferenceCase{
            "SameSkinsInstalled",
            [](SkinSwapRig& r, TestVehicle& v) { v.controller->InstallSkins(r.Skin("Bike1"), r.Skin("Player1")); }, 1,
            0, 1},
        ReferenceCase{"Destroyed", [](SkinSwapRig&, TestVehicle& v) { engine::Object::Destroy(v.root); }, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinChangeControllerTest, AFailedInstallGivesTheLoadBackAndKeepsTheModelOnShow) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Bike1", bikeA);
    BikeSkinComponent* before = bot.controller->CurrentBike();

    // The false argument yields a model without a BikeSkinComponent. Its load succeeds and the
    // failure comes later, during the install, when the reference is already taken.
    GameObject* broken = rig.MakeBikeModel("Broken Bike", false);
    bot.controller->UpdateBike("Bike2");
    rig.Finish("Bike2", broken);
    EXPECT_EQ(rig.Refs("Bike2"), 0);
    EXPECT_EQ(rig.Refs("Bike1"), 1);
    EXPECT_EQ(bot.controller->CurrentBike(), before);
    EXPECT_EQ(rig.World().LogCount("Broken Bike has no BikeSkinComponent."), 1);
    EXPECT_EQ(bot.bikeContainer->GetChildCount(), 1) << "the failed copy is gone";
}

TEST_F(SkinChangeControllerTest, WithoutAFallbackARealModelStaysOnShowAndKeepsItsOneReference) {
    auto held = rig.provider->LoadBikeGameplay(rig.Config("Bike1"));  // a second holder, as above
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Bike1", bikeA);
    // Removed after the vehicle was made, so the vehicle starts normally and only the later
    // release has nothing to put in the real model's place.
    rig.provider->BikeSkinsConfig()->fallbackBikeGameplay = nullptr;

    bot.controller->ReleaseCurrentSkins();
    EXPECT_EQ(rig.World().LogCount("Missing BikeSkinsConfig.fallbackBikeGameplay."), 1);
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentBike(), bikeA));
    EXPECT_EQ(rig.Refs("Bike1"), 2) << "still on show, so still held";

    // The bike fallback is still absent, so Bike1 stays on show until Bike2 arrives. Its count
    // then goes from 2 to 1, which leaves the second holder's reference.
    bot.controller->InstallSkins(rig.Skin("Bike2"), rig.Skin("Player1"));
    rig.Finish("Bike2", bikeB);
    EXPECT_EQ(rig.Refs("Bike1"), 1) << "given back once, when replaced";
    EXPECT_EQ(rig.Refs("Bike2"), 1);
}

TEST_F(SkinChangeControllerTest, WithoutAFallbackAReleasedRealModelIsGivenBackOnceWhenTheVehicleGoes) {
    auto held = rig.provider->LoadPlayerGameplay(rig.Config("Player1"));
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Player1", riderA);
    rig.provider->PlayerSkinsConfig()->fallbackPlayerGameplay = nullptr;

    // The rider cannot be replaced, so it stays on show and keeps its reference: 2 with the second
    // holder. Destroying the vehicle must return it then, leaving 1; a release counted at both
    // moments would leave 0.
    bot.controller->ReleaseCurrentSkins();
    EXPECT_EQ(rig.World().LogCount("Missing PlatformPlayerSkinsConfig.fallbackPlayerGameplay."), 1);
    EXPECT_EQ(rig.Refs("Player1"), 2);
    engine::Object::Destroy(bot.root);
    rig.World().Step(2);
    EXPECT_EQ(rig.Refs("Player1"), 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Placement

TEST_F(SkinChangeControllerTest, ANewBikeModelCarriesTheRiderThePropsAndTheLimbTargetsAtItsPoints) {
    // The vehicle stands away from the world origin so that a mix-up of local and world positions
    // changes the results.
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1", Vector3(5, 1, -2));
    // The rider arrives first and sits on the fallback bike, so the bike install below has to move
    // a rider that is already there.
    rig.Finish("Player1", riderA);
    rig.Finish("Bike1", bikeA);
    BikeSkinComponent* bike = bot.controller->CurrentBike();
    ASSERT_TRUE(IsCopyOf(bike, bikeA));
    EXPECT_EQ(ModelOf(bike)->GetTransform()->GetParent(), bot.bikeContainer);

    EXPECT_EQ(bot.coil->GetParent(), bike->CoilPoint());
    EXPECT_EQ(bot.rocket->GetParent(), bike->RocketPoint());
    // Zero position and identity rotation show that the props snap to their points instead of
    // keeping the world pose they had on the previous bike.
    for (Transform* t : {bot.coil, bot.rocket}) {
        EXPECT_TRUE(Near(t->GetLocalPosition(), Vector3::zero()));
        EXPECT_EQ(t->GetLocalRotation(), engine::Quaternion::identity());
    }
    // The order is part of the contract: left hand, right hand, left foot, right foot. Target i
    // goes under container i, so a model that lists them differently would put a limb on the wrong
    // point.
    ASSERT_EQ(bike->IKTargetContainers().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bot.targets[i]->GetParent(), bike->IKTargetContainers()[i].Get()) << i;
        EXPECT_TRUE(Near(bot.targets[i]->GetLocalPosition(), Vector3::zero())) << i;
    }

    Transform* rider = ModelOf(bot.controller->CurrentPlayer())->GetTransform();
    // Two transforms are involved: the rider's parent is the model container, while its position
    // is taken from the player point.
    EXPECT_EQ(rider->GetParent(), bike->PlayerModelContainer());
    EXPECT_TRUE(Near(rider->GetPosition(), bike->PlayerPoint()->GetPosition()));
    EXPECT_EQ(rider->GetLocalRotation(), engine::Quaternion::identity());

    // The template's points, raised once: the player point and the pedals, not the grips.
    const Vector3 origin(5, 1, -2);
    // With the origin at y = 1 the player point ends at 1 + 0.5 + 0.19 = 1.69. The left pedal ends
    // at 1 - 0.4 + 0.16 = 0.76, and the left grip stays at 1 + 0.8 = 1.8 because grips are not
    // raised.
    EXPECT_TRUE(Near(bike->PlayerPoint()->GetPosition(), origin + Vector3(0, 0.5f + 0.19f, -0.3f)));
    EXPECT_TRUE(Near(bike->IKTargetContainers()[0]->GetPosition(), origin + Vector3(-0.25f, 0.8f, 0.45f)));
    EXPECT_TRUE(Near(bike->IKTargetContainers()[2]->GetPosition(), origin + Vector3(-0.12f, -0.4f + 0.16f, 0)));
    // The controller initialized this model while installing it. If the lift were applied again,
    // the player point would be at y = 1.88 instead of 1.69.
    bike->Initialize(bot.bike, false, bot.pedaling);
    EXPECT_TRUE(Near(bike->PlayerPoint()->GetPosition(), origin + Vector3(0, 0.5f + 0.19f, -0.3f)))
        << "a second Initialize lifts nothing";
}

TEST_F(SkinChangeControllerTest, TheRiderIsBoundToTheVehiclesTargetsAndABotsRiderIsOnTheBotLayer) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    TestVehicle player = rig.MakeVehicle(true);
    rig.Finish("Player1", riderA);

    PlayerSkinComponent* rider = bot.controller->CurrentPlayer();
    ASSERT_TRUE(IsCopyOf(rider, riderA));
    // The hip follows its target as a constraint source, while the hands and feet each have a
    // single target. These are the vehicle's own transforms, so moving them to a new bike also
    // carries the rider's limbs along.
    EXPECT_EQ(rider->Hip->GetSourceObject(0), bot.hipTarget);
    EXPECT_EQ(rider->LeftHand->GetTarget(), bot.targets[0]);
    EXPECT_EQ(rider->RightHand->GetTarget(), bot.targets[1]);
    EXPECT_EQ(rider->LeftFoot->GetTarget(), bot.targets[2]);
    EXPECT_EQ(rider->RightFoot->GetTarget(), bot.targets[3]);

    const int botLayer = GameObject::NameToLayer("Bot");
    // Stops here if the project has no such layer, because the comparisons below would then prove
    // nothing about the rider.
    ASSERT_GE(botLayer, 0);
    EXPECT_EQ(ModelOf(rider)->GetLayer(), botLayer);
    EXPECT_NE(ModelOf(player.controller->CurrentPlayer())->GetLayer(), botLayer);
}

TEST_F(SkinChangeControllerTest, NothingOfANewModelRunsBeforeItIsBoundAndInPlace) {
    // Added to the template before the load ends, so the installed copy carries its own probe.
    bikeA->AddComponent<SwapProbe>();
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Bike1", bikeA);
    auto* probe = bot.controller->CurrentBike()->GetComponent<SwapProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->awoken);
    // Together with the parent check this fixes the install order: bind the model, put it under
    // the bike container, then activate it. Activating earlier would let the model's components
    // run without their bike.
    EXPECT_TRUE(probe->boundWhenAwoken);
    EXPECT_EQ(probe->parentWhenAwoken, "Bike Container");
    // The temporary parent used while copying must not remain in the scene after the install.
    EXPECT_EQ(GameObject::Find("[SkinChangeController] Inactive Instantiate Root"), nullptr);
    EXPECT_EQ(bot.controller->CurrentBike()->GetComponent<BikeAnimation>()->BoundBike(), bot.bike);
    EXPECT_EQ(bot.controller->CurrentBike()->GetComponent<PedalingSound>()->BoundSource(), bot.pedaling);
}

// ---------------------------------------------------------------------------------------------------------------
// Errors

TEST_F(SkinChangeControllerTest, UnknownIdsAndMissingFallbacksAreLoggedAndTheVehicleKeepsWhatItHas) {
    TestVehicle bot = rig.MakeVehicle(false, "Bike1", "Player1");
    rig.Finish("Bike1", bikeA);
    // The lookup throws for an unknown id. The error ends up in the log and does not reach the
    // caller, and the model on show is left untouched.
    bot.controller->UpdateBike("Bike999");
    bot.controller->UpdatePlayerSkin("Nobody");
    EXPECT_EQ(rig.World().LogCount("No bike skin config found for id Bike999 in BikeSkinsConfig."), 1);
    EXPECT_EQ(rig.World().LogCount("No player skin config found for id Nobody in PlatformPlayerSkinsConfig."), 1);
    EXPECT_TRUE(IsCopyOf(bot.controller->CurrentBike(), bikeA));

    // A bike model used as the rider fallback: it is present but of the wrong kind, so it gives a
    // different message from the null fallback tried further down.
    rig.provider->PlayerSkinsConfig()->fallbackPlayerGameplay = rig.MakeBikeModel("Not A Rider");
    rig.provider->BikeSkinsConfig()->fallbackBikeGameplay = nullptr;
    TestVehicle second = rig.MakeVehicle(false, "Bike2", "Player1");
    EXPECT_EQ(rig.World().LogCount("Missing BikeSkinsConfig.fallbackBikeGameplay."), 1);
    EXPECT_EQ(rig.World().LogCount("Not A Rider has no PlayerSkinComponent."), 1);
    EXPECT_EQ(second.controller->CurrentBike(), nullptr);
    EXPECT_EQ(second.controller->CurrentPlayer(), nullptr);
    rig.Finish("Bike2", bikeB);
    EXPECT_TRUE(IsCopyOf(second.controller->CurrentBike(), bikeB)) << "the real model still comes";

    rig.provider->PlayerSkinsConfig()->fallbackPlayerGameplay = nullptr;
    TestVehicle third = rig.MakeVehicle(false);
    EXPECT_EQ(rig.World().LogCount("Missing PlatformPlayerSkinsConfig.fallbackPlayerGameplay."), 1);
}

TEST_F(SkinChangeControllerTest, WithoutTheCacheARequestSaysItStaysOnFallback) {
    // Done before the vehicle is made, so the controller starts without a provider. Each request
    // then logs its own message naming the skin.
    ServiceLocator::Current()->Unregister<SkinAssetProvider>();
    TestVehicle bot = rig.MakeVehicle(false, "Bike7", "Player2");
    EXPECT_EQ(rig.World().LogCount("SkinAssetProvider is missing. Bike skin Bike7 will stay on fallback."), 1);
    EXPECT_EQ(rig.World().LogCount("SkinAssetProvider is missing. Player skin Player2 will stay on fallback."), 1);
}

TEST_F(SkinChangeControllerTest, AJetModelBindsItsFlightAndShowsItsFuelGaugeOnThePlayersVehicleOnly) {
    for (bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "bot");
        TestVehicle vehicle = rig.MakeVehicle(isPlayer);
        GameObject* model = rig.MakeBikeModel("Jet Bike");
        GameObject* gauge = GameObject::Create("Fuel Canvas");
        gauge->GetTransform()->SetParent(model->GetTransform(), false);
        // Starts the gauge in the opposite of the expected state, so the check passes only if
        // Initialize sets it, both when showing and when hiding it.
        gauge->SetActive(!isPlayer);
        auto* flight = model->AddComponent<BikeFlight>();
        auto* skin = model->GetComponent<BikeSkinComponent>();
        // Maps the names used in the field data below to the objects built here, so "flight" and
        // "gauge" resolve to this model's parts.
        engine::LoadContext locals("jet");
        locals.AddLocal("flight", flight);
        locals.AddLocal("gauge", gauge);
        game::testing::ReadSkinFields(*skin, engine::Json{{"_bikeFlight", "flight"}, {"_fuelCanvas", "gauge"}}, locals);
        skin->Initialize(vehicle.bike, isPlayer, vehicle.pedaling);
        EXPECT_EQ(flight->BoundBike(), vehicle.bike);
        EXPECT_EQ(gauge->IsActiveSelf(), isPlayer);
    }
}

struct InitializeErrorCase {
    const char* name;
    bool withOwner;
    const char* without;  ///< the part left unassigned ("" for none)
    // Looked for as a part of the thrown message, so the text around it may change without
    // breaking the case.
    const char* error;
};

class BikeSkinInitializeTest : public SkinChangeControllerTest,
                               public ::testing::WithParamInterface<InitializeErrorCase> {};

TEST_P(BikeSkinInitializeTest, ABikeModelMissingAPartItNeedsIsRefused) {
    const InitializeErrorCase& c = GetParam();
    TestVehicle bot = rig.MakeVehicle(false);
    GameObject* model = rig.MakeBikeModel("Odd Bike");
    auto* skin = model->GetComponent<BikeSkinComponent>();
    engine::LoadContext locals("test");
    // Writes null to the one field the case names and leaves the rest of the model complete, so
    // the error can be traced to that part.
    if (*c.without) game::testing::ReadSkinFields(*skin, engine::Json{{c.without, nullptr}}, locals);
    try {
        skin->Initialize(c.withOwner ? bot.bike : nullptr, false, bot.pedaling);
        // Reached only when Initialize accepts the model. FAIL records the failure and returns; it
        // throws nothing here that the handler below could take for the expected error.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BikeSkinInitializeTest,
    ::testing::Values(InitializeErrorCase{"NoOwner", false, "", "owner"},
                      InitializeErrorCase{"NoPedalingSound", true, "_pedalingSound",
                                          "_pedalingSound is not assigned on BikeSkinComponent 'Odd Bike'."},
                      InitializeErrorCase{"NoBikeAnimation", true, "_bikeAnimation",
                                          "_bikeAnimation is not assigned on BikeSkinComponent 'Odd Bike'."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
