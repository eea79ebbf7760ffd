/*
 * Checks the numbers a sprite derives from its rect, the arguments Create refuses, and what a
 * sprite reports once its texture is destroyed. Sprites made here belong to the object store, so
 * the tests destroy them by hand.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace engine {
namespace {

TEST(Sprite, PlacesItsRectAroundThePivotInWorldUnits) {
    Texture2D texture(200, 100);
    Sprite* s = Sprite::Create(&texture, Rect(100, 0, 100, 50), Vector2(0.25f, 0), 50, Vector4(1, 2, 3, 4));
    EXPECT_EQ(s->GetTexture(), &texture);
    EXPECT_EQ(s->GetPivotPixels(), Vector2(25, 0));
    // In u, 100/200 is both start and width; in v, the height is 50/100.
    EXPECT_EQ(s->GetUVRect(), Rect(0.5f, 0, 0.5f, 0.5f));
    Bounds b = s->GetBounds();
    // At 50 pixels per unit, 100 × 50 pixels make 2 × 1 units.
    EXPECT_EQ(b.size(), Vector3(2, 1, 0));
    EXPECT_EQ(b.center, Vector3(0.5f, 0.5f, 0));  // a quarter of the width left of centre, the bottom edge
    EXPECT_EQ(s->GetBorder(), Vector4(1, 2, 3, 4));
    Object::DestroyImmediate(s);
}

TEST(Sprite, RefusesARectOutsideItsTexture) {
    Texture2D texture(8, 8);
    // Only x is out of range: 4 + 8 = 12 is past the width of 8.
    EXPECT_THROW(Sprite::Create(&texture, Rect(4, 4, 8, 2), Vector2(), 100), ArgumentError);
    EXPECT_THROW(Sprite::Create(&texture, Rect(0, 0, 8, 8), Vector2(), 0), ArgumentError);
    EXPECT_THROW(Sprite::Create(nullptr, Rect(0, 0, 1, 1), Vector2(), 100), ArgumentNullError);
}

TEST(Sprite, ReadsNullOnceItsTextureIsGone) {
    auto* texture = ObjectStore::Create<Texture2D>(2, 2);
    Sprite* s = Sprite::Create(texture, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
    Object::DestroyImmediate(texture);
    EXPECT_EQ(s->GetTexture(), nullptr);
    EXPECT_EQ(s->GetUVRect(), Rect());
    Object::DestroyImmediate(s);
}

}  // namespace
}  // namespace engine
