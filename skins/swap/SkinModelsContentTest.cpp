// The shipped skin models, loaded through the skin model cache from the real catalogue: every skin of both stores
// has an in-play model and, but for the animal mount, a knocked-out one; the models carry what the vehicle binds;
// the skins other parts of the game name by id have their roles; and every skin installs on the player's vehicle
// with the rider's hands on the grips and feet on the pedals.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "modes/table/CapybaraMode.h"
#include "player/abilities/BikeFlight.h"
#include "player/abilities/FuelUI.h"
#include "player/bike/BikeController.h"
#include "player/presentation/AnimalAnimator.h"
#include "skins/assets/BikeSkinsConfig.h"
#include "skins/assets/SkinAssetKind.h"
#include "skins/assets/SkinAssetProvider.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"
#include "skins/testing/SkinTestRig.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;
using Kind = SkinAssetKind;

namespace {

// The limb containers every bike model provides, index-matched with the vehicle's limb targets.
constexpr size_t kLimbContainers = 4;

// Gathers the components of type T from root and its children. The second argument asks for
// inactive objects too, as the models are examined as templates that nobody has activated.
template <class T>
std::vector<T*> AllOf(const GameObject* root) {
    std::vector<T*> found;
    root->GetComponentsInChildren<T>(found, true);
    return found;
}

bool HasPart(const GameObject* root, const std::string& name) {
    for (engine::Transform* t : AllOf<engine::Transform>(root))
        if (t->GetGameObject()->GetName() == name) return true;
    return false;
}

// A new fixture is built for each test, so stores, cache and world start afresh. `rig` is declared
// first and therefore destroyed last, after the cache and the asset provider that work beside it.
class ShippedSkinModels : public ::testing::Test {
protected:
    ShippedSkinModels() {
        engine::ContentSystem::Get().SetRoot(FW_CONTENT_DIR);
        engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(FW_CONTENT_DIR "/physics.json"));
        rig.Start();
        context = GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
        assets.Initialize();
        // The task completes as the world is stepped, so the wait pumps the world instead of
        // blocking; the skin cache is built on the asset provider only afterwards.
        World().StepUntil([&] { return assets.InitializationTask().IsCompleted(); }, 30);
        provider = std::make_unique<SkinAssetProvider>(assets, *context);
        provider->Initialize();
        // Registered by reference, so the fixture keeps ownership of both. The tests never pass
        // them to the vehicle's controller, which is handed nothing but skin ids.
        ServiceLocator::Current()->Register<SkinManager>(*rig.skins);
        ServiceLocator::Current()->Register<SkinAssetProvider>(*provider);
    }
    ~ShippedSkinModels() override {
        // Game objects go first, while the cache behind their models still exists.
        World().Shutdown();
        provider.reset();
    }

    engine::testing::TestWorld& World() { return rig.world; }

    std::vector<std::string> Ids(SkinStore& store) {
        std::vector<std::string> ids;
        for (ISkin* skin : store.GetAllSkins())
            ids.push_back(skin->Id());
        return ids;
    }

    // The template a cache load gives, or null with the load's error in `error`.
    GameObject* Load(engine::Task<GameObject*> task, std::string& error) {
        // Pumps the world until the task ends or the limit of 120 runs out, so a stuck load
        // becomes a test failure instead of a hang.
        World().StepUntil([&] { return task.IsCompleted(); }, 120);
        if (!task.IsCompleted()) {
            error = "the load did not end";
            return nullptr;
        }
        // Result rethrows what the load failed with. It is turned into text so that a test can
        // expect a failure and check its message, as the bike test does for Bike34. `error` is
        // left alone on success, so it means something only beside a null return.
        try {
            return task.Result();
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
    }

    /// References the cache counts on the in-play models of every skin.
    int GameplayRefs() const {
        // Tries the ids Bike1 to Bike63 and Player1 to Player63 instead of asking the stores.
        // Numbers without a config, and configs without a cache entry, add nothing. With Bike2 and
        // Player1 installed and all else released, the sum is 1 + 1 = 2.
        int refs = 0;
        for (const char* id : {"Bike", "Player"})
            for (int n = 1; n < 64; ++n) {
                const SkinConfig* cfg = provider->FindConfig(id + std::to_string(n));
                const auto* entry =
                    cfg ? provider->FindEntry(cfg, id[0] == 'B' ? Kind::BikeGameplay : Kind::PlayerGameplay) : nullptr;
                if (entry) refs += entry->AssetRefCount;
            }
        return refs;
    }

    game::testing::SkinRig rig;
    UpdateContext* context = nullptr;
    AssetProvider assets;
    std::unique_ptr<SkinAssetProvider> provider;
};

// Takes one bike at a time, releasing its models before the next, and tallies two traits on the
// way. The totals at the end show that exactly one bike has an animal and exactly one the jet
// engine part, which no check inside the loop could show.
TEST_F(ShippedSkinModels, EveryBikeHasAnInPlayModelWithItsPointsAndAKnockedOutBodyButTheAnimalMount) {
    int animals = 0, jets = 0;
    for (const std::string& id : Ids(rig.Bikes())) {
        SCOPED_TRACE(id);
        const SkinConfig* cfg = provider->FindConfig(id);
        ASSERT_NE(cfg, nullptr);
        std::string error;
        GameObject* model = Load(provider->LoadBikeGameplay(cfg), error);
        ASSERT_NE(model, nullptr) << error;
        const auto* skin = model->GetComponent<BikeSkinComponent>();
        ASSERT_NE(skin, nullptr);
        // Fatal, because the install test pairs containers with limbs by index and a short list
        // would be read out of range.
        ASSERT_EQ(skin->IKTargetContainers().size(), kLimbContainers);
        for (const auto& container : skin->IKTargetContainers())
            EXPECT_NE(container.Get(), nullptr);
        EXPECT_NE(skin->PlayerPoint(), nullptr);
        EXPECT_NE(skin->CoilPoint(), nullptr);
        EXPECT_NE(skin->RocketPoint(), nullptr);
        EXPECT_NE(skin->PlayerModelContainer(), nullptr);
        EXPECT_GT(AllOf<engine::MeshRenderer>(model).size(), 8u);
        const bool animal = !AllOf<AnimalAnimator>(model).empty();
        animals += animal;
        jets += HasPart(model, "Left Jet Engine");

        GameObject* knockedOut = Load(provider->LoadBikeRagdoll(cfg), error);
        // The expected failure gives nothing to release; only a load that returned a model is
        // paired with a Release.
        if (id == SkinAssetProvider::BIKE_WITHOUT_RAGDOLL_ID) {
            EXPECT_TRUE(animal) << "the one mount with an animal's animator";
            EXPECT_EQ(knockedOut, nullptr);
            EXPECT_NE(error.find("Missing valid BikeRagdoll asset reference for skin Bike34"), std::string::npos)
                << error;
        } else {
            EXPECT_FALSE(animal);
            ASSERT_NE(knockedOut, nullptr) << error;
            EXPECT_EQ(AllOf<engine::Rigidbody>(knockedOut).size(), 1u) << "the bike falls as one body";
            EXPECT_GT(AllOf<engine::Collider>(knockedOut).size(), 8u);
            EXPECT_FALSE(knockedOut->GetComponent<BikeSkinComponent>());
            provider->Release(cfg, Kind::BikeRagdoll);
        }
        provider->Release(cfg, Kind::BikeGameplay);
    }
    EXPECT_EQ(animals, 1);
    EXPECT_EQ(jets, 1) << "the jet bike";
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(World().Errors().empty()) << World().Errors().front();
}

// Checks the in-play model for the rig the vehicle drives, then the knocked-out one for its joint
// tree, first by counting and then by letting a copy fall.
TEST_F(ShippedSkinModels, EveryRiderHasAnInPlayModelWithItsRigAndAKnockedOutBodyOfJoinedBones) {
    for (const std::string& id : Ids(rig.Riders())) {
        SCOPED_TRACE(id);
        const SkinConfig* cfg = provider->FindConfig(id);
        ASSERT_NE(cfg, nullptr);
        std::string error;
        GameObject* model = Load(provider->LoadPlayerGameplay(cfg), error);
        ASSERT_NE(model, nullptr) << error;
        const auto* skin = model->GetComponent<PlayerSkinComponent>();
        ASSERT_NE(skin, nullptr);
        EXPECT_NE(skin->Animator(), nullptr);
        ASSERT_NE(skin->Hip.Get(), nullptr);
        EXPECT_GT(skin->Hip->GetSourceCount(), 0);
        for (engine::TwoBoneIKConstraint* limb :
             {skin->LeftHand.Get(), skin->RightHand.Get(), skin->LeftFoot.Get(), skin->RightFoot.Get()}) {
            ASSERT_NE(limb, nullptr);
            EXPECT_TRUE(limb->GetRoot() && limb->GetMid() && limb->GetTip());
        }
        // An equality, so it fails both when the capybara lacks the part and when another rider
        // has it.
        EXPECT_EQ(HasPart(model, "Snout"), id == CapybaraMode::CAPYBARA_SKIN_ID) << "the capybara's face";

        GameObject* knockedOut = Load(provider->LoadPlayerRagdoll(cfg), error);
        ASSERT_NE(knockedOut, nullptr) << error;
        EXPECT_FALSE(knockedOut->GetComponent<engine::Rigidbody>()) << "pushed through its first child body";
        const auto bodies = AllOf<engine::Rigidbody>(knockedOut);
        const auto joints = AllOf<engine::CharacterJoint>(knockedOut);
        EXPECT_GE(bodies.size(), 10u);
        // A tree of n bodies has n - 1 links: 11 bones need 10 joints, which leaves one body, the
        // hips, without a parent.
        EXPECT_EQ(joints.size(), bodies.size() - 1) << "every bone but the hips hangs from another";
        for (const engine::CharacterJoint* joint : joints) {
            ASSERT_NE(joint->GetConnectedBody(), nullptr) << joint->GetGameObject()->GetName();
            // A joint connected to its own body would pass the null check and still hold nothing
            // together.
            EXPECT_NE(joint->GetConnectedBody()->GetGameObject(), joint->GetGameObject());
        }
        EXPECT_GE(AllOf<engine::Collider>(knockedOut).size(), bodies.size());
        // A copy falls as one: every bone stays by the bone it hangs from.
        GameObject* fallen = GameObject::Instantiate(*knockedOut);
        fallen->SetActive(true);
        std::vector<std::pair<engine::Transform*, engine::Transform*>> links;
        for (const engine::CharacterJoint* joint : AllOf<engine::CharacterJoint>(fallen))
            links.emplace_back(joint->GetTransform(), joint->GetConnectedBody()->GetTransform());
        // Measured before the first step, as the rest lengths the joints must keep.
        std::vector<float> rest;
        for (const auto& [bone, parent] : links)
            rest.push_back(Vector3::Distance(bone->GetPosition(), parent->GetPosition()));
        // Only distances are compared, so bones may swing about their joints. With a rest length
        // of 0.40, anything from about 0.35 to 0.45 passes after the 50 steps; a joint that came
        // apart would let the gap grow past that.
        World().Step(50);
        for (size_t i = 0; i < links.size(); ++i)
            EXPECT_NEAR(Vector3::Distance(links[i].first->GetPosition(), links[i].second->GetPosition()), rest[i],
                        0.05f)
                << links[i].first->GetGameObject()->GetName();
        // The copy goes before the template it was made from is released.
        GameObject::DestroyImmediate(fallen);
        provider->Release(cfg, Kind::PlayerRagdoll);
        provider->Release(cfg, Kind::PlayerGameplay);
    }
    EXPECT_TRUE(World().Errors().empty()) << World().Errors().front();
}

TEST_F(ShippedSkinModels, TheNamedSkinsHaveTheirRoles) {
    const std::vector<std::string> bikes = Ids(rig.Bikes()), riders = Ids(rig.Riders());
    ASSERT_FALSE(bikes.empty());
    ASSERT_FALSE(riders.empty());
    EXPECT_EQ(bikes.front(), "Bike1");
    EXPECT_EQ(riders.front(), "Player1");
    EXPECT_TRUE(rig.Bikes().GetSkin("Bike1")->IsBought());
    EXPECT_TRUE(rig.Riders().GetSkin("Player1")->IsBought());
    EXPECT_EQ(rig.Bikes().GetSkin("Bike7")->PurchaseType(), PurchaseType::InAppPack);
    EXPECT_EQ(rig.Riders().GetSkin("Player19")->PurchaseType(), PurchaseType::InAppPack);
    ASSERT_NE(rig.Riders().GetSkin(CapybaraMode::CAPYBARA_SKIN_ID), nullptr);
    EXPECT_EQ(rig.Riders().GetSkin(CapybaraMode::CAPYBARA_SKIN_ID)->Name(), "Capybara");

    // Bike34 alone has no knocked-out model; the fallbacks of both kinds are there.
    const BikeSkinsConfig* bikeModels = provider->BikeSkinsConfig();
    ASSERT_NE(bikeModels, nullptr);
    // Checked in both directions: Bike34 must be absent from the knocked-out table and every other
    // bike present in it. This is the table side of the load error that the bike test expects.
    for (const std::string& id : bikes) {
        const SkinConfig* cfg = provider->FindConfig(id);
        EXPECT_EQ(bikeModels->bikeRagdollPrefabs.ContainsKey(cfg), id != "Bike34") << id;
        EXPECT_TRUE(bikeModels->bikeGameplayPrefabs.ContainsKey(cfg)) << id;
    }
    EXPECT_TRUE(bikeModels->bikePickupOfferRefs.Count() == 0 &&
                provider->PlayerSkinsConfig()->playerDancingOfferRefs.Count() == 0)
        << "the offers' showcase models come later";
    for (GameObject* fallback : {provider->GetFallbackBikeGameplay(), provider->GetFallbackBikeRagdoll(),
                                 provider->GetFallbackPlayerGameplay(), provider->GetFallbackPlayerRagdoll()})
        EXPECT_NE(fallback, nullptr);
    // The fallbacks are held to the same shape as the shipped models: one body for a bike, joined
    // bones for a rider.
    EXPECT_EQ(AllOf<engine::Rigidbody>(provider->GetFallbackBikeRagdoll()).size(), 1u);
    EXPECT_FALSE(AllOf<engine::CharacterJoint>(provider->GetFallbackPlayerRagdoll()).empty());
}

// Swaps every bike and then every rider on a single vehicle, so each install also has to let go of
// the model it replaces; a leaked reference shows as a count above 2.
TEST_F(ShippedSkinModels, EverySkinInstallsOnThePlayerBikeSeatedAndHoldingOneReferencePerModel) {
    GameObject* vehicle = engine::Templates::Instantiate("templates/Player Bike.json");
    ASSERT_NE(vehicle, nullptr);
    auto* controller = vehicle->GetComponent<SkinChangeController>();
    ASSERT_NE(controller, nullptr);

    // Hands on the grips and feet on the pedals, once the rig has been solved.
    auto seated = [&](const std::string& what) {
        BikeSkinComponent* bike = controller->CurrentBike();
        PlayerSkinComponent* rider = controller->CurrentPlayer();
        ASSERT_TRUE(bike && rider) << what;
        // Listed in the order of the bike's containers, hands before feet and left before right,
        // because the loop matches them by index.
        const engine::TwoBoneIKConstraint* limbs[] = {rider->LeftHand.Get(), rider->RightHand.Get(),
                                                      rider->LeftFoot.Get(), rider->RightFoot.Get()};
        for (size_t i = 0; i < kLimbContainers; ++i) {
            const Vector3 reached = limbs[i]->GetTip()->GetPosition();
            const Vector3 wanted = bike->IKTargetContainers()[i]->GetPosition();
            // A hand 0.02 from its grip passes; one 0.05 away, as when an arm is too short to
            // reach, fails.
            EXPECT_LT(Vector3::Distance(reached, wanted), 0.03f) << what << ", limb " << i;
        }
    };
    // The update calls only ask for the change and the model may arrive steps later, hence the
    // wait. The first use also needs a bike already on the vehicle, since it expects two
    // references and a seated rider after only Player1 was asked for.
    auto install = [&](const std::string& id, bool isBike) {
        if (isBike)
            controller->UpdateBike(id);
        else
            controller->UpdatePlayerSkin(id);
        auto shown = [&] {
            // The cast gives both branches of the conditional a common base pointer type.
            const engine::Component* model =
                isBike ? static_cast<engine::Component*>(controller->CurrentBike()) : controller->CurrentPlayer();
            // A starts-with test, so a suffix on the instance's name is accepted. The text after
            // the id keeps ids apart: "Bike1 Gameplay" is not a prefix of "Bike10 Gameplay".
            return model && model->GetGameObject()->GetName().rfind(id + " Gameplay", 0) == 0;
        };
        World().StepUntil(shown, 120);
        // Asked again because the wait also ends when its limit runs out.
        ASSERT_TRUE(shown()) << id << " was not installed";
        // A few more steps before the checks, so that the rig is solved with the new model in
        // place.
        World().Step(5);
        EXPECT_EQ(GameplayRefs(), 2) << "the installed bike and rider, once each, after " << id;
        seated(id);
    };

    install("Player1", false);
    int jets = 0;
    for (const std::string& id : Ids(rig.Bikes())) {
        install(id, true);
        if (auto* flight = controller->CurrentBike()->GetGameObject()->GetComponentInChildren<BikeFlight>(true)) {
            ++jets;
            // The flight component comes with the skin but has to act on this vehicle's
            // controller, so the binding is checked after the swap and not on the template.
            EXPECT_EQ(flight->BoundBike(), vehicle->GetComponentInChildren<BikeController>(true)) << id;
            auto* gauge = controller->CurrentBike()->GetGameObject()->GetComponentInChildren<FuelUI>(true);
            ASSERT_NE(gauge, nullptr) << id;
            // The lookup includes inactive objects, so a hidden gauge fails here while a missing
            // one fails above.
            EXPECT_TRUE(gauge->GetGameObject()->IsActiveInHierarchy()) << "the player's fuel gauge shows on " << id;
        }
        if (id == "Bike34") {
            auto* animal = controller->CurrentBike()->GetGameObject()->GetComponentInChildren<AnimalAnimator>(true);
            ASSERT_NE(animal, nullptr);
            EXPECT_EQ(animal->BoundBike(), vehicle->GetComponentInChildren<BikeController>(true));
        }
    }
    EXPECT_EQ(jets, 1) << "the jet bike alone flies";
    // Riders are tried on whichever bike the loop above installed last, so all of them must reach
    // the same grips and pedals.
    for (const std::string& id : Ids(rig.Riders()))
        install(id, false);
    // The vehicle's stats are not the skins' business: this world has no stats service.
    for (const std::string& error : World().Errors())
        if (error.rfind("BikeStatsComponent:", 0) != 0) ADD_FAILURE() << error;
}

}  // namespace
