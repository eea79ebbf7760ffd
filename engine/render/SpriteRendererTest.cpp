/*
 * Checks the quad that SpriteRenderer puts into a batch: its corners, texture coordinates, colour,
 * texture and material, and the cases where no quad is built. The fixture runs BuildGeometry
 * against a batch whose callback copies the vertices, so the results can be compared without
 * drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Members are destroyed in reverse order, so world_ goes before assets_.
class SpriteRendererTest : public ::testing::Test {
protected:
    // The quad the renderer builds, and the state it was drawn with.
    std::vector<QuadVertex> Build(const SpriteRenderer& r, QuadBatch::State* state = nullptr) {
        std::vector<QuadVertex> out;
        QuadBatch batch([&](const QuadBatch::State& s, std::span<const QuadVertex> v, std::span<const uint32_t>) {
            // Copied, because the assertions read the vertices after the batch is gone.
            out.assign(v.begin(), v.end());
            if (state) *state = s;
        });
        r.BuildGeometry(RenderView{}, batch);
        // Passes on what the batch still holds while out and state can be written by the callback.
        batch.Flush();
        return out;
    }
    testing::TestAssets assets_;
    testing::TestWorld world_;
};

TEST_F(SpriteRendererTest, QuadIsSizedByPixelsPerUnitAndPlacedByThePivot) {
    auto* atlas = assets_.Keep(ObjectStore::Create<Texture2D>(64, 32));
    // The right half of the atlas: 32 × 32 pixels at 16 per unit, pivot at the bottom centre.
    Sprite* sprite = assets_.Keep(Sprite::Create(atlas, Rect(32, 0, 32, 32), {0.5f, 0}, 16));
    GameObject* go = GameObject::Create("Coin");
    go->GetTransform()->SetPosition({10, 0, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetColor(Color(1, 0, 0, 0.5f));
    QuadBatch::State state;
    auto v = Build(*r, &state);
    ASSERT_EQ(v.size(), 4u);
    // The rect spans -16/16 to 16/16 in x and 0 to 32/16 in y around the pivot; the object's
    // position then adds 10 to x.
    EXPECT_EQ(v[0].position, Vector3(9, 0, 0));   // bottom left
    EXPECT_EQ(v[2].position, Vector3(11, 2, 0));  // top right
    // The rect starts at pixel 32 of 64, hence u = 0.5.
    EXPECT_EQ(v[0].uv, Vector2(0.5f, 0));
    EXPECT_EQ(v[2].uv, Vector2(1, 1));
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128));
    EXPECT_TRUE(state.texture == TextureRef(atlas));
    EXPECT_EQ(state.material, RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Sprite));
    // The local centre is (0, 1, 0), as the pivot sits on the bottom edge of a box two units high.
    EXPECT_EQ(r->GetBounds().center, Vector3(10, 1, 0));

    r->SetFlipX(true);
    v = Build(*r);
    // Vertex 0 takes the right edge's position but keeps the left edge's u, which is what mirrors
    // the picture.
    EXPECT_EQ(v[0].position.x, 11.0f);
    EXPECT_EQ(v[0].uv, Vector2(0.5f, 0)) << "the picture turns, not the texture coordinates";
}

TEST_F(SpriteRendererTest, DrawsNothingWithoutASpriteOrOnceItsTextureIsGone) {
    GameObject* go = GameObject::Create("Empty");
    auto* r = go->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(Build(*r).empty());
    auto* texture = ObjectStore::Create<Texture2D>(4, 4);
    r->SetSprite(assets_.Keep(Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f})));
    EXPECT_EQ(Build(*r).size(), 4u);
    // The sprite itself stays alive here, so this reaches the renderer's texture check and not its
    // check for a missing sprite.
    Object::DestroyImmediate(texture);
    EXPECT_TRUE(Build(*r).empty());
}

}  // namespace
}  // namespace engine
