/*
 * Turns a frame's touches, or the mouse when there are none, into UI events. Process keeps one
 * record per pointer id, raycasts it and runs it through the press, hover, drag and release steps,
 * which pass state to one another in that record; the selected object then gets the keys. Clicks
 * sent in code run the same press and release on a temporary record. Handlers may destroy objects,
 * even this system, so targets are read again from their references after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Pointers of clicks sent in code; they never collide with the mouse (-1) or finger ids (0 and up).
constexpr int kCodeClickId = -100;
// Two presses on one object closer than this count as a double click.
constexpr double kDoubleClickSeconds = 0.3;

// Moves the old press into lastPress before replacing it. Clearing the press on release therefore
// leaves the released object in lastPress, where the next ProcessPress looks for a repeated click.
void SetPointerPress(PointerEventData& d, GameObject* value) {
    if (d.pointerPress.Get() == value) return;
    d.lastPress = d.pointerPress;
    d.pointerPress = value;
}

// Finds the nearest object at or above both, or null when either is null or they share no root.
// For Panel/A and Panel/B/C it returns Panel.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->ParentObject())
        for (GameObject* y = b; y; y = y->ParentObject())
            if (x == y) return x;
    return nullptr;
}

// The nearest enabled raycaster at or above the canvas decides; without one, reversed graphics are
// ignored.
bool IgnoresReversed(const Canvas* canvas) {
    for (const GameObject* go = canvas ? canvas->GetGameObject() : nullptr; go; go = go->ParentObject())
        if (auto* r = go->GetComponent<GraphicRaycaster>(); r && r->IsEnabled()) return r->GetIgnoreReversedGraphics();
    return true;
}

}  // namespace

// A copy takes over only the drag threshold. Selection and tracked pointers start empty, since the
// pointer records are built for the system that owns them.
EventSystem::EventSystem(const EventSystem& other) : Component(other), pixelDragThreshold_(other.pixelDragThreshold_) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Find();
    return ui ? ui->GetCurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    UISystem::Get().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->RemoveEventSystem(this);
    // Dropped on the next Process: a handler running now may still hold one of them.
    forgetPointers_ = true;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    BaseEventData data(this);
    SetSelectedGameObject(object, data);
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData& eventData) {
    // A handler that changes the selection from inside OnDeselect or OnSelect is refused here,
    // which keeps the two events of one change from being interleaved with another change.
    if (selecting_) {
        Debug::LogError("Attempting to select " + (object ? object->GetName() : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    if (object == selected_.Get()) return;
    selecting_ = true;
    ExecuteEvents::Execute(selected_.Get(), eventData, &IDeselectHandler::OnDeselect);
    // Set between the two events: OnDeselect handlers still see the old selection, OnSelect
    // handlers already see the new one.
    selected_ = object;
    ExecuteEvents::Execute(object, eventData, &ISelectHandler::OnSelect);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Creates the record on first use. The returned reference stays valid while other pointers come
// and go, because std::map does not move its entries.
PointerEventData& EventSystem::PointerData(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        it = pointers_.emplace(id, PointerEventData(this)).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    UISystem* ui = UISystem::Find();
    if (!ui) return;
    // Canvases are kept in draw order; the last drawn is on top.
    const auto& entries = ui->GetCanvasEntries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->raycast) GraphicRaycaster::Raycast(*it, eventData.position, IgnoresReversed(it->canvas.Get()), results);
}

void EventSystem::Raycast(PointerEventData& data) {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // A miss stores an empty result, so the later steps see no object instead of last frame's hit.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult() : results.front();
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below their common ancestor. Moving from Panel/A to Panel/B exits A and enters B, while Panel
// hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    // With no new object, or when the old one is gone, there is no chain to walk up, so the exits
    // go to the remembered hovered list. It is copied first because handlers receive the record
    // and could change the list during the loop.
    if (!newEnter || !d.pointerEnter.Get()) {
        auto hovered = d.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute(h.Get(), d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.Get() == newEnter) return;
    GameObject* common = CommonRoot(d.pointerEnter.Get(), newEnter);
    for (GameObject* t = d.pointerEnter.Get(); t; t = t->ParentObject()) {
        if (t == common) break;
        Ref<GameObject> keep(t);
        ExecuteEvents::Execute(t, d, &IPointerExitHandler::OnPointerExit);
        std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t; });
        // The handler may have destroyed this object, and the loop step would then ask a dead
        // object for its parent.
        if (!keep) break;
    }
    d.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = t->ParentObject()) {
        Ref<GameObject> keep(t);
        ExecuteEvents::Execute(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(t);
        if (!keep) break;
    }
}

// Starts a press: resets the click and drag state, updates selection and hover, sends the down
// event and notes which objects may later get the click and the drag.
void EventSystem::ProcessPress(PointerEventData& d) {
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    d.eligibleForClick = true;
    d.delta = Vector2();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Pressing anything but the selected object (or a child that passes selection up to it) deselects.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr, d);
    // Read again here and below, since the selection and hover handlers may have destroyed the hit
    // object.
    over = d.pointerCurrentRaycast.gameObject.Get();
    if (d.pointerEnter.Get() != over) HandleEnterExit(d, over);
    over = d.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, d, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses is still remembered, so that the release can
    // match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The time runs from the previous press on the same object: presses at 10.0 and 10.2 seconds
    // count 1 and 2, and a third at 10.6 starts again at 1 because 0.4 is not below 0.3.
    const double now = Time::unscaledTime();
    if (pressed && pressed == d.lastPress.Get())
        d.clickCount = now - d.clickTime < kDoubleClickSeconds ? d.clickCount + 1 : 1;
    else
        d.clickCount = 1;
    // Must come after the comparison above, as it overwrites lastPress.
    SetPointerPress(d, pressed);
    d.rawPointerPress = over;
    d.clickTime = now;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a press in a fixed order: up, then click or drop, then the end of the drag, then hover. The
// press and drag references are cleared only after the handlers that may want to read them.
void EventSystem::ProcessRelease(PointerEventData& d) {
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    over = d.pointerCurrentRaycast.gameObject.Get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressed = d.pointerPress.Get();
    // A click needs the release to be over the object that took the press. An object that handles
    // both press and drag stays eligible, so it gets a click even after being dragged; a drop is
    // sent only when there is no click.
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute(pressed, d, &IPointerClickHandler::OnPointerClick);
    else if (d.pointerDrag.Get() && d.dragging)
        ExecuteEvents::ExecuteHierarchy(over, d, &IDropHandler::OnDrop);
    d.eligibleForClick = false;
    SetPointerPress(d, nullptr);
    d.rawPointerPress = nullptr;
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
    over = d.pointerCurrentRaycast.gameObject.Get();
    if (over != d.pointerEnter.Get()) {
        // Passing null first makes the whole hovered chain exit, including ancestors shared with
        // the new object, which then hear an enter again.
        HandleEnterExit(d, nullptr);
        HandleEnterExit(d, over);
    }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    // Both sides are squared to avoid a root. With a threshold of 10, a pointer 5 pixels from the
    // press gives 25 against 100 and stays a press; at 30 pixels, 900 begins the drag. A handler
    // can clear useDragThreshold after the press to begin on any movement.
    const float threshold = float(pixelDragThreshold_);
    if (!d.dragging &&
        (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (!d.dragging) return;
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        // A drag takes over the press: the pressed object hears its release and will not be clicked.
        ExecuteEvents::Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        SetPointerPress(d, nullptr);
        d.rawPointerPress = nullptr;
    }
    // Looked up again because the begin and up handlers may have destroyed the target.
    if (GameObject* target = d.pointerDrag.Get()) ExecuteEvents::Execute(target, d, &IDragHandler::OnDrag);
}

void EventSystem::ProcessKeys() {
    GameObject* selected = selected_.Get();
    if (!selected) return;
    // An inactive object stays selected but gets no keys.
    if (!selected->IsActiveInHierarchy()) return;
    BaseEventData data(this);
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    // A handler that marks the update as used, such as a text field taking the key, holds back
    // submit and cancel for this frame.
    if (data.IsUsed()) return;
    InputSystem& input = Input::System();
    // Only Return submits: Space is the game's jump and must not press the last clicked button again.
    if (input.GetKeyDown(KeyCode::Return)) {
        BaseEventData submit(this);
        // Uses the current selection, which the update handler may have changed.
        ExecuteEvents::Execute(selected_.Get(), submit, &ISubmitHandler::OnSubmit);
    } else if (input.GetKeyDown(KeyCode::Escape)) {
        BaseEventData cancel(this);
        ExecuteEvents::Execute(selected_.Get(), cancel, &ICancelHandler::OnCancel);
    }
}

void EventSystem::Process() {
    // Turns null if a handler destroys this system; the checks below then stop before its members
    // are touched again.
    Ref<EventSystem> self(this);
    if (forgetPointers_) {
        pointers_.clear();
        forgetPointers_ = false;
    }
    InputSystem& input = Input::System();
    bool touched = false;
    // Loops over a copy, so a handler that changes the input's touches does not disturb the
    // iteration.
    for (const Touch& touch : std::vector<Touch>(input.Touches())) {
        if (!self) return;
        touched = true;
        // Has to be asked before PointerData, which would create the record. A new pointer has no
        // earlier position, so its delta is zero.
        const bool isNew = pointers_.find(touch.fingerId) == pointers_.end();
        PointerEventData& d = PointerData(touch.fingerId);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        d.delta = (pressed || isNew) ? Vector2() : touch.position - d.position;
        d.position = touch.position;
        d.button = PointerButton::Left;
        Raycast(d);
        // A finger first seen in mid-touch, for example after the records were cleared, is treated
        // as pressing now, unless it is already lifting.
        if (pressed || (isNew && !released)) ProcessPress(d);
        if (!released) {
            HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.Get());
            ProcessDrag(d);
        } else {
            ProcessRelease(d);
            // A lifted finger hovers over nothing, so it exits everything and its record goes; the
            // same id later starts afresh.
            HandleEnterExit(d, nullptr);
            pointers_.erase(touch.fingerId);
        }
    }
    if (!self) return;
    // The mouse is skipped in a frame with touches, and when the input already presents it as a
    // touch, so one press is not handled twice.
    if (!touched && !input.MouseActsAsTouch()) {
        const bool isNew = pointers_.find(PointerEventData::kMouseId) == pointers_.end();
        PointerEventData& d = PointerData(PointerEventData::kMouseId);
        const Vector2 position = input.MousePosition();
        d.delta = isNew ? Vector2() : position - d.position;
        d.position = position;
        d.scrollDelta = input.MouseScrollDelta();
        d.button = PointerButton::Left;
        Raycast(d);
        // Press comes before release, so a button that went down and up within one frame still
        // gives a full click.
        if (input.GetMouseButtonDown(0)) ProcessPress(d);
        if (!self) return;
        if (input.GetMouseButtonUp(0)) ProcessRelease(d);
        if (!self) return;
        HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.Get());
        ProcessDrag(d);
        if (d.scrollDelta.SqrMagnitude() > 0)
            ExecuteEvents::ExecuteHierarchy(d.pointerCurrentRaycast.gameObject.Get(), d, &IScrollHandler::OnScroll);
    }
    if (self) ProcessKeys();
}

// Fills in the hit by hand instead of raycasting, so objects covering the target do not matter.
void EventSystem::Click(GameObject& target) {
    Ref<GameObject> keep(&target);
    PointerEventData d(this);
    d.pointerId = kCodeClickId;
    d.button = PointerButton::Left;
    if (auto* rt = dynamic_cast<RectTransform*>(target.GetTransform())) {
        Canvas* canvas = Canvas::FindFor(&target);
        Camera* camera = canvas ? canvas->GetEventCamera() : nullptr;
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // The middle of two opposite corners: (200, 250) and (400, 350) give (300, 300).
        d.position = RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
        d.pointerCurrentRaycast.camera = camera;
    }
    d.pointerCurrentRaycast.gameObject = &target;
    d.pointerCurrentRaycast.screenPosition = d.position;
    ProcessPress(d);
    // If the press destroyed the target there is nothing to release, but the hover exits below are
    // still sent.
    if (keep) ProcessRelease(d);
    HandleEnterExit(d, nullptr);
}

void EventSystem::ClickAt(Vector2 screenPoint) {
    PointerEventData d(this);
    d.pointerId = kCodeClickId;
    d.position = screenPoint;
    d.button = PointerButton::Left;
    Raycast(d);
    // Runs even when nothing was hit, which clears the selection as a player's press on empty
    // space does.
    ProcessPress(d);
    ProcessRelease(d);
    HandleEnterExit(d, nullptr);
}

bool EventSystem::ClickPath(const std::string& path) {
    // "Canvas/Panel/Play" splits into the root "Canvas" and the rest "Panel/Play"; without a slash
    // the whole path is the root's name.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    GameObject* target = nullptr;
    // Roots may share a name, so the search goes on until one of them leads to an active object.
    for (GameObject* root : GameObject::AllRootObjects()) {
        if (root->GetName() != rootName || !root->IsActiveInHierarchy()) continue;
        Transform* t = rest.empty() ? root->GetTransform() : root->GetTransform()->Find(rest);
        if (t && t->GetGameObject()->IsActiveInHierarchy()) {
            target = t->GetGameObject();
            break;
        }
    }
    if (!target) {
        Debug::LogWarning("Scripted click: no active object at '" + path + "'");
        return false;
    }
    auto* rt = dynamic_cast<RectTransform*>(target->GetTransform());
    // Without a rectangle there is no middle to press on screen, so the object is clicked
    // directly.
    if (!rt) {
        Click(*target);
        return true;
    }
    Canvas* canvas = Canvas::FindFor(target);
    Camera* camera = canvas ? canvas->GetEventCamera() : nullptr;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Vector2 point = RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
    PointerEventData d(this);
    d.pointerId = kCodeClickId;
    d.position = point;
    d.button = PointerButton::Left;
    Raycast(d);
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    // A hit on a child, such as a button's label, counts as the target. This is settled before the
    // press, whose handlers may destroy either object.
    const bool onTarget = hit && hit->GetTransform()->IsChildOf(*target->GetTransform());
    if (!onTarget)
        Debug::LogWarning("Scripted click on '" + path + "' hit " + (hit ? "'" + hit->GetName() + "'" : "nothing") +
                          " instead");
    // Goes ahead even when another object was hit: that object takes the click, and the result
    // only reports the mismatch.
    ProcessPress(d);
    ProcessRelease(d);
    HandleEnterExit(d, nullptr);
    return onTarget;
}

}  // namespace engine
