/*
 * Marks the vertices of the graphic on the same object dirty when an effect is enabled or
 * disabled; without a graphic, nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/ui/Graphic.h"

namespace engine {

BaseMeshEffect::~BaseMeshEffect() = default;

Graphic* BaseMeshEffect::GetGraphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() {
    if (Graphic* g = GetGraphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() {
    SetGraphicDirty();
}

void BaseMeshEffect::OnDisable() {
    SetGraphicDirty();
}

}  // namespace engine
