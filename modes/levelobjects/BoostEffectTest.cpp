/*
 * Plays the glow on a small booster and samples the copy's height, colour and emission at chosen
 * times. GlowRig builds the booster and steps one frame so that the copy exists, and ExpectAtRest
 * states the condition that must hold before a glow, after it and after an interrupted one. The
 * times add up over successive steps, so changing one step shifts the checks after it.
 */
#include "modes/levelobjects/BoostEffect.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestAssets.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;
using testing::RunnerRig;

constexpr int kEmission = engine::Shader::PropertyToID("_EmissionColor");
constexpr float kStripHeight = 0.1f;

struct GlowRig {
    GlowRig() {
        engine::GameObject* root = engine::GameObject::Create("Booster");
        engine::GameObject* strip = engine::GameObject::Create("Strip");
        strip->GetTransform()->SetParent(root->GetTransform(), false);
        // A height other than zero tells a return to the remembered position from a reset to the
        // origin.
        strip->GetTransform()->SetLocalPosition(Vector3(0, kStripHeight, 0));
        strip->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::PrimitiveMesh::Get(engine::PrimitiveType::Cube));
        auto* renderer = strip->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit));
        // The 1 in the JSON is a key into the map that follows, which links the field to the
        // strip's renderer. The effect sits on the root, so the copy becomes a child of the root
        // beside the strip.
        effect = TestComponents::Add<BoostEffect>(*root, R"({"_meshRenderer": 1, "_endEmissionColor": [0, 1, 0, 1]})",
                                                  {{1, renderer}});
        rig.Step();  // the first frame makes the copy
        glow = effect->EffectMesh();
    }
    float Height() const { return glow->GetTransform()->GetLocalPosition().y; }
    Color Emission() { return glow->GetMaterial()->GetColor(kEmission); }

    // As a member it is set up before the constructor body creates the first object.
    RunnerRig rig;
    BoostEffect* effect = nullptr;
    engine::MeshRenderer* glow = nullptr;
};

void ExpectAtRest(GlowRig& g) {
    EXPECT_FALSE(g.effect->IsPlaying());
    EXPECT_NEAR(g.Height(), kStripHeight, 1e-4f);
    EXPECT_EQ(g.glow->GetMaterial()->GetColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(g.Emission(), Color(0, 0, 0, 1));
}

TEST(BoostEffectTest, AGlowRisesAndFadesThenSnapsBack) {
    GlowRig g;
    ASSERT_NE(g.glow, nullptr);
    EXPECT_EQ(g.glow->GetTransform()->GetParent(), g.effect->GetTransform());
    ExpectAtRest(g);

    g.effect->Play();
    // Half way through: the eased height is about 0.1 + (0.5 - 0.1) * 0.25 = 0.2.
    g.rig.StepSeconds(0.2f);
    EXPECT_TRUE(g.effect->IsPlaying());
    EXPECT_GT(g.Height(), kStripHeight);
    EXPECT_GT(g.Emission().g, 0.2f);
    // Now at 0.36 s, which is 0.06 s into the fade that began at 0.3 s.
    g.rig.StepSeconds(0.16f);
    EXPECT_LT(g.glow->GetMaterial()->GetColor().a, 1) << "fading out in its last 0.1 s";

    // At 0.46 s the 0.4 s glow is over and its final callback has run.
    g.rig.StepSeconds(0.1f);
    ExpectAtRest(g);
}

TEST(BoostEffectTest, PlayingAgainWhileItGlowsStopsTheGlow) {
    GlowRig g;
    g.effect->Play();
    g.rig.StepSeconds(0.2f);
    g.effect->Play();
    // Checked without a step in between: the second Play must reset the copy at once.
    ExpectAtRest(g);
    // A tween that survived the stop would move the copy again in this time.
    g.rig.StepSeconds(0.1f);
    ExpectAtRest(g);
}

}  // namespace
}  // namespace game
