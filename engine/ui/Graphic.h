#pragma once
// Base of everything a canvas draws (images, texts, custom meshes): a colour, a material, a mesh built in its
// rectangle's local space, and whether pointers can hit it.
//
// A subclass builds its mesh in OnPopulateMesh; mesh effects on the object (shadow, outline) edit it afterwards.
// The mesh is rebuilt when marked dirty or when the rectangle changed. The colour drawn is the graphic's colour
// times its canvas-renderer tint (what controls fade for their transitions) times the alpha of its canvas groups.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/TextureRef.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;

class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other);
    ~Graphic() override;

    ///@name Look
    /// The graphic's colour (multiplies its texture).
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    /// The material set on the graphic, or null for the UI's default one.
    Material* GetMaterial() const { return material_.Get(); }
    void SetMaterial(Material* material);
    /// The material drawn with: the set one, else the UI's default material.
    virtual Material* GetMaterialForRendering() const;
    /// The texture of the main section: the material's main texture, or none (plain white).
    virtual TextureRef GetMainTexture() const;

    ///@name Pointers
    /// Whether pointers can hit the graphic.
    bool GetRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    /// The raycast filters at and above the object (canvas groups, masks) let a pointer at `screenPoint` hit it.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    ///@name Canvas-renderer tint (controls' colour transitions)
    Color GetCanvasRendererColor() const { return tint_; }
    void SetCanvasRendererColor(Color color);
    /// Fades the tint to `target` over `duration` seconds (unscaled when `ignoreTimeScale`); without `useAlpha`
    /// the tint's alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    /// Fades only the tint's alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// Internal (the UI system): advances a running fade; false once it has ended.
    bool TickFade(float scaledDelta, float unscaledDelta);

    ///@name Rebuilding
    /// The mesh must be built again (the look changed).
    void SetVerticesDirty() { verticesDirty_ = true; }
    /// The layout around the graphic must be worked out again (its preferred size changed).
    void SetLayoutDirty();
    /// Both.
    void SetAllDirty();
    /// The mesh in local space, built now when dirty.
    const UIMesh& GetMesh();
    /// Draw order among the graphics of its canvas (higher is on top); -1 while not drawn.
    int GetDepth() const { return depth_; }
    /// Internal (the UI system's walk).
    void SetDepth(int depth) { depth_ = depth; }
    /// Sets the rectangle to the content's own size (sprites, textures); nothing for a plain graphic.
    virtual void SetNativeSize() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    /// Fills the mesh; the default is a quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    struct Fade {
        Color from, to;
        float duration = 0, elapsed = 0;
        bool unscaled = true, alpha = true, rgb = true, running = false;
    };

    Color color_ = Color::white();
    Ref<Material> material_;
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
    Fade fade_;
    UIMesh mesh_;
    bool verticesDirty_ = true;
    Rect meshRect_;
    int depth_ = -1;
};

}  // namespace engine
