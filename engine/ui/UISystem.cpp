/*
 * Keeps the active root canvases laid out and ordered, turns them into one draw list and passes
 * input to the current event system. UpdateCanvases sizes the roots, runs the queued layout
 * rebuilds and walks the hierarchies into entries_; BuildDrawList reads those entries into
 * drawList_, which Draw submits in the overlay pass. Input polling and scripted clicks update the
 * canvases first, so they work on the current layout. Canvases, graphics, layout roots and event
 * systems are held as Ref and tested for null when used, since their objects can go away between
 * frames.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {
namespace {

// Marked roots are laid out again at most this many times per update (a layout that keeps changing its own
// input would otherwise never settle).
constexpr int kLayoutPasses = 4;

// Counts the transform itself, so a scene root is 1, its child 2, and null 0. A layout root that
// has gone therefore sorts to the front of the queue, where it is skipped.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->GetParent())
        ++d;
    return d;
}

// Boxes that do not meet give a size of zero, not a negative one: 200 to 400 with 1200 to 1300 has
// x0 = 1200 and x1 = 400, and the clamp makes it 1200 to 1200.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The first match in component order wins, and types derived from T match too. A component waiting
// to be destroyed counts as gone.
template <class T>
T* EnabledComponent(const GameObject& go) {
    for (Component* c : go.GetComponents())
        if (auto* t = dynamic_cast<T*>(c); t && c->IsEnabled() && !c->IsDestroyRequested()) return t;
    return nullptr;
}

// Starts at the object itself and climbs, so a raycaster on a root canvas also serves the canvases
// nested below it.
bool HasRaycaster(const GameObject* go) {
    for (; go; go = go->ParentObject())
        if (EnabledComponent<GraphicRaycaster>(*go)) return true;
    return false;
}

}  // namespace

UISystem::UISystem() {
    Application& app = Application::Require();
    // Pointer state must be polled before the UI reads it in the same frame.
    InputSystem& input = app.GetOrAddSystem<InputSystem>();
    // Both callbacks capture this, so their tokens are kept for Shutdown to take them back.
    scriptedClick_ = input.onScriptedClick.Add([this](const std::string& path) { OnScriptedClick(path); });
    overlayPass_ = RenderSystem::Get().AddOverlayPass([this](RenderContext& context) { Draw(context); }, 100);
}

// Defaulted here and not in the header, where Font and TextSpriteAsset are just declared:
// unique_ptr needs the complete types to delete them.
UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    return Application::Require().GetOrAddSystem<UISystem>();
}

UISystem* UISystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<UISystem>() : nullptr;
}

std::string UISystem::DefaultFontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

// A second call does nothing. The other systems are looked up without adding them, as a shutdown
// must not bring a system to life. Once the flag is set, UpdateCanvases does nothing either.
void UISystem::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (auto* input = Application::Require().GetSystem<InputSystem>()) input->onScriptedClick.Remove(scriptedClick_);
    if (auto* render = RenderSystem::Find()) render->RemoveOverlayPass(overlayPass_);
}

// A canvas is listed once. Its place matters: overlays of equal sorting order are drawn in the
// order they were added.
void UISystem::AddCanvas(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

// Empty references are swept out in the same pass.
void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

void UISystem::AddEventSystem(EventSystem* eventSystem) {
    for (auto& e : eventSystems_)
        if (e.Get() == eventSystem) return;
    eventSystems_.emplace_back(eventSystem);
}

void UISystem::RemoveEventSystem(EventSystem* eventSystem) {
    std::erase_if(eventSystems_, [eventSystem](const Ref<EventSystem>& e) { return !e || e.Get() == eventSystem; });
}

// The order of adding decides: when the first one is switched off the next usable one takes over,
// and the first takes input again if it is switched on while still listed.
EventSystem* UISystem::GetCurrentEventSystem() const {
    for (auto& e : eventSystems_)
        if (EventSystem* es = e.Get(); es && es->IsActiveAndEnabled()) return es;
    return nullptr;
}

// Listed once, or a graphic's fade would be ticked twice in a frame and run at double speed.
void UISystem::AddFade(Graphic* graphic) {
    for (auto& f : fades_)
        if (f.Get() == graphic) return;
    fades_.emplace_back(graphic);
}

Font& UISystem::GetDefaultFont() {
    if (!defaultFont_) {
        const std::string dir = DefaultFontFolder();
        defaultFont_ = std::make_unique<Font>(dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf",
                                              dir + "/DejaVuSans-Oblique.ttf", dir + "/DejaVuSans-BoldOblique.ttf");
        defaultFont_->SetName("DejaVuSans");
    }
    return *defaultFont_;
}

TextSpriteAsset& UISystem::GetDefaultSpriteAsset() {
    if (!defaultSprites_) {
        defaultSprites_ = std::make_unique<TextSpriteAsset>();
        defaultSprites_->SetName("Default Sprite Asset");
    }
    return *defaultSprites_;
}

// Null and roots already marked are ignored, so a root is rebuilt once per pass however often it
// is marked.
void UISystem::QueueLayoutRebuild(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    for (auto& r : layoutQueue_)
        if (r.Get() == layoutRoot) return;
    layoutQueue_.emplace_back(layoutRoot);
}

void UISystem::ProcessLayoutQueue() {
    if (layoutQueue_.empty()) return;
    // The queue is emptied before the rebuilds run, so roots marked by a rebuild collect in
    // layoutQueue_ for the next pass and do not disturb this loop.
    auto queue = std::move(layoutQueue_);
    layoutQueue_.clear();
    // Outer roots first: an inner root's size may come from the outer layout.
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        return Depth(a.Get()) < Depth(b.Get());
    });
    rebuilding_ = true;
    for (auto& ref : queue) {
        RectTransform* root = ref.Get();
        if (!root || !root->GetGameObject()->IsActiveInHierarchy()) continue;
        // A failing layout is logged against its root; the remaining roots are still rebuilt and
        // rebuilding_ is still reset.
        try {
            LayoutRebuilder::Rebuild(*root);
        } catch (const std::exception& e) {
            Debug::LogException(e, root);
        }
    }
    rebuilding_ = false;
}

void UISystem::UpdateCanvases() {
    // A call made from inside the update, such as from a layout, returns at once and does not walk
    // a hierarchy that is half done.
    if (updating_ || shutDown_) return;
    updating_ = true;
    const int width = Screen::width(), height = Screen::height();
    const float dpi = Screen::dpi();
    // Loops over a copy, so a canvas added or removed meanwhile cannot invalidate the iteration.
    std::vector<Ref<Canvas>> canvases = canvases_;
    for (auto& ref : canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (auto* scaler = EnabledComponent<CanvasScaler>(*canvas->GetGameObject())) scaler->Handle(width, height, dpi);
        canvas->UpdateRootRect(width, height);
    }
    // The walk runs at least once, even with nothing queued. It can mark layouts itself through
    // CheckChildren, which is why the queue is tested after it. Roots still marked after the last
    // pass stay queued for the next update.
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        ProcessLayoutQueue();
        Walk();
        if (layoutQueue_.empty()) break;
    }
    updating_ = false;
}

void UISystem::Walk() {
    entries_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (auto& ref : std::vector<Ref<Canvas>>(canvases_)) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (RectTransform* rt = canvas->GetRectTransform()) rt->ForceUpdateRectTransforms();
        UICanvasEntry entry;
        entry.canvas = canvas;
        entry.overlay = canvas->IsOverlay();
        entry.sortingOrder = canvas->GetSortingOrder();
        // A canvas that needs a camera and has none still gets an entry, with distance 0, but
        // BuildDrawList skips it.
        entry.camera = entry.overlay ? nullptr : canvas->GetEventCamera();
        entry.raycast = HasRaycaster(canvas->GetGameObject());
        if (Camera* cam = entry.camera.Get())
            entry.distance = (canvas->GetTransform()->GetPosition() - cam->GetTransform()->GetPosition()).Magnitude();
        entries_.push_back(std::move(entry));
        // Passes an index, not a reference: nested canvases push to entries_ during the walk,
        // which may move its elements.
        WalkObject(canvas->GetGameObject(), WalkState{}, entries_.size() - 1);
    }
    // Cameras' canvases first (far ones first), overlays last; higher orders on top.
    std::stable_sort(entries_.begin(), entries_.end(), [](const UICanvasEntry& a, const UICanvasEntry& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (!a.overlay) return a.distance > b.distance;
        return false;
    });
}

// Parents come before children and siblings go in order, which is the draw order. The state and
// the entry index are passed by value, so what one branch changes does not leak into its siblings.
void UISystem::WalkObject(GameObject* go, WalkState state, size_t entry) {
    const auto& components = go->GetComponents();
    bool hideOwnGraphic = false, clipChildren = false;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->IsDestroyRequested()) continue;
        // A nested canvas that overrides sorting opens its own entry, and this object's graphics
        // and children go there. It takes overlay, camera and distance from the entry around it;
        // alpha and clip carry on through the state.
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas != entries_[entry].canvas.Get()) {
            if (!canvas->IsEnabled()) return;  // a disabled canvas hides its branch
            if (canvas->GetOverrideSorting()) {
                UICanvasEntry nested;
                nested.canvas = canvas;
                nested.overlay = entries_[entry].overlay;
                nested.sortingOrder = canvas->GetSortingOrder();
                nested.camera = entries_[entry].camera;
                nested.raycast = HasRaycaster(go);
                nested.distance = entries_[entry].distance;
                entries_.push_back(std::move(nested));
                entry = entries_.size() - 1;
            }
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->IsEnabled()) {
            // Two nested groups of 0.5 give 0.25; if the inner one ignores its parents it gives
            // 0.5.
            state.alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : state.alpha * group->GetAlpha();
        } else if (auto* mask = dynamic_cast<Mask*>(c); mask && mask->IsEnabled()) {
            hideOwnGraphic = !mask->GetShowMaskGraphic();
            clipChildren = true;
        } else if (auto* rectMask = dynamic_cast<RectMask2D*>(c); rectMask && rectMask->IsEnabled()) {
            clipChildren = true;
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(c); layout && layout->IsEnabled()) {
            layout->CheckChildren();
        } else if (auto* selectable = dynamic_cast<Selectable*>(c); selectable && selectable->IsEnabled()) {
            selectable->UpdateSelectionState();
        }
    }
    // A second loop, because a mask or group may stand after the graphic in the component list and
    // still has to affect it.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(components[i]);
        if (!g || !g->IsEnabled() || g->IsDestroyRequested()) continue;
        auto& list = entries_[entry].graphics;
        // Depth is the index within this entry, so it starts again at 0 for a canvas with its own
        // entry.
        g->SetDepth(int(list.size()));
        list.push_back(UIGraphicEntry{g, state.alpha, state.clipped, state.clip, !hideOwnGraphic});
    }
    // Done after the graphics were recorded, so a mask clips its children but not its own graphic.
    // Masks further down can narrow the clip but not widen it.
    if (clipChildren) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->GetTransform())) {
            const Rect r = RectTransformUtility::ScreenRect(*rt, entries_[entry].camera.Get());
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    const std::vector<Transform*> children = go->GetTransform()->GetChildren();
    for (Transform* child : children) {
        GameObject* cgo = child->GetGameObject();
        if (cgo && cgo->IsActiveInHierarchy() && !cgo->IsDestroyRequested()) WalkObject(cgo, state, entry);
    }
}

// Returns the system's own list, which the next build overwrites.
const UIDrawList& UISystem::BuildDrawList() {
    UpdateCanvases();
    drawList_.Clear();
    for (const UICanvasEntry& entry : entries_) {
        Camera* camera = entry.camera.Get();
        if (!entry.overlay && !camera) continue;
        for (const UIGraphicEntry& ge : entry.graphics) {
            Graphic* g = ge.graphic.Get();
            // The graphic may have been destroyed or disabled since the walk recorded it.
            if (!g || !ge.drawn || !g->IsActiveAndEnabled()) continue;
            if (ge.clipped && (ge.clip.width <= 0 || ge.clip.height <= 0)) continue;
            const Color tint = g->GetCanvasRendererColor();
            if (tint.a * ge.alpha <= 0) continue;  // nothing to see
            const UIMesh& mesh = g->GetMesh();
            drawList_.AddMesh(mesh, g->GetTransform()->GetLocalToWorldMatrix(), tint, ge.alpha, g->GetMainTexture(),
                              g->GetMaterial(), ge.clipped, ge.clip, camera, entry.sortingOrder, g->GetObjectId());
        }
    }
    return drawList_;
}

void UISystem::Draw(RenderContext& context) {
    BuildDrawList();
    // Overlay canvases use the transform the batch has on entry as their screen matrix.
    drawList_.Submit(context.quads, context.quads.GetTransform());
}

void UISystem::PollInput() {
    UpdateCanvases();
    if (EventSystem* es = GetCurrentEventSystem()) es->Process();
}

void UISystem::Update() {
    if (fades_.empty()) return;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Works on a copy with the list cleared, so a fade started by a tick goes into the new list
    // and first advances next frame. Finished fades and destroyed graphics are simply not put
    // back.
    auto fades = fades_;
    fades_.clear();
    for (auto& ref : fades)
        if (Graphic* g = ref.Get(); g && g->TickFade(scaled, unscaled)) fades_.push_back(ref);
}

void UISystem::OnScriptedClick(const std::string& path) {
    EventSystem* es = GetCurrentEventSystem();
    if (!es) {
        Debug::LogWarning("Scripted click on '" + path + "' ignored: the scene has no EventSystem");
        return;
    }
    // Brings the canvases up to date first, so the click meets the hierarchy as it is now and not
    // as the last update left it.
    UpdateCanvases();
    es->ClickPath(path);
}

}  // namespace engine
