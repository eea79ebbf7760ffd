/*
 * Gathers raw input between frames and turns it into one snapshot per frame. The setters change
 * live state and latch presses and releases; PollInput first sends due script events through those
 * same setters, then copies the live state, clears the latches and derives buttons and axes from
 * the held keys. Most queries read the snapshot, so their answers hold until the next poll, while
 * GetAxisRaw sees a changed axis override at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
constexpr float kSensitivity = 3.0f;  // units per second toward a pressed direction
constexpr float kGravity = 3.0f;      // units per second back to rest
constexpr float kDead = 0.001f;

// The character a key types when keys stand in for text events, or 0.
char KeyCharacter(KeyCode key, bool shift) {
    // Relies on A to Z and Alpha0 to Alpha9 being unbroken runs in KeyCode: C lies 2 after A and
    // gives 'c', or 'C' with shift. Shift does not change digits.
    const int k = int(key);
    if (k >= int(KeyCode::A) && k <= int(KeyCode::Z)) return char((shift ? 'A' : 'a') + (k - int(KeyCode::A)));
    if (k >= int(KeyCode::Alpha0) && k <= int(KeyCode::Alpha9)) return char('0' + (k - int(KeyCode::Alpha0)));
    if (key == KeyCode::Space) return ' ';
    if (key == KeyCode::Minus) return shift ? '_' : '-';
    return 0;
}

std::optional<TouchPhase> PhaseFromName(const std::string& name) {
    if (name == "Began") return TouchPhase::Began;
    if (name == "Moved") return TouchPhase::Moved;
    if (name == "Stationary") return TouchPhase::Stationary;
    if (name == "Ended") return TouchPhase::Ended;
    if (name == "Canceled") return TouchPhase::Canceled;
    return std::nullopt;
}
}  // namespace

InputSystem::InputSystem() {
    // The arrow and letter keys are alternatives for one direction; RawOf counts them once.
    axes_["Horizontal"].negative = {KeyCode::LeftArrow, KeyCode::A};
    axes_["Horizontal"].positive = {KeyCode::RightArrow, KeyCode::D};
    axes_["Vertical"].negative = {KeyCode::DownArrow, KeyCode::S};
    axes_["Vertical"].positive = {KeyCode::UpArrow, KeyCode::W};
    buttons_["Jump"].keys = {KeyCode::Space};
    buttons_["Submit"].keys = {KeyCode::Return};
    buttons_["Cancel"].keys = {KeyCode::Escape};
}

// Latches the change for the next poll. A key pressed and released between two polls leaves both
// latches set and live_ false, so that poll reports down and up but not held.
void InputSystem::SetKey(KeyCode key, bool down) {
    size_t i = size_t(key);
    // Key 0 and codes past the table are ignored. So is a repeated state, which keeps a key that
    // is held from counting as pressed again.
    if (i == 0 || i >= kKeys || live_[i] == down) return;
    live_[i] = down;
    (down ? pressed_ : released_)[i] = true;
    if (down && keysTypeText_) {
        const bool shift = live_[size_t(KeyCode::LeftShift)] || live_[size_t(KeyCode::RightShift)];
        if (char c = KeyCharacter(key, shift)) liveText_.push_back(c);
    }
}

void InputSystem::SetMouseButton(int button, bool down) {
    if (!InRange(button) || mouseLive_[size_t(button)] == down) return;
    mouseLive_[size_t(button)] = down;
    (down ? mousePressed_ : mouseReleased_)[size_t(button)] = true;
    // The left button acts as touch 0, starting and ending at the last known mouse position.
    if (mouseAsTouch_ && button == 0) SetTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, liveMouse_);
}

void InputSystem::SetMousePosition(Vector2 position) {
    liveMouse_ = position;
    // Without the button down there is no touch to move; SetTouch would start one.
    if (mouseAsTouch_ && mouseLive_[0]) SetTouch(0, TouchPhase::Moved, position);
}

void InputSystem::AddScroll(Vector2 delta) {
    // Deltas add up until the next poll: two of (0, 1) are read as (0, 2).
    liveScroll_ = liveScroll_ + delta;
}

// Began on an id already in the list restarts that touch. A Moved or Stationary for an unknown id
// starts one as Began, while an end for an unknown id is dropped.
void InputSystem::SetTouch(int id, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(liveTouches_.begin(), liveTouches_.end(), [id](const LiveTouch& t) { return t.id == id; });
    if (phase == TouchPhase::Began || it == liveTouches_.end()) {
        if (it != liveTouches_.end()) liveTouches_.erase(it);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;  // never began
        liveTouches_.push_back(LiveTouch{id, TouchPhase::Began, position, position, false});
        return;
    }
    // A touch that began this frame keeps Began until it has been reported once.
    if (it->phase != TouchPhase::Began || it->reported)
        it->phase = phase;
    else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        it->phase = phase;
    it->position = position;
}

void InputSystem::SetButtonOverride(const std::string& name, std::optional<bool> held) {
    // Creates the button if the name is new, so GetButton accepts it from then on. An empty value
    // gives control back to the keys.
    buttons_[name].pinned = held;
}
void InputSystem::SetAxisOverride(const std::string& name, std::optional<float> value) {
    // As with buttons, a new name creates the axis.
    axes_[name].pinned = value;
}

void InputSystem::SetScript(InputScript script) {
    script_ = std::move(script);
    scriptApplied_.assign(script_.Events().size(), false);
    // Despite its name this counts the events already applied; it is not a position in the list.
    scriptNext_ = 0;
}

void InputSystem::RunScript() {
    auto& events = script_.Events();
    // All events have been applied, so the scan below can be skipped.
    if (scriptNext_ >= events.size()) return;
    Application& app = Application::Require();
    const double now = app.GetClock().Now();
    const uint64_t frame = app.GetTime().frameCount;  // the frame being started (time is updated before input)
    // Every due event is applied, in file order; timed and frame-numbered events do not wait for each other.
    for (size_t i = 0; i < events.size(); ++i) {
        if (scriptApplied_[i]) continue;
        const InputScriptEvent& e = events[i];
        // A time takes precedence over a frame number. The 1e-9 absorbs rounding, so an event at
        // 0.5 is due when the clock reads 0.4999999999.
        bool due = e.time ? *e.time <= now + 1e-9 : (e.frame && *e.frame <= frame);
        if (!due) continue;
        // Marked before the handlers run, so an event is applied once.
        scriptApplied_[i] = true;
        ++scriptNext_;
        switch (e.kind) {
            case InputScriptEvent::Kind::Key:
                SetKey(e.key, e.down);
                break;
            case InputScriptEvent::Kind::Button:
                // Release removes the override instead of pinning false, so a held key can still
                // keep the button down.
                SetButtonOverride(e.name, e.down ? std::optional(true) : std::nullopt);
                break;
            case InputScriptEvent::Kind::Axis:
                SetAxisOverride(e.name, e.value);
                break;
            case InputScriptEvent::Kind::Touch:
                if (auto phase = PhaseFromName(e.phase))
                    SetTouch(e.id, *phase, e.position);
                else
                    Debug::LogWarning("Input script: unknown touch phase '" + e.phase + "'");
                break;
            case InputScriptEvent::Kind::Mouse:
                // The position goes first, so a press that doubles as a touch begins at the new
                // point. A negative id only moves the mouse.
                SetMousePosition(e.position);
                if (e.id >= 0) SetMouseButton(e.id, e.down);
                break;
            case InputScriptEvent::Kind::Text:
                AddText(e.name);
                break;
            case InputScriptEvent::Kind::Click:
                onScriptedClick.Invoke(e.name);
                break;
            case InputScriptEvent::Kind::Pause:
                app.SetFocus(!e.down);
                break;
            case InputScriptEvent::Kind::Quit:
                app.RequestQuit();
                break;
        }
    }
}

void InputSystem::PollInput() {
    // Runs before the copying below, so that scripted events show up in this same frame.
    RunScript();
    for (size_t i = 0; i < kKeys; ++i) {
        down_[i] = pressed_[i];
        up_[i] = released_[i];
        held_[i] = live_[i];
        pressed_[i] = released_[i] = false;
    }
    for (size_t i = 0; i < 3; ++i) {
        mouseDown_[i] = mousePressed_[i];
        mouseUp_[i] = mouseReleased_[i];
        mouseHeld_[i] = mouseLive_[i];
        mousePressed_[i] = mouseReleased_[i] = false;
    }
    mousePosition_ = liveMouse_;
    text_ = std::move(liveText_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    liveText_.clear();
    scroll_ = liveScroll_;
    liveScroll_ = Vector2(0, 0);

    touches_.clear();
    for (auto& t : liveTouches_) {
        TouchPhase phase = t.phase;
        // A move that ends where the last report was counts as Stationary. A touch first reported
        // at (10, 10) and then moved to (14, 10) gives Moved with delta (4, 0), and Stationary
        // after that if no event follows.
        if (t.reported && phase == TouchPhase::Moved && t.position.x == t.last.x && t.position.y == t.last.y)
            phase = TouchPhase::Stationary;
        touches_.push_back(Touch{t.id, t.position, t.reported ? t.position - t.last : Vector2(0, 0), phase});
        t.last = t.position;
        t.reported = true;
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    }
    // Ended touches are removed only after they went into touches_, so each end is seen for one
    // frame.
    std::erase_if(liveTouches_,
                  [](const LiveTouch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });

    for (auto& [name, b] : buttons_) {
        // The old state must be saved before it is overwritten; GetButtonDown and GetButtonUp
        // compare the two.
        b.wasHeld = b.held;
        bool held = false;
        for (KeyCode k : b.keys)
            held = held || held_[size_t(k)];
        // An override wins in both directions: a pinned false hides a held key.
        b.held = b.pinned.value_or(held);
    }

    // Axes move on real time: pausing the game does not freeze the stick.
    const double now = Application::Require().GetClock().Now();
    // A negative lastPoll_ marks the first poll, which moves no axis.
    const float dt = lastPoll_ < 0 ? 0.0f : float(now - lastPoll_);
    lastPoll_ = now;
    for (auto& [name, a] : axes_) {
        float target = RawOf(a);
        if (target != 0) {
            // Turning around starts from rest: at -0.6 with target 1 and dt 0.1, the value becomes
            // 0 and then 0.3.
            if (a.value != 0 && (a.value > 0) != (target > 0)) a.value = 0;  // snap through zero
            a.value = Mathf::MoveTowards(a.value, target, kSensitivity * dt);
        } else {
            a.value = Mathf::MoveTowards(a.value, 0, kGravity * dt);
        }
    }
}

// The target of an axis from -1 to 1: the override if there is one, else the held keys. Two keys
// for the same direction still count as 1, and opposite directions cancel to 0.
float InputSystem::RawOf(const Axis& axis) const {
    if (axis.pinned) return std::clamp(*axis.pinned, -1.0f, 1.0f);
    float v = 0;
    for (KeyCode k : axis.negative)
        if (held_[size_t(k)]) {
            v -= 1;
            break;
        }
    for (KeyCode k : axis.positive)
        if (held_[size_t(k)]) {
            v += 1;
            break;
        }
    return v;
}

// Looks at keys and mouse buttons only; touches and button overrides do not count.
bool InputSystem::AnyKey() const {
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}
bool InputSystem::AnyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

float InputSystem::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) throw ArgumentError("Input Axis " + name + " is not setup.");
    // Tiny values read as exactly 0, so 0.0005 counts as rest.
    return std::fabs(it->second.value) < kDead ? 0.0f : it->second.value;
}

float InputSystem::GetAxisRaw(const std::string& name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) throw ArgumentError("Input Axis " + name + " is not setup.");
    return RawOf(it->second);
}

bool InputSystem::GetButton(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) throw ArgumentError("Input Button " + name + " is not setup.");
    return it->second.held;
}
bool InputSystem::GetButtonDown(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) throw ArgumentError("Input Button " + name + " is not setup.");
    // True for the one poll in which the button changed from up to held.
    return it->second.held && !it->second.wasHeld;
}
bool InputSystem::GetButtonUp(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) throw ArgumentError("Input Button " + name + " is not setup.");
    return !it->second.held && it->second.wasHeld;
}

InputSystem& Input::System() {
    // The input system is created on first use.
    return Application::Require().GetOrAddSystem<InputSystem>();
}

Touch Input::GetTouch(int index) {
    const auto& t = System().Touches();
    // The index is a position in this frame's touch list, not a touch id.
    if (index < 0 || index >= int(t.size())) throw ArgumentError("Index out of bounds.", "index");
    return t[size_t(index)];
}

}  // namespace engine
