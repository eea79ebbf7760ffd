#pragma once
// The UI toolkit's engine system: knows the enabled canvases and event systems, brings canvases up to date
// (root sizes from the screen and scalers, rectangle layout, marked layout rebuilds, draw order), drives pointer
// and keyboard events at the start of each frame, advances colour fades, and draws the canvases through the
// render system's overlay pass.
//
// The canvas update runs at the start of each frame (before events are routed), when a frame is drawn, and on
// Canvas::ForceUpdateCanvases. It walks each root canvas's hierarchy in order: every active graphic gets its
// depth (its place in the draw order of its canvas), the alpha of its canvas groups and the clip of the masks
// above it; layout groups check their children; controls refresh their look.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class EventSystem;
class Font;
class Graphic;
class RectTransform;
class TextSpriteAsset;
struct RenderContext;

/// A graphic as the last canvas update found it.
struct UIGraphicEntry {
    Ref<Graphic> graphic;  ///< the graphic
    float alpha = 1;       ///< product of its canvas groups' alphas
    bool clipped = false;  ///< a mask above it clips it to `clip`
    Rect clip;             ///< screen pixels
    bool drawn = true;     ///< false for the graphic of a mask that hides its own graphic
};

/// One canvas's graphics in draw order (a root canvas, or a nested one with its own sorting).
struct UICanvasEntry {
    Ref<Canvas> canvas;                    ///< the canvas
    bool overlay = true;                   ///< drawn in screen pixels over everything else
    int sortingOrder = 0;                  ///< its sorting order
    Ref<Camera> camera;                    ///< the camera it is seen through (empty for an overlay)
    bool raycast = false;                  ///< a graphic raycaster at or above it lets pointers hit it
    float distance = 0;                    ///< from its camera, for ordering canvases of equal order
    std::vector<UIGraphicEntry> graphics;  ///< bottom first
};

class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;

    /// The running application's UI system, added on first use.
    static UISystem& Get();
    /// The running application's UI system, or null.
    static UISystem* Find();

    ///@name Canvases
    void AddCanvas(Canvas* canvas);
    /// Forgets a canvas (when it is disabled).
    void RemoveCanvas(Canvas* canvas);
    /// Brings every canvas up to date now.
    void UpdateCanvases();
    /// The canvases of the last update in draw order (the first is drawn first, the last on top).
    const std::vector<UICanvasEntry>& GetCanvasEntries() const { return entries_; }

    ///@name Layout
    /// Rebuilds `layoutRoot` in the next canvas update.
    void QueueLayoutRebuild(RectTransform* layoutRoot);
    /// The same, for marks made while a rebuild runs (they are taken in the update's next pass).
    void QueueLayoutRebuildNextFrame(RectTransform* layoutRoot) { QueueLayoutRebuild(layoutRoot); }
    /// True while marked layouts are rebuilt.
    bool IsRebuildingLayout() const { return rebuilding_; }
    /// True when some layout is marked and not yet rebuilt.
    bool HasPendingLayout() const { return !layoutQueue_.empty(); }

    ///@name Drawing
    /// Updates the canvases and builds what they draw.
    const UIDrawList& BuildDrawList();
    /// The list of the last build.
    const UIDrawList& GetDrawList() const { return drawList_; }

    ///@name Event systems (the first enabled one is current)
    void AddEventSystem(EventSystem* eventSystem);
    /// Forgets an event system (when it is disabled).
    void RemoveEventSystem(EventSystem* eventSystem);
    /// The event system taking input, or null.
    EventSystem* GetCurrentEventSystem() const;

    ///@name Text
    /// DejaVu Sans (regular, bold, oblique), loaded on first use.
    Font& GetDefaultFont();
    /// The sprites rich text names with <sprite name=...> when a text has no asset of its own.
    TextSpriteAsset& GetDefaultSpriteAsset();

    ///@name Internal
    /// A graphic whose tint is fading (ticked in Update until it ends).
    void AddFade(Graphic* graphic);
    /// Folder of the fonts (the system's DejaVu folder unless set).
    static std::string DefaultFontFolder();

    void PollInput() override;
    void Update() override;
    void Shutdown() override;

private:
    struct WalkState {
        float alpha = 1;
        bool clipped = false;
        Rect clip;
    };
    void ProcessLayoutQueue();
    void Walk();
    void WalkObject(GameObject* go, WalkState state, size_t entry);
    void Draw(RenderContext& context);
    void OnScriptedClick(const std::string& path);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<UICanvasEntry> entries_;
    std::vector<Ref<RectTransform>> layoutQueue_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Ref<Graphic>> fades_;
    UIDrawList drawList_;
    std::unique_ptr<Font> defaultFont_;
    std::unique_ptr<TextSpriteAsset> defaultSprites_;
    bool updating_ = false;
    bool rebuilding_ = false;
    int overlayPass_ = 0;
    EventToken scriptedClick_;
    bool shutDown_ = false;
};

}  // namespace engine
