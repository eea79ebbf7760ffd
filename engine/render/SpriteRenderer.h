#pragma once
// Draws a sprite as a textured quad in the world, in the object's XY plane (facing -Z), sized by the sprite's
// pixels per unit and placed by its pivot, tinted by a colour. Sprites are transparent: they draw after opaque
// things, by sorting order, then back to front.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    ///@name Sprite and look
    /// The sprite drawn (null draws nothing).
    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);
    /// Multiplies the sprite's colours.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool GetFlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    ///@name Drawing
    Bounds GetLocalBounds() const override;
    bool BuildsGeometry() const override { return true; }
    const Material* GetDefaultMaterial() const override;
    void BuildGeometry(const RenderView& view, QuadBatch& batch) const override;

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
