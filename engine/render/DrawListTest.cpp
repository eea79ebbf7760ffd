/*
 * Checks which items a DrawList collects, in what order and in how many batches, by looking at its
 * results alone. The fixture creates a world with one camera; the tests place renderers, mostly
 * through Put, and Build then takes the view from that camera and the renderers from RenderSystem.
 * Every Build refills the same list_, so a reference it returned earlier shows the latest result,
 * not the one it was taken for.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// A camera at (0, 0, -20) looking along +Z, and helpers to place renderers in front of it.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform()->SetPosition({0, 0, -20});
        camera_ = go->AddComponent<Camera>();
    }
    // Sets the material even when it is null, which is how the last test gets a renderer without
    // one.
    MeshRenderer* Put(PrimitiveType type, Vector3 position, Material* material) {
        GameObject* go = PrimitiveMesh::CreateObject(type);
        go->GetTransform()->SetPosition(position);
        auto* r = go->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    // Each call creates a new material, even for the same shader name, so two calls give two
    // materials that must not share a batch.
    Material* Make(const char* shader) { return assets_.Keep(Material::Create(Shader::Find(shader))); }
    RenderView View() const {
        RenderView v;
        v.view = camera_->GetWorldToCameraMatrix();
        v.projection = camera_->GetProjectionMatrix();
        v.viewProjection = camera_->GetViewProjectionMatrix();
        v.position = camera_->GetTransform()->GetPosition();
        v.forward = camera_->GetTransform()->GetForward();
        return v;
    }
    // The default mask of -1 has all bits set, so no layer is hidden.
    const DrawList& Build(int mask = -1) {
        list_.Build(View(), mask, RenderSystem::Get().GetRenderers());
        return list_;
    }
    // Members are destroyed in reverse order, so the world goes before the assets its renderers
    // point to.
    testing::TestAssets assets_;
    testing::TestWorld world_;
    Camera* camera_ = nullptr;
    DrawList list_;
};

TEST_F(DrawListTest, TwoThousandRenderersOfTwentyMaterialsAndSixMeshesMakeOneBatchPerPair) {
    std::vector<Material*> materials;
    for (int i = 0; i < 20; ++i)
        materials.push_back(Make("Standard"));
    const PrimitiveType shapes[] = {PrimitiveType::Cube,    PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule, PrimitiveType::Plane,  PrimitiveType::Quad};
    // Shape and material repeat together every 6 * 20 = 120 steps: i = 7 gives shape 1 with
    // material 1, and i = 120 is back at shape 0 with material 0. All 120 pairs therefore occur,
    // scattered through the creation order, and only sorting can bring equal ones together.
    for (int i = 0; i < 2000; ++i)
        Put(shapes[i % 6], {float(i % 40) * 0.2f - 4, float(i / 40) * 0.1f - 2.5f, 0}, materials[size_t(i / 6) % 20]);
    const DrawList& list = Build();
    EXPECT_EQ(list.GetItems().size(), 2000u);
    EXPECT_EQ(list.GetBatches().size(), 120u);
    // The batch sizes must add up to the item count, or some items would be left undrawn or drawn
    // twice.
    uint32_t covered = 0;
    for (const DrawBatch& b : list.GetBatches()) {
        EXPECT_TRUE(b.instanced);
        for (uint32_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_EQ(list.GetItems()[i].mesh, list.GetItems()[b.first].mesh);
            EXPECT_EQ(list.GetItems()[i].material, list.GetItems()[b.first].material);
        }
        covered += b.count;
    }
    EXPECT_EQ(covered, 2000u);
}

TEST_F(DrawListTest, LeavesOutWhatIsBehindTheCameraOrOnAHiddenLayer) {
    Material* m = Make("Standard");
    Put(PrimitiveType::Cube, {0, 0, 0}, m);
    Put(PrimitiveType::Cube, {0, 0, -30}, m);  // behind
    Put(PrimitiveType::Cube, {500, 0, 0}, m);  // far to the side
    // In view but on layer 5: present in the first build, gone once the mask clears bit 5.
    MeshRenderer* layered = Put(PrimitiveType::Cube, {1, 0, 0}, m);
    layered->GetGameObject()->SetLayer(5);
    EXPECT_EQ(Build().GetItems().size(), 2u);
    EXPECT_EQ(list_.GetCulledCount(), 2);
    EXPECT_EQ(Build(~(1 << 5)).GetItems().size(), 1u);
    EXPECT_EQ(Build(~(1 << 5)).GetVisibleCount(), 1);
}

TEST_F(DrawListTest, OpaqueFirstThenTransparentByOrderAndBackToFront) {
    Material* opaque = Make("Standard");
    Material* glass = Make("Transparent");
    // From the camera at z = -20 the glass cubes are 15, 25 and 28 away and the wall 30, so
    // distance alone would put onTop before the other glass.
    MeshRenderer* nearGlass = Put(PrimitiveType::Cube, {0, 0, -5}, glass);
    MeshRenderer* farGlass = Put(PrimitiveType::Cube, {0, 0, 5}, glass);
    MeshRenderer* onTop = Put(PrimitiveType::Cube, {0, 0, 8}, glass);
    onTop->SetSortingOrder(1);
    MeshRenderer* wall = Put(PrimitiveType::Cube, {0, 0, 10}, opaque);
    const auto& items = Build().GetItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].renderer, wall);
    EXPECT_EQ(items[1].renderer, farGlass);
    EXPECT_EQ(items[2].renderer, nearGlass);
    EXPECT_EQ(items[3].renderer, onTop) << "a higher sorting order draws last even when farther";
}

TEST_F(DrawListTest, PropertyBlocksAndOtherMaterialsBreakBatches) {
    Material* a = Make("Standard");
    Material* b = Make("Standard");
    for (int i = 0; i < 3; ++i)
        Put(PrimitiveType::Cube, {float(i), 0, 0}, a);
    // Expected draws: the three plain cubes together, each cube with the block alone although both
    // blocks are equal, and the cube of the second material alone.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    for (int i = 0; i < 2; ++i)
        Put(PrimitiveType::Cube, {float(i), 1, 0}, a)->SetPropertyBlock(block);
    Put(PrimitiveType::Cube, {0, 2, 0}, b);
    std::vector<uint32_t> counts;
    for (const DrawBatch& batch : Build().GetBatches())
        counts.push_back(batch.count);
    // Sorted because only the batch sizes matter here, not which material comes first.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 1, 1, 3}));
}

TEST_F(DrawListTest, RenderersWithoutAMaterialOrAMeshDrawNothing) {
    Put(PrimitiveType::Cube, {0, 0, 0}, nullptr);
    GameObject* bare = GameObject::Create("Bare");
    // This renderer has a material but was never given a mesh, the opposite case to the cube
    // above.
    bare->AddComponent<MeshRenderer>()->SetSharedMaterial(Make("Standard"));
    EXPECT_TRUE(Build().GetItems().empty());
}

}  // namespace
}  // namespace engine
