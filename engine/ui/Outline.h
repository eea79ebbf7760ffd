#pragma once
// Four shadow copies, one toward each diagonal, drawn behind the graphic: an outline of `effectDistance` width.
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    Outline() = default;
    Outline(const Outline& other) = default;
    ~Outline() override;

    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
