#pragma once
// Keyboard, mouse and touch state for the frame, named axes and buttons, shaped like the original engine's Input.
//
// The window backend (or an input script) feeds events into the InputSystem; each frame's poll turns them into
// the frame's state: held, pressed this frame, released this frame. Axes "Horizontal" and "Vertical" are the
// arrows and WASD, smoothed like the original engine's axes (sensitivity 3, gravity 3, snapping back through 0);
// button "Jump" is Space.
//
// Typed text is its own stream, as the window's text events give it (layouts, shift and dead keys already
// applied): the characters typed in a frame read as one string. Without such events (headless runs, tests, input
// scripts pressing keys) keys type their own characters: letters, digits, space and minus.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

/// The input state behind Input; an engine system polled first in each frame.
class InputSystem : public EngineSystem {
public:
    InputSystem();

    ///@name Feeding (window backend, scripts, tests)
    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(Vector2 position);
    void AddScroll(Vector2 delta);
    /// A touch event; Began adds the finger, Ended or Canceled ends it.
    void SetTouch(int id, TouchPhase phase, Vector2 position);
    /// Characters typed (UTF-8), as a text-input event delivers them.
    void AddText(std::string_view text) { liveText_ += text; }
    /// Whether pressed keys also type their characters (on unless a window delivers text events).
    void SetKeysTypeText(bool enabled) { keysTypeText_ = enabled; }
    bool KeysTypeText() const { return keysTypeText_; }
    /// Pins a virtual button held or released (scripts); empty gives it back to its keys.
    void SetButtonOverride(const std::string& name, std::optional<bool> held);
    /// Pins an axis' raw value (scripts); empty gives it back to its keys.
    void SetAxisOverride(const std::string& name, std::optional<float> value);
    /// The left mouse button acts as touch 0 (phone input on a desktop).
    void SetMouseActsAsTouch(bool enabled) { mouseAsTouch_ = enabled; }
    bool MouseActsAsTouch() const { return mouseAsTouch_; }
    /// Plays a script from now on (its times count from the start of the run).
    void SetScript(InputScript script);
    bool ScriptFinished() const { return scriptNext_ >= script_.Events().size(); }
    /// A scripted UI click by object path; the UI's event system handles it.
    Event<const std::string&> onScriptedClick;
    /// Screen size in pixels, for touches and the UI (the window sets it; 1920 x 1080 headless).
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    ///@name The frame's state
    bool GetKey(KeyCode key) const { return held_[size_t(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[size_t(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[size_t(key)]; }
    bool AnyKey() const;
    bool AnyKeyDown() const;
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    bool GetMouseButton(int button) const { return InRange(button) && mouseHeld_[size_t(button)]; }
    bool GetMouseButtonDown(int button) const { return InRange(button) && mouseDown_[size_t(button)]; }
    bool GetMouseButtonUp(int button) const { return InRange(button) && mouseUp_[size_t(button)]; }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseScrollDelta() const { return scroll_; }
    /// The characters typed this frame (UTF-8), in order.
    const std::string& InputString() const { return text_; }
    const std::vector<Touch>& Touches() const { return touches_; }

    void PollInput() override;

private:
    struct Axis {
        std::vector<KeyCode> negative, positive;
        float value = 0;
        std::optional<float> pinned;
    };
    struct Button {
        std::vector<KeyCode> keys;
        std::optional<bool> pinned;
        bool held = false, wasHeld = false;
    };
    static bool InRange(int b) { return b >= 0 && b < 3; }
    void RunScript();
    float RawOf(const Axis& axis) const;

    static constexpr size_t kKeys = size_t(KeyCode::Count);
    std::array<bool, kKeys> live_{}, pressed_{}, released_{};
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseLive_{}, mousePressed_{}, mouseReleased_{}, mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vector2 mousePosition_{0, 0}, liveMouse_{0, 0}, scroll_{0, 0}, liveScroll_{0, 0};
    struct LiveTouch {
        int id;
        TouchPhase phase;
        Vector2 position;
        Vector2 last;
        bool reported;
    };
    std::vector<LiveTouch> liveTouches_;
    std::vector<Touch> touches_;
    std::map<std::string, Axis> axes_;
    std::map<std::string, Button> buttons_;
    bool mouseAsTouch_ = false;
    bool keysTypeText_ = true;
    std::string liveText_, text_;
    InputScript script_;
    std::vector<bool> scriptApplied_;
    size_t scriptNext_ = 0;  // events applied so far
    double lastPoll_ = -1;
    int screenWidth_ = 1920, screenHeight_ = 1080;
};

/// Static facade over the running application's InputSystem.
class Input {
public:
    static InputSystem& System();
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    static bool anyKey() { return System().AnyKey(); }
    static bool anyKeyDown() { return System().AnyKeyDown(); }
    static float GetAxis(const std::string& name) { return System().GetAxis(name); }
    static float GetAxisRaw(const std::string& name) { return System().GetAxisRaw(name); }
    static bool GetButton(const std::string& name) { return System().GetButton(name); }
    static bool GetButtonDown(const std::string& name) { return System().GetButtonDown(name); }
    static bool GetButtonUp(const std::string& name) { return System().GetButtonUp(name); }
    static bool GetMouseButton(int button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
    static Vector3 mousePosition() {
        Vector2 p = System().MousePosition();
        return Vector3(p.x, p.y, 0);
    }
    static Vector2 mouseScrollDelta() { return System().MouseScrollDelta(); }
    /// The characters typed this frame.
    static const std::string& inputString() { return System().InputString(); }
    static int touchCount() { return int(System().Touches().size()); }
    /// The touch at `index`; throws an argument error when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return System().Touches(); }
};

}  // namespace engine
