/*
 * Builds a crate from an intact object, four pieces under a broken one, an explosion point and a
 * particle burst, then calls Destruct and follows the result over time. The swap and the burst are
 * checked at once, the motion after a few frames and the hiding around its delay.
 */
#include "modes/levelobjects/DestructibleMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

TEST(DestructibleMeshTest, ThrowsItsPiecesOutwardThenHidesItself) {
    engine::testing::TestWorld world(engine::testing::OneStepPerFrame());
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    engine::GameObject* intact = engine::GameObject::Create("Intact");
    intact->GetTransform()->SetParent(crate->GetTransform(), false);
    engine::GameObject* broken = engine::GameObject::Create("Broken");
    broken->GetTransform()->SetParent(crate->GetTransform(), false);
    broken->SetActive(false);
    engine::GameObject* origin = engine::GameObject::Create("Origin");
    origin->GetTransform()->SetParent(crate->GetTransform(), false);
    auto* burst = engine::GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
    burst->GetTransform()->SetParent(crate->GetTransform(), false);
    // The pieces lie on four sides of the explosion point, so each offset is also the direction in
    // which that piece should fly.
    const Vector3 offsets[] = {{-0.3f, 0, 0}, {0.3f, 0, 0}, {0, 0, 0.3f}, {0, 0, -0.3f}};
    std::vector<engine::Rigidbody*> pieces;
    for (const Vector3& at : offsets) {
        engine::Rigidbody* piece = engine::testing::MakeBody("Piece", at, false, Vector3::one() * 0.2f);
        // Keeping the local position leaves each piece at its offset; under the inactive parent it
        // stays off until Destruct.
        piece->GetTransform()->SetParent(broken->GetTransform(), false);
        pieces.push_back(piece);
    }
    auto* mesh = TestComponents::Add<DestructibleMesh>(
        *crate,
        R"({"_mesh": 1, "_brokenMesh": 2, "_brokenPartsRigidbodies": [3, 4, 5, 6], "_force": 200,
            "_explosionRadius": 3, "_explosionPosition": 7, "_particle": 8})",
        {{1, intact},
         {2, broken},
         {3, pieces[0]},
         {4, pieces[1]},
         {5, pieces[2]},
         {6, pieces[3]},
         {7, origin->GetTransform()},
         {8, burst}});
    world.Step();
    mesh->Destruct();
    EXPECT_FALSE(intact->IsActiveSelf());
    EXPECT_TRUE(broken->IsActiveSelf());
    EXPECT_TRUE(burst->IsPlaying());
    // Forces change velocity only when physics steps, so a few frames pass before it is read.
    world.Step(5);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A positive dot product with the unit offset means motion away from the centre; 0.5 rules
        // out mere drift.
        const Vector3 away = offsets[i].Normalized();
        EXPECT_GT(Vector3::Dot(pieces[i]->GetVelocity(), away), 0.5f) << "piece " << i << " flies outward";
    }

    // Together with the five frames above this stays just short of the 5 s delay, and the
    // following 0.2 s go past it.
    world.StepSeconds(DestructibleMesh::HIDE_DELAY - 0.2);
    EXPECT_TRUE(crate->IsActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(crate->IsActiveSelf());
}

}  // namespace
}  // namespace game
