// Bulges in the tube's material: one per ride up to eight, the radius as a fraction of the path, untouched
// slots kept.
#include "player/tubes/TubeBulgeController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/TestWorld.h"

namespace game {
namespace {

// A tube mesh with the controller beside its renderer, and a separate path object that each test
// passes in or leaves out.
class TubeBulgeControllerTest : public ::testing::Test {
protected:
    TubeBulgeControllerTest() {
        engine::GameObject* mesh = engine::GameObject::Create("Tube Mesh");
        mesh->AddComponent<engine::MeshFilter>();
        renderer = mesh->AddComponent<engine::MeshRenderer>();
        // Kept so the tests can tell the shared material from the one the renderer ends up drawing
        // with.
        shared = engine::Material::Create(engine::Shader::Find("Freewheel/Tube Bulge"));
        renderer->SetSharedMaterial(shared);
        // Added after the MeshRenderer, which the controller's Awake looks up on the same object.
        bulges = mesh->AddComponent<TubeBulgeController>();
        path = engine::GameObject::Create("Path")->AddComponent<engine::SplineComputer>();
        // A straight path of length 12, so the default radius of 0.06 becomes 0.06 / 12 = 0.005.
        path->SetPoints({{0, 0, 0}, {0, 0, 12}});
    }
    engine::Material* Drawn() const { return renderer->GetSharedMaterial(); }
    std::vector<float> Array(int id) const { return Drawn()->GetFloatArray(id); }

    engine::testing::TestWorld world;
    engine::MeshRenderer* renderer = nullptr;
    engine::Material* shared = nullptr;
    TubeBulgeController* bulges = nullptr;
    engine::SplineComputer* path = nullptr;
};

TEST_F(TubeBulgeControllerTest, OneBulgePerRideUpToEight) {
    // Nine goes one past the limit, and the last 0 checks that a full list empties again.
    // Positions reach at most 0.8, so clamping doesn't alter them here.
    for (int rides : {0, 3, 9, 0}) {
        std::vector<float> positions;
        for (int i = 0; i < rides; ++i)
            positions.push_back(0.1f * float(i));
        bulges->UpdateBulgesFromPositions(path, positions);
        const int expected = std::min(rides, 8);
        ASSERT_EQ(int(bulges->Bulges().size()), expected) << rides;
        EXPECT_EQ(Drawn()->GetInt(TubeBulgeController::kBulgeCountId), expected) << rides;
        for (int i = 0; i < expected; ++i) {
            EXPECT_FLOAT_EQ(Array(TubeBulgeController::kBulgeCenterId)[size_t(i)], 0.1f * float(i));
            EXPECT_FLOAT_EQ(Array(TubeBulgeController::kBulgeStrengthId)[size_t(i)], 0.8f);
        }
    }
    EXPECT_NE(Drawn(), shared) << "the renderer draws its own copy, the shared material is left alone";
    // No array was ever set on the shared material, so it reads back empty.
    EXPECT_EQ(shared->GetFloatArray(TubeBulgeController::kBulgeCenterId).size(), 0u);
}

TEST_F(TubeBulgeControllerTest, RadiusIsAFractionOfThePathLengthClampedAndPositionsToTheTube) {
    // On the path, 6 / 12 = 0.5 and 24 / 12 = 2 is cut to 1. The radius -3 counts as 0, and 0.0006
    // / 12 = 0.00005 is too small, so both land on the floor of 0.0001. Without the path the
    // length is 1: 0.3 stays and 3 is cut to 1.
    const struct {
        float radius;
        bool withPath;
        float expected;
    } cases[] = {{0.06f, true, 0.005f}, {6, true, 0.5f},        {24, true, 1},       {-3, true, 1e-4f},
                 {0, true, 1e-4f},      {0.0006f, true, 1e-4f}, {0.3f, false, 0.3f}, {3, false, 1}};
    for (const auto& c : cases) {
        bulges->DefaultBulgeRadius = c.radius;
        // One position lies below the range and one above, so each case also checks both ends of
        // the clamp.
        bulges->UpdateBulgesFromPositions(c.withPath ? path : nullptr, {-0.5f, 1.5f});
        EXPECT_NEAR(Array(TubeBulgeController::kBulgeRadiusId)[0], c.expected, 1e-7f) << c.radius;
        EXPECT_EQ(Array(TubeBulgeController::kBulgeCenterId)[0], 0.0f);
        EXPECT_EQ(Array(TubeBulgeController::kBulgeCenterId)[1], 1.0f);
    }
}

TEST_F(TubeBulgeControllerTest, SlotsPastTheCountKeepTheirEarlierValues) {
    bulges->UpdateBulgesFromPositions(path, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    // A different strength for the second update shows which update last wrote a slot.
    bulges->DefaultBulgeStrength = 0.2f;
    bulges->UpdateBulgesFromPositions(path, {0.9f, 0.8f});
    const std::vector<float> centres = Array(TubeBulgeController::kBulgeCenterId);
    const std::vector<float> strengths = Array(TubeBulgeController::kBulgeStrengthId);
    ASSERT_EQ(centres.size(), 8u);
    EXPECT_EQ(Drawn()->GetInt(TubeBulgeController::kBulgeCountId), 2);
    // Slots 0 and 1 come from the second update, 2 to 4 remain from the first, and 5 to 7 were
    // never written and hold their initial 0.
    const float expectedCentres[8] = {0.9f, 0.8f, 0.3f, 0.4f, 0.5f, 0, 0, 0};
    const float expectedStrengths[8] = {0.2f, 0.2f, 0.8f, 0.8f, 0.8f, 0, 0, 0};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(centres[i], expectedCentres[i]) << i;
        EXPECT_FLOAT_EQ(strengths[i], expectedStrengths[i]) << i;
    }
    // With no positions only the count drops to 0; slot 0 still holds 0.9 from the update before.
    bulges->UpdateBulgesFromPositions(path, {});
    EXPECT_EQ(Drawn()->GetInt(TubeBulgeController::kBulgeCountId), 0);
    EXPECT_FLOAT_EQ(Array(TubeBulgeController::kBulgeCenterId)[0], 0.9f);
}

}  // namespace
}  // namespace game
