#pragma once
// Base of components that edit the mesh of the graphic on their object after it is built (shadow, outline).
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public UIBehaviour {
public:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& other) = default;
    ~BaseMeshEffect() override;

    /// Edits the graphic's mesh.
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    /// The graphic on the same object, or null.
    Graphic* GetGraphic() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Asks the graphic to rebuild its mesh (after a setting changed).
    void SetGraphicDirty();
};

}  // namespace engine
