#pragma once
// Vehicles and skin models for the model swapping tests, built in code over the skin model cache's fixture
// (skins/assets/fixtures: bikes Bike1, Bike2, Bike34 and riders Player1 to Player6) with a template catalogue the
// test completes by hand. The skin manager and the cache are registered as the start-up registers them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/FakeTemplateCatalog.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "player/bike/BikeController.h"
#include "player/presentation/BikeAnimation.h"
#include "player/presentation/PedalingSound.h"
#include "skins/assets/SkinAssetKind.h"
#include "skins/assets/SkinAssetProvider.h"
#include "skins/config/SkinConfig.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"
#include "skins/testing/SkinTestRig.h"

namespace game::testing {

/// Reads `fields` into a registered component as a content file would; `locals` names objects by local id.
template <class T>
void ReadSkinFields(T& component, const engine::Json& fields, engine::LoadContext& locals) {
    const engine::SerializedType* type = engine::ComponentRegistry::Find<T>();
    locals.ReadFields(*type, type->Cast(component), fields);
}

/// A vehicle built in code, with the parts its SkinChangeController moves.
struct TestVehicle {
    engine::GameObject* root = nullptr;
    SkinChangeController* controller = nullptr;
    BikeController* bike = nullptr;
    engine::AudioSource* pedaling = nullptr;
    engine::Transform* bikeContainer = nullptr;
    engine::Transform* playersContainer = nullptr;
    engine::Transform* hipTarget = nullptr;
    engine::Transform* coil = nullptr;
    engine::Transform* rocket = nullptr;
    /// Left hand, right hand, left foot, right foot: the order of `_IKTargets`.
    std::vector<engine::Transform*> targets;
};

class SkinSwapRig {
public:
    static constexpr const char* kFixtures = FW_SOURCE_DIR "/skins/assets/fixtures";

    SkinSwapRig() {
        engine::ContentSystem::Get().SetRoot(kFixtures);
        engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(FW_SOURCE_DIR "/content/physics.json"));
        skinRig.Start();
        context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
        assets.Initialize();
        World().StepUntil([&] { return assets.InitializationTask().IsCompleted(); }, 30);
        provider = std::make_unique<SkinAssetProvider>(assets, *context, catalog);
        provider->Initialize();
        fallbackBike = MakeBikeModel("Fallback Bike");
        fallbackRider = MakeRiderModel("Fallback Rider");
        provider->BikeSkinsConfig()->fallbackBikeGameplay = fallbackBike;
        provider->PlayerSkinsConfig()->fallbackPlayerGameplay = fallbackRider;
        ServiceLocator::Current()->Register<SkinManager>(*skinRig.skins);
        ServiceLocator::Current()->Register<SkinAssetProvider>(*provider);
    }
    ~SkinSwapRig() {
        // Vehicles go first, while the stores and the cache they hold on to are still there.
        World().Shutdown();
        provider.reset();
    }

    engine::testing::TestWorld& World() { return skinRig.world; }

    ///@name The fixture's skins
    const SkinConfig* Config(const std::string& id) const { return provider->FindConfig(id); }
    /// The GUID the fixture gives a skin's model of `kind` ("Bike2", "Player3").
    static std::string Guid(const std::string& id, SkinAssetKind kind) {
        const bool rider = id.rfind("Player", 0) == 0;
        const int number = std::stoi(id.substr(rider ? 6 : 4)) + (rider ? 0x10 : 0);
        char text[40];
        std::snprintf(text, sizeof text, "%028d%02x%02x", 0, static_cast<int>(kind), number);
        return text;
    }
    /// References the cache counts on a skin's in-play model (0 without an entry).
    int Refs(const std::string& id) const {
        const bool rider = id.rfind("Player", 0) == 0;
        const auto* entry =
            provider->FindEntry(Config(id), rider ? SkinAssetKind::PlayerGameplay : SkinAssetKind::BikeGameplay);
        return entry ? entry->AssetRefCount : 0;
    }

    ///@name Completing loads
    /// Ends the oldest running load of a skin's in-play model with `model`, answers the knocked-out preloads
    /// with a throwaway object, and lets the waiters resume.
    void Finish(const std::string& id, engine::GameObject* model) {
        const bool rider = id.rfind("Player", 0) == 0;
        const std::string guid = Guid(id, rider ? SkinAssetKind::PlayerGameplay : SkinAssetKind::BikeGameplay);
        // A load waiting for one of the cache's slots starts once the preloads ahead of it are answered.
        for (int i = 0; i < 10 && !Pending(guid); ++i) {
            AnswerRagdolls();
            World().Step(1);
        }
        catalog.Complete(guid, model);
        AnswerRagdolls();
        World().Step(3);
    }
    bool Pending(const std::string& guid) const {
        for (const auto& load : catalog.Loads())
            if (load.guid == guid && !load.operation->done) return true;
        return false;
    }
    void AnswerRagdolls() {
        for (const auto& load : catalog.Loads()) {
            if (load.operation->done) continue;
            const std::string& guid = load.guid;
            const std::string kind = guid.substr(28, 2);
            if (kind == "01" || kind == "03") catalog.Complete(guid, Ragdoll());
        }
    }

    ///@name Models (inactive objects, as templates are)
    /// A bike model with the attachment points, the four containers (grips, then pedals) and its parts.
    engine::GameObject* MakeBikeModel(const std::string& name, bool withSkin = true) {
        using engine::Vector3;
        engine::GameObject* root = engine::GameObject::Create(name);
        root->SetActive(false);
        engine::LoadContext locals(name);
        auto point = [&](const char* n, const char* id, Vector3 at) {
            engine::GameObject* o = engine::GameObject::Create(n);
            o->GetTransform()->SetParent(root->GetTransform(), false);
            o->GetTransform()->SetLocalPosition(at);
            locals.AddLocal(id, o->GetTransform());
        };
        point("Player Point", "player", Vector3(0, 0.5f, -0.3f));
        point("Coil Point", "coil", Vector3(0, -0.5f, 0));
        point("Rocket Point", "rocket", Vector3(0, 0.6f, -0.7f));
        point("Rider Container", "riders", Vector3(0, 0.1f, 0));
        point("Left Grip", "lGrip", Vector3(-0.25f, 0.8f, 0.45f));
        point("Right Grip", "rGrip", Vector3(0.25f, 0.8f, 0.45f));
        point("Left Pedal", "lPedal", Vector3(-0.12f, -0.4f, 0));
        point("Right Pedal", "rPedal", Vector3(0.12f, -0.1f, 0));
        if (!withSkin) return root;
        locals.AddLocal("animation", root->AddComponent<BikeAnimation>());
        locals.AddLocal("sound", root->AddComponent<PedalingSound>());
        ReadSkinFields(*root->AddComponent<BikeSkinComponent>(),
                       engine::Json{{"_IKTargetContainers", {"lGrip", "rGrip", "lPedal", "rPedal"}},
                                    {"_playerPoint", "player"},
                                    {"_coilPoint", "coil"},
                                    {"_rocketPoint", "rocket"},
                                    {"_playerModelContainer", "riders"},
                                    {"_pedalingSound", "sound"},
                                    {"_bikeAnimation", "animation"}},
                       locals);
        return root;
    }
    /// A rider model: a hip bone with its constraint and four two-bone limbs.
    engine::GameObject* MakeRiderModel(const std::string& name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->SetActive(false);
        auto bone = [](const char* n, engine::Transform* parent, engine::Vector3 at) {
            engine::GameObject* o = engine::GameObject::Create(n);
            o->GetTransform()->SetParent(parent, false);
            o->GetTransform()->SetLocalPosition(at);
            return o->GetTransform();
        };
        auto* skin = root->AddComponent<PlayerSkinComponent>();
        engine::Transform* hips = bone("Hips", root->GetTransform(), {0, 0.1f, 0});
        auto* hip = hips->GetGameObject()->AddComponent<engine::MultiParentConstraint>();
        hip->AddSource(bone("Hip Source", root->GetTransform(), {0, 0.1f, 0}));
        skin->Hip = hip;
        engine::Ref<engine::TwoBoneIKConstraint>* limbs[] = {&skin->LeftHand, &skin->RightHand, &skin->LeftFoot,
                                                             &skin->RightFoot};
        for (auto* limb : limbs) {
            engine::Transform* upper = bone("Upper", hips, {0, 0, 0});
            engine::Transform* mid = bone("Mid", upper, {0, -0.3f, 0.02f});
            engine::Transform* tip = bone("Tip", mid, {0, -0.3f, 0});
            auto* ik = upper->GetGameObject()->AddComponent<engine::TwoBoneIKConstraint>();
            ik->SetRoot(upper);
            ik->SetMid(mid);
            ik->SetTip(tip);
            *limb = ik;
        }
        return root;
    }

    ///@name Vehicles
    /// A vehicle at `position`; active (so created and started) unless `active` is false.
    TestVehicle MakeVehicle(bool isPlayer, const std::string& bikeId = "", const std::string& riderId = "",
                            engine::Vector3 position = {0, 0, 0}, bool active = true) {
        TestVehicle v;
        v.root = engine::GameObject::Create(isPlayer ? "Player Vehicle" : "Bot Vehicle");
        v.root->SetActive(false);
        v.root->GetTransform()->SetPosition(position);
        // The models only hold on to the bike; it never runs here (its own tests drive it).
        engine::GameObject* owner = engine::GameObject::Create("Bike");
        owner->SetActive(false);
        owner->GetTransform()->SetParent(v.root->GetTransform(), false);
        v.bike = owner->AddComponent<BikeController>();
        v.pedaling = v.root->AddComponent<engine::AudioSource>();
        engine::LoadContext locals("vehicle");
        auto child = [&](const char* n, const char* id) {
            engine::GameObject* o = engine::GameObject::Create(n);
            o->GetTransform()->SetParent(v.root->GetTransform(), false);
            locals.AddLocal(id, o->GetTransform());
            return o->GetTransform();
        };
        v.bikeContainer = child("Bike Container", "bikes");
        v.playersContainer = child("Players Container", "players");
        v.hipTarget = child("Hip Target", "hip");
        for (const char* id : {"lHand", "rHand", "lFoot", "rFoot"})
            v.targets.push_back(child(id, id));
        v.coil = child("Coil", "coil");
        v.rocket = child("Rocket", "rocket");
        locals.AddLocal("bike", v.bike);
        locals.AddLocal("pedaling", v.pedaling);
        v.controller = v.root->AddComponent<SkinChangeController>();
        ReadSkinFields(*v.controller,
                       engine::Json{{"_isPlayer", isPlayer},
                                    {"_playersContainer", "players"},
                                    {"_hipTarget", "hip"},
                                    {"_leftHandTarget", "lHand"},
                                    {"_rightHandTarget", "rHand"},
                                    {"_leftFootTarget", "lFoot"},
                                    {"_rightFootTarget", "rFoot"},
                                    {"_IKTargets", {"lHand", "rHand", "lFoot", "rFoot"}},
                                    {"_bikeContainer", "bikes"},
                                    {"_bikePedalingAudioSource", "pedaling"},
                                    {"_ownerBikeController", "bike"},
                                    {"_coil", "coil"},
                                    {"_rocket", "rocket"},
                                    {"BikeSkinId", bikeId},
                                    {"PlayerSkinId", riderId}},
                       locals);
        if (active) v.root->SetActive(true);
        return v;
    }

    ///@name Stores
    /// Owns and selects a skin in its store (which raises the store's selection event).
    void Select(const std::string& id) {
        ISkinStore* store = skinRig.skins->GetManager(id);
        ISkin* skin = store->GetSkin(id);
        store->GetSkinForFree(skin);
        store->Select(skin);
    }
    ISkin* Skin(const std::string& id) { return skinRig.skins->GetManager(id)->GetSkin(id); }

    SkinRig skinRig;
    engine::testing::FakeTemplateCatalog catalog;
    AssetProvider assets;
    UpdateContext* context = nullptr;
    std::unique_ptr<SkinAssetProvider> provider;
    engine::GameObject* fallbackBike = nullptr;
    engine::GameObject* fallbackRider = nullptr;

private:
    engine::GameObject* Ragdoll() {
        engine::GameObject* o = engine::GameObject::Create("Ragdoll");
        o->SetActive(false);
        return o;
    }
};

}  // namespace game::testing
