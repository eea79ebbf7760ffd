#pragma once
// Timed input for tests and end-to-end runs, read from JSON:
//
//   {"events": [
//     {"time": 0.5, "key": "W", "down": true},          // key held from 0.5 s of real time on the engine clock
//     {"frame": 10, "button": "Jump", "down": true},     // by frame number instead of time
//     {"time": 1.0, "axis": "Horizontal", "value": -1},  // an axis pinned to a value; "value": null releases it
//     {"time": 1.5, "touch": {"id": 0, "phase": "Began", "x": 960, "y": 540}},
//     {"time": 2.0, "mouse": {"x": 100, "y": 200, "button": 0, "down": true}},
//     {"time": 2.5, "click": "Canvas/Menu/Play"},        // a UI click by object path
//     {"time": 2.6, "text": "250"},                      // typed characters (into the selected input field)
//     {"time": 3.0, "pause": true},                      // app pause (false resumes)
//     {"time": 9.0, "quit": true}
//   ]}
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputScriptEvent {
    enum class Kind { Key, Button, Axis, Touch, Mouse, Click, Text, Pause, Quit };
    Kind kind = Kind::Key;
    std::optional<double> time;     ///< seconds since start on the engine clock
    std::optional<uint64_t> frame;  ///< or a frame number
    KeyCode key = KeyCode::None;
    std::string name;            ///< button or axis name, the clicked object's path, or the typed text
    bool down = false;           ///< key, button, mouse button; pause: true pauses
    std::optional<float> value;  ///< axis value; empty releases the axis
    int id = 0;                  ///< touch id or mouse button
    std::string phase;           ///< touch phase name
    Vector2 position{0, 0};
};

class InputScript {
public:
    /// Reads a script; throws an argument error naming the event that is malformed.
    static InputScript FromJson(const Json& json);
    /// Reads a script file; returns null and logs the reason when it cannot.
    static std::optional<InputScript> Load(const std::string& path);

    const std::vector<InputScriptEvent>& Events() const { return events_; }
    std::vector<InputScriptEvent>& Events() { return events_; }

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace engine
