// Images: simple sprites with and without their aspect, nine-slicing, the fill methods, native and preferred
// sizes, and sprite overrides.
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// Area and centroid of a mesh's triangles.
struct Coverage {
    // Sum of the triangles' areas, so a spot covered by two triangles counts twice.
    float area = 0;
    Vector2 centroid;
};

// Each triangle's centre is weighted by its area, so the centroid doesn't depend on how the shape
// is cut into triangles. An empty mesh gives area 0 and a centroid left at its default, as the
// division is skipped.
Coverage Cover(const UIMesh& mesh) {
    Coverage c;
    Vector2 weighted;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      d = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        weighted += Vector2((a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3) * area;
    }
    if (c.area > 0) c.centroid = weighted / c.area;
    return c;
}

// Reads vertices, not indices, so a vertex that no triangle uses still widens the bounds. An empty
// mesh gives an inverted rectangle, from 1e9 to -1e9, so check for emptiness first.
Rect PositionBounds(const UIMesh& mesh) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UIVertex& v : mesh.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

class ImageTest : public ::testing::Test {
protected:
    // With the default centred pivot the local rectangle runs from -size/2 to size/2, which the
    // expected positions below rely on.
    Image* MakeImage(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        RectTransform* rt = testing::MakeRect("Image", canvas->GetTransform(), {.pivot = pivot, .size = size});
        return rt->GetGameObject()->AddComponent<Image>();
    }
    // The sprite covers its whole texture. At the default 100 pixels per unit one sprite pixel
    // comes out as one canvas unit here, so sizes can be compared directly.
    Sprite* MakeSprite(int w, int h, Vector4 border = {}, float ppu = 100) {
        Texture2D* tex = assets.Keep(ObjectStore::Create<Texture2D>(w, h));
        return assets.Keep(Sprite::Create(tex, Rect(0, 0, float(w), float(h)), Vector2(0.5f, 0.5f), ppu, border));
    }

    // Members are built in this order and destroyed in reverse, so the world exists before the
    // canvas is made and outlives it.
    engine::testing::TestWorld world;
    testing::TestAssets assets;
    Canvas* canvas = testing::MakeCanvas();
};

// The 200 × 100 sprite has aspect 2, so in a width of 100 it is 50 high, and the centred pivot
// puts its bottom at -25. The 100 × 200 sprite is limited by height instead: it is 50 wide, and
// pivot (0, 0) keeps it against the lower-left corner.
TEST_F(ImageTest, PreservedAspectShrinksToTheSpritePlacedByThePivot) {
    Image* image = MakeImage(Vector2(100, 100));
    image->SetSprite(MakeSprite(200, 100));
    EXPECT_EQ(PositionBounds(image->GetMesh()), Rect(-50, -50, 100, 100));
    image->SetPreserveAspect(true);
    EXPECT_EQ(PositionBounds(image->GetMesh()), Rect(-50, -25, 100, 50));
    Image* low = MakeImage(Vector2(100, 100), Vector2(0, 0));
    low->SetSprite(MakeSprite(100, 200));
    low->SetPreserveAspect(true);
    EXPECT_EQ(PositionBounds(low->GetMesh()), Rect(0, 0, 50, 100));
    EXPECT_TRUE(image->GetMainTexture() == TextureRef(image->GetSprite()->GetTexture()));
}

TEST_F(ImageTest, SlicedSpritesKeepTheirBordersAndShrinkThemWhenTooSmall) {
    Image* image = MakeImage(Vector2(100, 60));
    image->SetSprite(MakeSprite(30, 30, Vector4(10, 10, 10, 10)));
    image->SetType(Image::Type::Sliced);
    const UIMesh& mesh = image->GetMesh();
    // Three columns by three rows of quads, with four vertices of their own each.
    EXPECT_EQ(mesh.vertices.size(), 9u * 4);
    // The middle quad spans inside the borders, showing the middle third of the sprite.
    const UIVertex* middle = &mesh.vertices[4 * 4];
    // The rectangle runs from (-50, -30) to (50, 30), and borders of 10 move the middle in to
    // (-40, -20) and (40, 20). Vertices 0 and 2 of a quad are opposite corners. The texture
    // coordinates are 10/30 and 20/30.
    EXPECT_EQ(middle[0].position, Vector3(-40, -20, 0));
    EXPECT_EQ(middle[2].position, Vector3(40, 20, 0));
    EXPECT_NEAR(middle[0].uv0.x, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(middle[2].uv0.y, 2.0f / 3, 1e-6f);
    image->SetFillCenter(false);
    EXPECT_EQ(image->GetMesh().vertices.size(), 8u * 4);
    image->GetRectTransform()->SetSizeDelta(Vector2(10, 10));
    // Borders of 20 in a rectangle of 10 halve.
    EXPECT_EQ(image->GetMesh().vertices[0].position, Vector3(-5, -5, 0));
    // Each border shrinks from 10 to 5, so the lower-left corner quad ends at the centre of the
    // rectangle.
    EXPECT_EQ(image->GetMesh().vertices[2].position, Vector3(0, 0, 0));
    EXPECT_NEAR(image->GetPreferredWidth(), 20, 1e-6f);  // a sliced image wants its borders
}

// The origin is a plain int whose meaning depends on the method: 1 is the right for Horizontal but
// the top for Vertical.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;        // of the 100 × 100 rectangle
    Vector2 centroid;  // where the filled part lies
};

// Area alone can't tell a fill from its mirror image, so the centroid is checked too. A quarter
// from the left spans x from -50 to -25, giving area 2500 and centre -37.5; from the right the
// area is the same but the centre is 37.5.
TEST_F(ImageTest, FillMethodsCoverTheRightShareFromTheirOrigin) {
    using F = Image::FillMethod;
    const FillCase cases[] = {
        {"horizontal from left", F::Horizontal, 0, true, 0.25f, 2500, {-37.5f, 0}},
        {"horizontal from right", F::Horizontal, 1, true, 0.25f, 2500, {37.5f, 0}},
        {"vertical from top", F::Vertical, 1, true, 0.5f, 5000, {0, 25}},
        // A quarter turn clockwise from the top covers the top-right quadrant (two triangles of it).
        {"radial 360 from top", F::Radial360, 2, true, 0.25f, 2500, {25, 25}},
        {"radial 360 from top, anticlockwise", F::Radial360, 2, false, 0.25f, 2500, {-25, 25}},
        {"radial 360 from bottom, half", F::Radial360, 0, true, 0.5f, 5000, {-25, 0}},
        // Clockwise about the lower-left corner starts from the top edge: the upper-left triangle.
        {"radial 90 from bottom left, half", F::Radial90, 0, true, 0.5f, 5000, {-50 + 100.0f / 3, -50 + 200.0f / 3}},
        {"radial 180 from bottom, half", F::Radial180, 0, true, 0.5f, 5000, {-25, 0}},
        {"full", F::Radial360, 0, true, 1, 10000, {0, 0}},
    };
    // No sprite is set for the table, so these cases also show that a plain rectangle can be
    // filled.
    Image* image = MakeImage(Vector2(100, 100));
    image->SetType(Image::Type::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        // Must follow SetFillMethod, which resets the origin when the method changes.
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const Coverage cover = Cover(image->GetMesh());
        EXPECT_NEAR(cover.area, c.area, 0.5f);
        EXPECT_NEAR(cover.centroid.x, c.centroid.x, 0.5f);
        EXPECT_NEAR(cover.centroid.y, c.centroid.y, 0.5f);
    }
    // -3 clamps to 0, and a fill of nothing must produce no geometry at all.
    image->SetFillAmount(-3);
    EXPECT_EQ(image->GetFillAmount(), 0);
    EXPECT_TRUE(image->GetMesh().IsEmpty());
    // Texture coordinates follow the fill: a quarter from the left shows the left quarter of the sprite.
    image->SetSprite(MakeSprite(64, 64));
    image->SetFillMethod(F::Horizontal);
    image->SetFillAmount(0.25f);
    // A quarter of 100 from the left edge at -50 ends at -25.
    EXPECT_NEAR(PositionBounds(image->GetMesh()).xMax(), -25, 1e-4f);
    EXPECT_NEAR(image->GetMesh().vertices[2].uv0.x, 0.25f, 1e-6f);
}

// Size is pixels divided by the ratio of the sprite's pixels per unit to the canvas's. The plain
// sprite has ratio 1 and stays 256 × 128; the dense one has ratio 2 and becomes 128 × 64.
TEST_F(ImageTest, NativeSizeAndOverridesFollowTheActiveSprite) {
    Image* image = MakeImage(Vector2(10, 10));
    image->SetSprite(MakeSprite(256, 128));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(256, 128));
    EXPECT_EQ(image->GetPreferredWidth(), 256);
    Sprite* dense = MakeSprite(256, 128, {}, 200);  // twice the pixels per unit: half the size
    image->SetOverrideSprite(dense);
    EXPECT_EQ(image->GetActiveSprite(), dense);
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(128, 64));
    EXPECT_TRUE(image->GetMainTexture() == TextureRef(dense->GetTexture()));
    image->SetOverrideSprite(nullptr);
    // The rectangle is still 64 high from the override, so 128 shows that the preferred height
    // comes from the sprite, not from the current size.
    EXPECT_EQ(image->GetPreferredHeight(), 128);
}

}  // namespace
}  // namespace engine
