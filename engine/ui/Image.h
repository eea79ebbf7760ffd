#pragma once
// A graphic showing a sprite: whole (optionally keeping the sprite's aspect), nine-sliced by the sprite's border,
// or filled part-way (progress bars, radial timers). Without a sprite it is a plain coloured rectangle.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
    // Subclasses in the game take the image's fields into their own tables.
    ENGINE_COMPONENT(Image)

public:
    /// How the sprite fills the rectangle.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    /// Which way a filled image grows.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    /// Fill origins: Horizontal uses Left/Right, Vertical Bottom/Top, Radial90 the corners, Radial180 and
    /// Radial360 the edges (as ints in the fill origin).
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;
    Image(const Image& other) = default;
    ~Image() override;

    ///@name Sprite
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite);
    /// Shown instead of the sprite while set (controls' sprite-swap transitions).
    Sprite* GetOverrideSprite() const { return overrideSprite_.Get(); }
    void SetOverrideSprite(Sprite* sprite);
    /// The sprite drawn: the override, else the sprite.
    Sprite* GetActiveSprite() const;
    /// Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float GetPixelsPerUnit() const;
    /// Scales the border of sliced sprites (higher is thinner).
    float GetPixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    ///@name Drawing
    Type GetType() const { return type_; }
    void SetType(Type type);
    /// Simple and filled images shrink to the sprite's aspect inside the rectangle, placed by the pivot.
    bool GetPreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    /// Sliced images draw their middle part.
    bool GetFillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    /// Which way a filled image grows (the origin resets when it changes).
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    /// How much of a filled image shows, 0..1 (clamped).
    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    /// Radial fills turn clockwise.
    bool GetFillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    /// Where the fill starts (see the origin enums).
    int GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);

    /// Sets the rectangle to the sprite's size in canvas units (the anchors close to a point).
    void SetNativeSize() override;
    TextureRef GetMainTexture() const override;

    ///@name Layout: the sprite's size (its border for sliced ones)
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float GetMinWidth() const override { return 0; }
    float GetPreferredWidth() const override;
    float GetFlexibleWidth() const override { return -1; }
    float GetMinHeight() const override { return 0; }
    float GetPreferredHeight() const override;
    float GetFlexibleHeight() const override { return -1; }
    int GetLayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect(bool preserveAspect) const;
    void GenerateSimple(VertexHelper& vh, const Sprite& sprite) const;
    void GenerateSliced(VertexHelper& vh, const Sprite& sprite) const;
    void GenerateFilled(VertexHelper& vh, const Sprite* sprite) const;

    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine
