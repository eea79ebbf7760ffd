/*
 * Builds a pool of sand with a hidden renderer, places runners at chosen depths and reads back
 * what the controller wrote into that renderer's property block. The tests cover the limit of
 * eight, the layout of the entries, the upper end of the sink fraction and the clearing on
 * disable.
 */
#include "modes/levelobjects/QuicksandSinkEffectController.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector4;
using testing::RunnerRig;

constexpr int kCount = engine::Shader::PropertyToID("_SinkCount");
constexpr int kData = engine::Shader::PropertyToID("_SinkData");

struct MarksRig {
    MarksRig() {
        // Centred at y = -2 and 4 high, so the surface lies at y = 0.
        engine::GameObject* pool = rig.MakeVolume("Sand", Vector3(0, -2, 0), Vector3(40, 4, 40))->GetGameObject();
        // With a death depth of 1 the sink fraction equals the depth in the sand.
        zone = TestComponents::Add<QuicksandZone>(*pool, R"({"_deathDepth": 1})");
        // The sand's look sits on an inactive child too: the marks must reach it.
        engine::GameObject* look = engine::GameObject::Create("Look");
        look->GetTransform()->SetParent(pool->GetTransform(), false);
        sandRenderer = look->AddComponent<engine::MeshRenderer>();
        look->SetActive(false);
        // Added after the zone and the look, because its Awake searches for both.
        marks = TestComponents::Add<QuicksandSinkEffectController>(*pool, "{}");
    }
    /// A runner in the sand at `depth` below the surface (y = 0).
    BikeController* Sinker(int i, float depth) {
        // Runners stand 2 apart along z, so each can be recognised by its position: runner 1 at
        // -13, runner 9 at 3.
        return rig.MakeRunner("Runner " + std::to_string(i), Vector3(3, -depth, float(i) * 2 - 15),
                              RunnerRig::kPlayerLayer, true);
    }
    int Count() const { return sandRenderer->GetPropertyBlockOrNull()->GetInt(kCount); }
    std::vector<float> Data() const {
        // A flat list of floats, four for each entry.
        return sandRenderer->GetPropertyBlockOrNull()->GetProperties().Find(kData)->array;
    }

    RunnerRig rig;
    QuicksandZone* zone = nullptr;
    QuicksandSinkEffectController* marks = nullptr;
    engine::MeshRenderer* sandRenderer = nullptr;
};

TEST(QuicksandSinkEffectControllerTest, PassesTheFirstEightSinkingRunnersWithTheirSinkFraction) {
    MarksRig m;
    m.Sinker(0, 0);  // at the surface: not sinking, skipped
    // Nine runners at depths 0.1 to 0.9, all short of the death depth, so the ninth is left out by
    // the limit and not by dying.
    for (int i = 1; i <= 9; ++i)
        m.Sinker(i, 0.1f * float(i));
    m.rig.Step(2);
    ASSERT_EQ(m.Count(), 8);
    const std::vector<float> data = m.Data();
    ASSERT_EQ(data.size(), 8u * 4);
    // Entry i belongs to runner i + 1, as runner 0 takes no slot: entry 0 has z = -13 and fraction
    // 0.1.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(data[size_t(i) * 4 + 0], 3, 1e-4f);
        EXPECT_NEAR(data[size_t(i) * 4 + 1], 0, 1e-4f) << "the surface height";
        EXPECT_NEAR(data[size_t(i) * 4 + 2], float(i + 1) * 2 - 15, 1e-4f);
        EXPECT_NEAR(data[size_t(i) * 4 + 3], 0.1f * float(i + 1), 1e-4f);
    }
}

TEST(QuicksandSinkEffectControllerTest, TheFractionStopsAtOneAndSwitchingOffClearsTheMarks) {
    MarksRig m;
    // Below the death depth but dead already, so it stays in the sand.
    BikeController* deep = m.Sinker(0, 0.5f);
    m.rig.Step(2);
    // Dying has to come before the move: the zone removes a living runner at this depth, and the
    // count would be 0.
    deep->GetComponent<DangerZoneDetector>()->Die();
    RunnerRig::MoveTo(deep, Vector3(3, -3, 0));
    m.rig.Step(2);
    ASSERT_EQ(m.Count(), 1);
    // Depth 3 over death depth 1 would be 3 without the limit; index 3 is the fraction of the
    // first entry.
    EXPECT_EQ(m.Data()[3], 1);

    m.marks->SetEnabled(false);
    // No step in between: the count is written while the component is being disabled.
    EXPECT_EQ(m.Count(), 0);
}

}  // namespace
}  // namespace game
