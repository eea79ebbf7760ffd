/*
 * Keeps a graphic's look, its cached mesh and its tint fade, and decides whether a pointer gets
 * through to it. Changes only set a dirty flag; GetMesh does the building when asked, running
 * OnPopulateMesh and then the enabled mesh effects. The tint is kept apart from the vertices, so a
 * fade advanced by TickFade needs no new mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The mesh, depth and running fade are not copied: the copy starts dirty, undrawn and still, with
// the tint the source had at that moment.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      color_(other.color_),
      material_(other.material_),
      raycastTarget_(other.raycastTarget_),
      tint_(other.tint_) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (color.r == color_.r && color.g == color_.g && color.b == color_.b && color.a == color_.a) return;
    color_ = color;
    // The colour is written into the vertices, so the mesh has to be built again.
    SetVerticesDirty();
}

void Graphic::SetMaterial(Material* material) {
    material_ = material;
}

Material* Graphic::GetMaterialForRendering() const {
    if (Material* m = material_.Get()) return m;
    return RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::UI);
}

TextureRef Graphic::GetMainTexture() const {
    if (Material* m = material_.Get()) return m->GetMainTexture();
    return TextureRef();
}

// Climbs from the graphic's object to the root, and one filter that refuses the point ends the
// test. A canvas that overrides sorting stops the climb, but only after the filters on its own
// object were asked.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const GameObject* go = GetGameObject(); go; go = go->ParentObject()) {
        bool continueUp = true;
        for (Component* c : go->GetComponents()) {
            if (c->IsDestroyRequested()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->GetOverrideSorting()) continueUp = false;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (!group->IsEnabled() || ignoreParentGroups) continue;
                // This group is still asked below; only groups met later are skipped. Filters that
                // are not canvas groups keep their say further up.
                if (group->GetIgnoreParentGroups()) ignoreParentGroups = true;
            } else if (!c->IsActiveAndEnabled()) {
                continue;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (!continueUp) break;
    }
    return true;
}

void Graphic::SetCanvasRendererColor(Color color) {
    tint_ = color;
    // Otherwise the next tick would overwrite the colour just set.
    fade_.running = false;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color to = target;
    // Channels that are not faded take their current tint as the target, so the interpolation
    // leaves them unchanged.
    if (!useRGB) to = Color(tint_.r, tint_.g, tint_.b, target.a);
    if (!useAlpha) to.a = tint_.a;
    if (to.r == tint_.r && to.g == tint_.g && to.b == tint_.b && to.a == tint_.a) {
        fade_.running = false;
        return;
    }
    // An inactive graphic jumps to the end value at once instead of starting a fade.
    if (duration <= 0 || !IsActive()) {
        tint_ = to;
        fade_.running = false;
        return;
    }
    // Starts from the tint shown now, so replacing a fade halfway causes no jump.
    fade_ = Fade{tint_, to, duration, 0, ignoreTimeScale, useAlpha, useRGB, true};
    UISystem::Get().AddFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(tint_.r, tint_.g, tint_.b, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::TickFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.running) return false;
    fade_.elapsed += fade_.unscaled ? unscaledDelta : scaledDelta;
    // With a duration of 0.5 and 0.2 elapsed, t is 0.4. Clamping makes a long frame end exactly on
    // the target.
    const float t = fade_.duration > 0 ? Mathf::Clamp01(fade_.elapsed / fade_.duration) : 1.0f;
    tint_ = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1) fade_.running = false;
    return fade_.running;
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

const UIMesh& Graphic::GetMesh() {
    RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect();
    if (verticesDirty_ || !(rect == meshRect_)) {
        // The rectangle is stored first because OnPopulateMesh reads it. The flag is cleared
        // before building, so a change marked during the build is kept for the next call.
        meshRect_ = rect;
        verticesDirty_ = false;
        VertexHelper vh;
        OnPopulateMesh(vh);
        if (GameObject* go = GetGameObject()) {
            std::vector<BaseMeshEffect*> effects;
            go->GetComponents(effects);
            for (BaseMeshEffect* e : effects)
                if (e->IsActiveAndEnabled()) e->ModifyMesh(vh);
        }
        vh.FillMesh(mesh_);
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = meshRect_;
    const Color32 c = color_;
    // Corners run from bottom left through top left and top right to bottom right, with texture
    // coordinates covering the whole texture.
    const UIVertex quad[4] = {{Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0)},
                              {Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1)},
                              {Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1)},
                              {Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0)}};
    vh.AddUIVertexQuad(quad);
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // A negative depth makes the raycaster pass over the graphic. The layout is marked directly
    // because SetLayoutDirty does nothing while the graphic is inactive.
    depth_ = -1;
    if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    UISystem* ui = UISystem::Find();
    // During a layout rebuild the size change can come from the layout itself, and marking it
    // again would request another rebuild from inside the running one.
    if (!ui || !ui->IsRebuildingLayout()) SetLayoutDirty();
}

}  // namespace engine
