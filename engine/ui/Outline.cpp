/*
 * Adds four copies of the mesh in the effect colour, one for each sign combination of the
 * distance: (1, 2) gives offsets (1, 2), (1, -2), (-1, 2) and (-1, -2). An inactive outline adds
 * none.
 */
#include "engine/ui/Outline.h"

namespace engine {

Outline::~Outline() = default;

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    const Vector2 d = GetEffectDistance();
    const Color32 c(GetEffectColor());
    vh.AddShadowCopy(Vector2(d.x, d.y), c, GetUseGraphicAlpha());
    vh.AddShadowCopy(Vector2(d.x, -d.y), c, GetUseGraphicAlpha());
    vh.AddShadowCopy(Vector2(-d.x, d.y), c, GetUseGraphicAlpha());
    vh.AddShadowCopy(Vector2(-d.x, -d.y), c, GetUseGraphicAlpha());
}

}  // namespace engine
