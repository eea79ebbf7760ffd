/*
 * Checks which mesh the renderers hand out for drawing and how bounds follow blend shapes and
 * transforms. Each test gets a fresh world and a unit cube with a squash shape at index 0, and
 * compares mesh pointers to tell the shared cube from a copy.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        cube_ = PrimitiveMesh::Build(PrimitiveType::Cube);
        cube_->AddSquashBlendShape("Squash", 0.5f);
    }
    // Declared before cube_, so the cube is destroyed first and the world last.
    testing::TestWorld world_;
    std::unique_ptr<Mesh> cube_;
};

TEST_F(MeshRendererTest, BlendShapeWeightsMorphWhatIsDrawnNotTheMesh) {
    GameObject* go = GameObject::Create("Trampoline");
    go->AddComponent<MeshFilter>()->SetSharedMesh(cube_.get());
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->GetDrawMesh(), cube_.get());
    r->SetBlendShapeWeight(0, 100);
    const Mesh* drawn = r->GetDrawMesh();
    ASSERT_NE(drawn, cube_.get());
    // Full weight at amount 0.5 halves the height from 1 to 0.5 and widens X from 1 to 1.25.
    EXPECT_NEAR(drawn->GetBounds().size().y, 0.5f, 1e-5f);
    EXPECT_NEAR(r->GetLocalBounds().size().x, 1.25f, 1e-5f);
    EXPECT_NEAR(cube_->GetBounds().size().y, 1.0f, 1e-6f);
    r->SetBlendShapeWeight(0, 50);
    EXPECT_NEAR(r->GetDrawMesh()->GetBounds().size().y, 0.75f, 1e-5f) << "a new weight morphs again";
    // Back at zero the shared cube itself is drawn again, not a morph with no offsets.
    r->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(r->GetDrawMesh(), cube_.get());
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(7), 0.0f);
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<MeshFilter>()->SetSharedMesh(cube_.get());
    auto* r = go->AddComponent<MeshRenderer>();
    go->GetTransform()->SetPosition({10, 0, 0});
    go->GetTransform()->SetLocalScale({2, 1, 1});
    // The quarter turn about Y carries the doubled X extent onto Z, so a size of (2, 1, 1) becomes
    // (1, 1, 2) in the world.
    go->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Bounds b = r->GetBounds();
    EXPECT_EQ(b.center, Vector3(10, 0, 0));
    EXPECT_EQ(b.size(), Vector3(1, 1, 2));
}

TEST_F(MeshRendererTest, ASkinnedRendererDrawsItsOwnMesh) {
    GameObject* go = GameObject::Create("Model");
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    // No MeshFilter is added here: the mesh comes from the renderer's own SetSharedMesh, and is
    // null before that.
    EXPECT_EQ(r->GetDrawMesh(), nullptr);
    r->SetSharedMesh(cube_.get());
    r->SetBlendShapeWeight(0, 100);
    EXPECT_NEAR(r->GetDrawMesh()->GetBounds().size().y, 0.5f, 1e-5f);
}

TEST_F(MeshRendererTest, AFilterCopiesItsMeshOnlyWhenAskedForItsOwn) {
    GameObject* go = GameObject::Create("Box");
    auto* f = go->AddComponent<MeshFilter>();
    f->SetSharedMesh(cube_.get());
    Mesh* own = f->GetMesh();
    EXPECT_NE(own, cube_.get());
    EXPECT_EQ(f->GetMesh(), own);
    EXPECT_EQ(f->GetSharedMesh(), own);
    // Emptying the copy shows that it shares no vertices with the cube.
    own->Clear();
    EXPECT_GT(cube_->GetVertexCount(), 0);
}

}  // namespace
}  // namespace engine
