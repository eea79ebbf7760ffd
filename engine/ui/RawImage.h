#pragma once
// A graphic showing any texture (a render texture, a downloaded picture, a scrolling pattern) over its
// rectangle, through a rectangle of texture coordinates.
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;
    ~RawImage() override;

    ///@name Texture
    TextureRef GetTexture() const { return texture_; }
    void SetTexture(TextureRef texture);
    /// The part of the texture shown, normalised ((0, 0, 1, 1) is all of it; larger values repeat it).
    Rect GetUvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);

    /// The set texture, else the material's main texture.
    TextureRef GetMainTexture() const override;
    /// Sets the rectangle to the texture's size times the shown part (anchors closed to a point).
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    TextureRef texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
