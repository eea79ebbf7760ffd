#pragma once
// A copy of the graphic drawn behind it, moved by `effectDistance` and coloured `effectColor`.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;
    Shadow(const Shadow& other) = default;
    ~Shadow() override;

    ///@name Settings
    /// Colour of the copy.
    Color GetEffectColor() const { return effectColor_; }
    void SetEffectColor(Color color);
    /// Offset of the copy in local units (x right, y up).
    Vector2 GetEffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance);
    /// Multiply the copy's alpha by the graphic's own (so a faded graphic fades its shadow).
    bool GetUseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& vh) override;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
