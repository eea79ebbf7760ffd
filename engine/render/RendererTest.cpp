/*
 * Checks material ownership, property block copying and registration, using the MeshRenderer of a
 * cube. Each test starts with the shared "Bike" material set on that renderer. Own copies are told
 * from the shared material by comparing pointers, and destruction is observed through Ref, which
 * tests false once its object is gone.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared_ = assets_.Keep(Material::Create(Shader::Find("Standard"), "Bike"));
        object_ = PrimitiveMesh::CreateObject(PrimitiveType::Cube);
        renderer_ = object_->GetComponent<MeshRenderer>();
        renderer_->SetSharedMaterial(shared_);
    }
    bool Registered(const Renderer* r) {
        // Searches the list itself instead of trusting renderSlot, so a stale slot number cannot
        // make a test pass.
        const auto& all = RenderSystem::Get().GetRenderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    }
    // Members are destroyed in reverse order, so the world is torn down before assets_.
    testing::TestAssets assets_;
    testing::TestWorld world_;
    Material* shared_ = nullptr;
    GameObject* object_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
};

TEST_F(RendererTest, OwnMaterialIsOneCopyMadeOnFirstUseAndTheSharedOneStaysAsItWas) {
    Material* own = renderer_->GetMaterial();
    ASSERT_NE(own, shared_);
    EXPECT_EQ(own->GetName(), "Bike (Instance)");
    EXPECT_EQ(renderer_->GetMaterial(), own);
    // GetMaterial put the copy into the slot, and the shared getter returns whatever the slot
    // holds.
    EXPECT_EQ(renderer_->GetSharedMaterial(), own);
    own->SetColor(Color::red());
    EXPECT_EQ(shared_->GetColor(), Color::white());

    // Putting the shared one back and destroying the copy, as the outline effect does.
    renderer_->SetSharedMaterial(shared_);
    Object::DestroyImmediate(own);
    // instances_ still has a ref to the destroyed copy at this point; GetMaterial discards it and
    // copies the shared material again.
    EXPECT_NE(renderer_->GetMaterial(), shared_) << "a fresh copy after the old one is gone";
}

TEST_F(RendererTest, OwnMaterialsAreDestroyedWithTheRenderer) {
    // Held as a Ref because a raw pointer would dangle once the material is destroyed.
    Ref<Material> own = renderer_->GetMaterial();
    Object::Destroy(object_);
    world_.Step();
    EXPECT_FALSE(own);
    EXPECT_TRUE(Ref<Material>(shared_));
}

TEST_F(RendererTest, ACopiedRendererGetsItsOwnCopyOfAnOwnMaterialAndSharesTheRest) {
    renderer_->SetSharedMaterials({shared_, shared_});
    // Only slot 0 is made own, which leaves {own, shared} and so gives the clone both cases to
    // handle.
    Material* own = renderer_->GetMaterial();
    GameObject* clone = GameObject::Instantiate(*object_);
    auto mats = clone->GetComponent<MeshRenderer>()->GetSharedMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], own);
    EXPECT_NE(mats[0], shared_);
    EXPECT_EQ(mats[1], shared_);
    Object::Destroy(clone);
    world_.Step();
    EXPECT_TRUE(Ref<Material>(own)) << "the original's copy outlives the clone";
}

TEST_F(RendererTest, EveryMaterialSlotCanBeMadeOwn) {
    renderer_->SetSharedMaterials({shared_, shared_});
    auto own = renderer_->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    // Both slots held the same shared material, yet each gets a separate copy. The second call has
    // nothing left to copy and must return the same pointers.
    EXPECT_NE(own[0], own[1]);
    EXPECT_EQ(renderer_->GetMaterials(), own);
}

TEST_F(RendererTest, PropertyBlockIsCopiedInAndOutAndAnEmptyOneRemovesIt) {
    MaterialPropertyBlock block;
    renderer_->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat("_GreyscaleLuminosity", 0.3f);
    renderer_->SetPropertyBlock(block);
    block.SetFloat("_GreyscaleLuminosity", 0.9f);  // the renderer keeps its own copy
    MaterialPropertyBlock read;
    renderer_->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_GreyscaleLuminosity"), 0.3f);
    EXPECT_TRUE(renderer_->HasPropertyBlock());
    renderer_->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(renderer_->HasPropertyBlock());
}

TEST_F(RendererTest, TakesPartInDrawingOnlyWhileEnabledAndActive) {
    EXPECT_TRUE(Registered(renderer_));
    // The enabled flag and the object's active state are switched off one at a time, so each is
    // shown to unregister the renderer by itself.
    renderer_->SetEnabled(false);
    EXPECT_FALSE(Registered(renderer_));
    renderer_->SetEnabled(true);
    object_->SetActive(false);
    EXPECT_FALSE(Registered(renderer_));
    object_->SetActive(true);
    EXPECT_TRUE(Registered(renderer_));
    GameObject* other = PrimitiveMesh::CreateObject(PrimitiveType::Sphere);
    Object::DestroyImmediate(object_);
    // Only the sphere's renderer may remain: removing the cube's entry must neither leave it
    // behind nor lose its neighbour.
    EXPECT_EQ(RenderSystem::Get().GetRenderers().size(), 1u);
    EXPECT_TRUE(Registered(other->GetComponent<MeshRenderer>()));
}

}  // namespace
}  // namespace engine
