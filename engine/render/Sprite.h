#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale in pixels per world unit. Several sprites may cut
// one texture (an atlas).
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Object {
public:
    Sprite() = default;

    /// A sprite of `rect` (pixels, from the texture's bottom-left) with `pivot` normalised to the rect, owned by
    /// the object store. `border` is the 9-slice border in pixels (left, bottom, right, top).
    static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f,
                          const Vector4& border = Vector4());

    ///@name Texture and area
    /// The texture the sprite cuts (null once it is gone).
    Texture2D* GetTexture() const { return texture_.Get(); }
    /// The area of the texture in pixels, from its bottom-left corner.
    const Rect& GetRect() const { return rect_; }
    /// The area in texture coordinates (0..1).
    Rect GetUVRect() const;
    /// The 9-slice border in pixels: left, bottom, right, top.
    const Vector4& GetBorder() const { return border_; }

    ///@name Placement
    /// The pivot, normalised to the rect ((0.5, 0.5) is the centre).
    const Vector2& GetPivot() const { return pivot_; }
    /// The pivot in pixels from the rect's bottom-left corner.
    Vector2 GetPivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float GetPixelsPerUnit() const { return pixelsPerUnit_; }
    /// The sprite's box in its own space, in world units, with the pivot at the origin (no depth).
    Bounds GetBounds() const;

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
