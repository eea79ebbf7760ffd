#pragma once
// Routes pointer and keyboard input to the UI: each frame, at the start of the frame, the mouse (or each touch)
// is raycast against the canvases, and enter/exit, down, up, click, drag and scroll events go to the top-most hit
// (canvases by sorting order, overlays above the others, then the graphics' draw order) and up its hierarchy to
// the first object that handles them. The selected object gets the keys: every frame an update, Return a
// submit, Escape a cancel.
//
// Only the first enabled event system takes input. Clicks can also be sent in code: Click presses an object
// directly; ClickPath presses where an object is on the screen, as a player would (scripted input uses it).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem : public Component {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    /// The event system taking input, or null.
    static EventSystem* current();

    ///@name Selection
    GameObject* GetCurrentSelectedGameObject() const { return selected_.Get(); }
    /// Selects `object` (null clears): the old selection hears OnDeselect, the new one OnSelect.
    void SetSelectedGameObject(GameObject* object);
    /// The same with the event data handed to the handlers.
    void SetSelectedGameObject(GameObject* object, BaseEventData& eventData);

    ///@name Pointers
    /// True while the pointer (the mouse by default, or a finger id) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseId) const;
    /// Every UI hit at the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// Pixels a pointer must move before a press becomes a drag.
    int GetPixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }
    /// The tracked state of a pointer, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    ///@name Clicks sent in code
    /// Down, up and click on `target` directly (to the first handlers at or above it), wherever it is.
    void Click(GameObject& target);
    /// Presses and releases the left button at the middle of the object at `path` ("Canvas/Panel/Play": a root
    /// object's name, then child names) as a player would: whatever is top-most there takes it. False, with a
    /// warning, when no active object has that path or the press hits another object.
    bool ClickPath(const std::string& path);
    /// Presses and releases at a screen point.
    void ClickAt(Vector2 screenPoint);

    /// Internal (the UI system, once per frame): processes the frame's input.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& PointerData(int id);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessKeys();

    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool forgetPointers_ = false;
    int pixelDragThreshold_ = 10;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
