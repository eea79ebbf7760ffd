#pragma once
// What the event system hands to handlers: the base data (selection, used flag) and a pointer's state (position,
// press, drag, what it is over).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

/// Data of an event that is not about a pointer (select, submit, update of the selected object).
class BaseEventData {
public:
    /// Data sent by `eventSystem`.
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    /// Marks the event handled, so the event system sends nothing further for it this frame.
    void Use() { used_ = true; }
    /// True once a handler used the event.
    bool IsUsed() const { return used_; }
    /// Clears the used mark (the event system does before each send).
    void Reset() { used_ = false; }
    /// The event system sending it (null for events sent in code without one).
    EventSystem* GetEventSystem() const { return eventSystem_; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

/// The mouse button a pointer event is about.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// One pointer (the mouse, a finger) as the event system tracks it.
class PointerEventData : public BaseEventData {
public:
    /// The mouse's pointer id; fingers use their finger id.
    static constexpr int kMouseId = -1;

    /// A pointer tracked by `eventSystem`.
    explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

    ///@name Where the pointer is (screen pixels, bottom left origin)
    int pointerId = kMouseId;                    ///< kMouseId or a finger id
    Vector2 position{0, 0};                      ///< now
    Vector2 delta{0, 0};                         ///< since the last frame
    Vector2 pressPosition{0, 0};                 ///< where the press began
    Vector2 scrollDelta{0, 0};                   ///< wheel movement this frame
    PointerButton button = PointerButton::Left;  ///< the button pressed

    ///@name What it is over and what it pressed
    Ref<GameObject> pointerEnter;          ///< the object the pointer is over
    Ref<GameObject> pointerPress;          ///< the object that took the press (its down or click handler)
    Ref<GameObject> lastPress;             ///< the press object of the last press
    Ref<GameObject> rawPointerPress;       ///< the object hit by the press, whether or not it handles it
    Ref<GameObject> pointerDrag;           ///< the object that takes drags of this press
    RaycastResult pointerCurrentRaycast;   ///< the top-most hit now
    RaycastResult pointerPressRaycast;     ///< the top-most hit when pressed
    std::vector<Ref<GameObject>> hovered;  ///< the objects told the pointer entered them

    ///@name Press and drag state
    bool eligibleForClick = false;  ///< a release over the press object clicks it
    bool dragging = false;          ///< a drag has begun
    bool useDragThreshold = true;   ///< a drag begins only past the event system's threshold
    int clickCount = 0;             ///< presses in quick succession
    double clickTime = 0;           ///< unscaled time of the last press

    /// The camera of the canvas the pointer is over (null for an overlay).
    Camera* GetEnterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
    /// The camera of the canvas the press hit (null for an overlay).
    Camera* GetPressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    /// True while the pointer moved this frame.
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
