/*
 * Checks which material a sprite renderer draws with as its outline is switched on and off, and
 * what becomes of the outlined copy. The tests call EnableOutline directly and compare the
 * renderer's shared material with the one it began with. Object ids tell whether the copy is still
 * alive once its pointer may no longer be used.
 */
#include "framework/effects/SpriteOutline.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

class SpriteOutlineTest : public ::testing::Test {
protected:
    SpriteOutlineTest() {
        engine::GameObject* go = engine::GameObject::Create("Brainrot");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        base = assets.Keep(engine::Material::Create(engine::Shader::Find("Sprites/Default"), "Character"));
        // The base material is set before any outline is switched on, since EnableOutline
        // remembers whatever the renderer has at that moment.
        renderer->SetSharedMaterial(base);
        outline = TestComponents::Add<SpriteOutline>(*go, "{}");
    }

    TestWorld world;
    engine::testing::TestAssets assets;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Material* base = nullptr;
    SpriteOutline* outline = nullptr;
};

TEST_F(SpriteOutlineTest, OnDrawsWithAnOutlinedCopyAndOffPutsTheMaterialBack) {
    outline->EnableOutline(true);
    engine::Material* copy = renderer->GetSharedMaterial();
    ASSERT_NE(copy, base);
    EXPECT_TRUE(copy->IsKeywordEnabled(SpriteOutline::kOutlineKeyword));
    EXPECT_FALSE(base->IsKeywordEnabled(SpriteOutline::kOutlineKeyword)) << "the shared material is untouched";
    outline->EnableOutline(true);  // already on: no second copy
    EXPECT_EQ(renderer->GetSharedMaterial(), copy);

    // Taken while the copy still exists; after the step below the pointer must not be followed.
    const engine::ObjectId copyId = copy->GetObjectId();
    outline->EnableOutline(false);
    EXPECT_EQ(renderer->GetSharedMaterial(), base);
    // Switching off uses the deferred Destroy, so the copy goes away when the frame runs and not
    // inside the call.
    world.Step();
    EXPECT_FALSE(engine::IsAlive(copyId)) << "the copy is destroyed";
    outline->EnableOutline(false);  // already off
    EXPECT_EQ(renderer->GetSharedMaterial(), base);
}

TEST_F(SpriteOutlineTest, ASpriteOnTheDefaultMaterialGetsAnOutlinedCopyOfIt) {
    // With no shared material, the default one is the source of the copy, but null is what gets
    // remembered and put back at the end.
    renderer->SetSharedMaterial(nullptr);
    outline->EnableOutline(true);
    engine::Material* copy = renderer->GetSharedMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetShader(), renderer->GetDefaultMaterial()->GetShader());
    EXPECT_TRUE(copy->IsKeywordEnabled(SpriteOutline::kOutlineKeyword));
    outline->EnableOutline(false);
    EXPECT_EQ(renderer->GetSharedMaterial(), nullptr);
}

TEST_F(SpriteOutlineTest, DestroyingItWhileOnPutsTheMaterialBackAndFreesTheCopy) {
    outline->EnableOutline(true);
    const engine::ObjectId copyId = renderer->GetSharedMaterial()->GetObjectId();
    // Only the component is destroyed; its object and renderer stay, so the restored material can
    // be checked.
    engine::Object::Destroy(outline);
    world.Step();
    EXPECT_EQ(renderer->GetSharedMaterial(), base);
    EXPECT_FALSE(engine::IsAlive(copyId));
}

// A copy made while the outline is on starts without an outline of its own: going away, it leaves the original's
// outlined material alone.
TEST_F(SpriteOutlineTest, ACopyNeverFreesTheOriginalsOutlinedMaterial) {
    outline->EnableOutline(true);
    engine::Material* copy = renderer->GetSharedMaterial();
    engine::GameObject* clone = engine::GameObject::Instantiate(*renderer->GetGameObject());
    engine::Object::Destroy(clone);
    world.Step();
    // The clone's OnDestroy restores and frees only when it holds a copy of its own, so the
    // original must still draw with its material.
    EXPECT_EQ(renderer->GetSharedMaterial(), copy);
    outline->EnableOutline(false);
    EXPECT_EQ(renderer->GetSharedMaterial(), base);
}

}  // namespace
}  // namespace game
