/*
 * Setters store the look and mark the graphic dirty; ModifyMesh then passes the stored offset,
 * colour and alpha switch to the vertex helper.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>

namespace engine {
namespace {
// The original keeps offsets within this bound.
constexpr float kMaxEffectDistance = 600.0f;
}  // namespace

Shadow::~Shadow() = default;

void Shadow::SetEffectColor(Color color) {
    effectColor_ = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    // Each axis is clamped on its own: (900, -3) is stored as (600, -3).
    effectDistance_ = Vector2(std::clamp(distance.x, -kMaxEffectDistance, kMaxEffectDistance),
                              std::clamp(distance.y, -kMaxEffectDistance, kMaxEffectDistance));
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    useGraphicAlpha_ = value;
    SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    vh.AddShadowCopy(effectDistance_, Color32(effectColor_), useGraphicAlpha_);
}

}  // namespace engine
