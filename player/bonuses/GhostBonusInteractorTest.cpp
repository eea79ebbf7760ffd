// The ghost look on a player's vehicle built over the skin model cache: every bike and rider renderer ghosted and
// given back its own materials, the listed objects moved between the two layers, a skin change while ghosted, and
// the run-out restoring the look before the bonus reports its time is up.
#include "player/bonuses/GhostBonusInteractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/testing/TestComponents.h"
#include "modes/race/ResultValidity.h"
#include "player/bonuses/BonusConfig.h"
#include "player/bonuses/BonusInteractorsHolder.h"
#include "player/bonuses/GhostBonus.h"
#include "player/registry/PlayerService.h"
#include "skins/testing/SkinSwapRig.h"

using namespace game;
using engine::GameObject;
using engine::Material;
using engine::Renderer;
using game::testing::SkinSwapRig;
using game::testing::TestVehicle;

namespace {

using Materials = std::vector<Material*>;

// Checks materials by pointer and layers by name, on a vehicle whose interactor has already
// started and remembered the unghosted look.
class GhostBonusInteractorTest : public ::testing::Test {
protected:
    // Each call creates a material of its own, so pointers tell them apart. The colour names of
    // the members are only labels; no colour is set.
    static Material* MakeMaterial() {
        return Material::Create(*engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit));
    }
    /// A part of `model` drawn with `materials`.
    static Renderer* AddPart(GameObject* model, const char* name, const Materials& materials) {
        // The part hangs below the model, where a search through the model's children finds it.
        GameObject* part = GameObject::Create(name);
        part->GetTransform()->SetParent(model->GetTransform(), false);
        auto* renderer = part->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(materials);
        return renderer;
    }
    /// The renderer of the installed copy of the part called `name`, under `model`.
    static Renderer* PartOf(const engine::Component* model, const std::string& name) {
        std::vector<Renderer*> renderers;
        model->GetGameObject()->GetComponentsInChildren<Renderer>(renderers, true);
        // Matches the start of the name only, so "Seat" also finds a copy whose name goes on after
        // that word. Part names within one model must therefore not begin with one another.
        for (Renderer* r : renderers)
            if (r->GetGameObject()->GetName().rfind(name, 0) == 0) return r;
        return nullptr;
    }
    static std::string LayerOf(const engine::Component* component) {
        return GameObject::LayerToName(component->GetGameObject()->GetLayer());
    }

    /// The player's vehicle with a many-coloured fallback bike and rider, and the ghost interactor with its holder.
    void SetUp() override {
        // The parts are added before the vehicle is made, because the tests look at the installed
        // copies of these models. Seat and Body have two materials each, which shows the
        // difference between ghosting the first slot and ghosting every slot.
        AddPart(rig.fallbackBike, "Frame", {red});
        AddPart(rig.fallbackBike, "Seat", {blue, black});
        AddPart(rig.fallbackRider, "Body", {skin, black});
        // Not passed to the interactor below, so it has to be found by the scene look-up in Start.
        validity = GameObject::Create("Result")->AddComponent<ResultValidity>();
        vehicle = rig.MakeVehicle(true);
        // Gives the root a known layer to begin with, so that a later reading of "Ghost" can only
        // come from a switch.
        vehicle.root->SetLayer(GameObject::NameToLayer("Player"));
        GameObject* holder = GameObject::Create("Bonus Interactors");
        holder->GetTransform()->SetParent(vehicle.root->GetTransform(), false);
        // The numbers in the text refer to the object list that follows it. The root is listed
        // twice on purpose: the first entry is replaced by the rider model, the second keeps the
        // root among the objects to move.
        ghost =
            TestComponents::Add<GhostBonusInteractor>(*holder, R"({"_skinController": 1, "_ghostMaterial": 2,
            "_playerLayer": "Player", "_ghostLayer": "Ghost", "_colliders": [3, 3]})",
                                                      {{1, vehicle.controller}, {2, ghostMaterial}, {3, vehicle.root}});
        TestComponents::Add<BonusInteractorsHolder>(*holder, R"({"_ghostBonus": 1})", {{1, ghost}});
        // Lets Start run. Switching the effect before that would find empty lists and change no
        // material.
        rig.World().Step(1);
    }

    // Declared before the materials, so the rig exists by the time the first MakeMaterial call
    // asks for the render system.
    SkinSwapRig rig;
    Material* red = MakeMaterial();
    Material* blue = MakeMaterial();
    Material* black = MakeMaterial();
    Material* skin = MakeMaterial();
    Material* ghostMaterial = MakeMaterial();
    ResultValidity* validity = nullptr;
    TestVehicle vehicle;
    GhostBonusInteractor* ghost = nullptr;
};

// Follows one full switch on and off. Seat goes from blue and black to ghost and black and then
// back, while both slots of Body turn to ghost and return.
TEST_F(GhostBonusInteractorTest, GhostingCoversEveryRendererAndSwitchingOffGivesEachItsOwnMaterialsBack) {
    const SkinChangeController& skins = *vehicle.controller;
    ghost->SwitchBonusEffect(true);
    EXPECT_EQ(PartOf(skins.CurrentBike(), "Frame")->GetSharedMaterials(), Materials{ghostMaterial});
    EXPECT_EQ(PartOf(skins.CurrentBike(), "Seat")->GetSharedMaterials(), (Materials{ghostMaterial, black}))
        << "a bike renderer takes the ghost in its first slot";
    EXPECT_EQ(PartOf(skins.CurrentPlayer(), "Body")->GetSharedMaterials(), (Materials{ghostMaterial, ghostMaterial}));
    EXPECT_EQ(LayerOf(skins.CurrentPlayer()), "Ghost");
    // The root stands for the listed objects other than the rider.
    EXPECT_EQ(GameObject::LayerToName(vehicle.root->GetLayer()), "Ghost");
    EXPECT_TRUE(validity->ResultIsInvalid());

    ghost->SwitchBonusEffect(false);
    EXPECT_EQ(PartOf(skins.CurrentBike(), "Frame")->GetSharedMaterials(), Materials{red});
    EXPECT_EQ(PartOf(skins.CurrentBike(), "Seat")->GetSharedMaterials(), (Materials{blue, black}))
        << "each bike renderer gets its own colours back, not the first one's";
    EXPECT_EQ(PartOf(skins.CurrentPlayer(), "Body")->GetSharedMaterials(), (Materials{skin, black}));
    EXPECT_EQ(LayerOf(skins.CurrentPlayer()), "Player");
    EXPECT_EQ(GameObject::LayerToName(vehicle.root->GetLayer()), "Player");
}

// Changes the bike and then the rider while ghosted. The rider's change takes a snapshot of the
// new bike too, so without restoring first, the ghost would be remembered as the bike's own
// material and Tank would not turn blue again at the end.
TEST_F(GhostBonusInteractorTest, ASkinChangeWhileGhostedGhostsBothNewModelsAndPutsTheNewRiderOnTheGhostLayer) {
    GameObject* bikeB = rig.MakeBikeModel("Bike B");
    AddPart(bikeB, "Tank", {blue});
    GameObject* riderB = rig.MakeRiderModel("Rider B");
    AddPart(riderB, "Helmet", {red, blue});
    ghost->SwitchBonusEffect(true);

    rig.Select("Bike2");
    rig.Finish("Bike2", bikeB);
    rig.Select("Player2");
    rig.Finish("Player2", riderB);
    const SkinChangeController& skins = *vehicle.controller;
    // Stops the test here if a new model was not installed, since the lines below use the pointers
    // without a check.
    ASSERT_NE(PartOf(skins.CurrentBike(), "Tank"), nullptr);
    ASSERT_NE(PartOf(skins.CurrentPlayer(), "Helmet"), nullptr);
    EXPECT_EQ(PartOf(skins.CurrentBike(), "Tank")->GetSharedMaterials(), Materials{ghostMaterial});
    EXPECT_EQ(PartOf(skins.CurrentPlayer(), "Helmet")->GetSharedMaterials(), (Materials{ghostMaterial, ghostMaterial}));
    EXPECT_EQ(LayerOf(skins.CurrentPlayer()), "Ghost");

    ghost->SwitchBonusEffect(false);
    EXPECT_EQ(PartOf(skins.CurrentBike(), "Tank")->GetSharedMaterials(), Materials{blue});
    EXPECT_EQ(PartOf(skins.CurrentPlayer(), "Helmet")->GetSharedMaterials(), (Materials{red, blue}));
    EXPECT_EQ(LayerOf(skins.CurrentPlayer()), "Player");
}

// Drives a real bonus instead of calling the interactor, to check the order at the run-out.
TEST_F(GhostBonusInteractorTest, AtTheRunOutTheLookAndLayersAreBackBeforeTheTimeIsUp) {
    PlayerService players;
    // The bonus is given only this service, so the registered vehicle is its way to the holder and
    // the interactor.
    players.RegisterPlayer(vehicle.root->GetTransform());
    auto* config = engine::ScriptableObject::CreateInstance<BonusConfig>();
    config->bonusTag = BonusTag::Ghost;
    GhostBonus bonus(*config, &players);
    bonus.AddBonus(1);
    bonus.SetActive(true);
    const SkinChangeController& skins = *vehicle.controller;
    // Makes sure the ghost look was really on; otherwise the checks for its removal would pass
    // without proving anything.
    ASSERT_EQ(LayerOf(skins.CurrentPlayer()), "Ghost");

    // Shows that the handler ran, as the expectations inside it count for nothing if it is never
    // called.
    bool checked = false;
    bonus.onTimeIsUp.Add([&] {
        checked = true;
        EXPECT_EQ(PartOf(skins.CurrentBike(), "Seat")->GetSharedMaterials(), (Materials{blue, black}));
        EXPECT_EQ(PartOf(skins.CurrentPlayer(), "Body")->GetSharedMaterials(), (Materials{skin, black}));
        EXPECT_EQ(LayerOf(skins.CurrentPlayer()), "Player");
        EXPECT_FALSE(bonus.Active());
    });
    // The bonus is ticked by hand because it belongs to no service here. The limit of 120 frames
    // ends the loop if the time never runs out, and the check after it then fails.
    for (int frame = 0; frame < 120 && bonus.HasBonus(); ++frame) {
        rig.World().Step(1);
        bonus.Tick();
    }
    EXPECT_TRUE(checked);
}

}  // namespace
