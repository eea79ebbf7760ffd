/*
 * Draws one quad over the object's rectangle, textured with the part of the texture that the uv
 * rectangle picks and coloured by the graphic's colour. The setters mark the vertices dirty only
 * when a value really changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RawImage::~RawImage() = default;

void RawImage::SetTexture(TextureRef texture) {
    if (texture_ == texture) return;
    texture_ = texture;
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (uvRect_ == uv) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

TextureRef RawImage::GetMainTexture() const {
    if (texture_) return texture_;
    return Graphic::GetMainTexture();
}

void RawImage::SetNativeSize() {
    TextureRef tex = GetMainTexture();
    RectTransform* rt = GetRectTransform();
    if (!tex || !rt) return;
    // Closing the anchors to a point makes the size delta the whole size, with nothing added from
    // the parent. A 256 × 128 texture with uv rectangle (0, 0, 0.5, 1) then gives 128 × 128.
    rt->SetAnchorMax(rt->GetAnchorMin());
    rt->SetSizeDelta(Vector2(float(tex.GetWidth()) * uvRect_.width, float(tex.GetHeight()) * uvRect_.height));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->GetRect() : Rect();
    const Color32 c(GetColor());
    const Rect uv = uvRect_;
    // Position and texture corners run in the same order, from bottom left clockwise; changing one
    // without the other would flip or twist the picture.
    const UIVertex quad[4] = {{Vector3(r.xMin(), r.yMin(), 0), c, Vector2(uv.xMin(), uv.yMin())},
                              {Vector3(r.xMin(), r.yMax(), 0), c, Vector2(uv.xMin(), uv.yMax())},
                              {Vector3(r.xMax(), r.yMax(), 0), c, Vector2(uv.xMax(), uv.yMax())},
                              {Vector3(r.xMax(), r.yMin(), 0), c, Vector2(uv.xMax(), uv.yMin())}};
    vh.AddUIVertexQuad(quad);
}

}  // namespace engine
