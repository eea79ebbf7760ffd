/*
 * Turns JSON input scripts into an ordered list of InputScriptEvent values that
 * InputSystem::SetScript can take. Load reads a whole file and passes the parsed text to FromJson,
 * which checks each entry and fills in the event fields its kind uses. FromJson reports malformed
 * entries by throwing, while Load turns such exceptions into a log entry and an empty result.
 * Nothing is played or scheduled here.
 */
#include "engine/input/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {

InputScript InputScript::FromJson(const Json& json) {
    // The order of these tests matters: the member is looked up only once the value is known to be
    // an object that has it.
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array())
        throw ArgumentError("An input script is an object with an \"events\" array.");
    InputScript script;
    int index = 0;
    for (const Json& e : json["events"]) {
        // Always throws, so the code after a failed check can rely on it having passed. The index
        // is captured by reference and counts from 0, so the second entry is reported as "event
        // 1".
        auto fail = [&](const std::string& why) {
            throw ArgumentError("Input script event " + std::to_string(index) + ": " + why);
        };
        if (!e.is_object()) fail("not an object");
        InputScriptEvent ev;
        // An entry with both members is timed by "time", and its "frame" is ignored.
        if (e.contains("time")) {
            if (!e["time"].is_number()) fail("\"time\" is not a number");
            ev.time = e["time"].get<double>();
        } else if (e.contains("frame")) {
            // Negative and fractional frame numbers are refused, so -1 and 2.5 both fail here.
            if (!e["frame"].is_number_unsigned()) fail("\"frame\" is not a whole number");
            ev.frame = e["frame"].get<uint64_t>();
        } else {
            fail("needs \"time\" or \"frame\"");
        }
        // A missing or non-boolean member yields the fallback instead of an error, so {"time": 1,
        // "key": "W"} is a press.
        auto flag = [&](const char* key, bool fallback) {
            return e.contains(key) && e[key].is_boolean() ? e[key].get<bool>() : fallback;
        };
        // The first member found in this chain decides the kind; an entry with both "key" and
        // "text" becomes a key event.
        if (e.contains("key")) {
            ev.kind = InputScriptEvent::Kind::Key;
            // A non-string key ends up as null like an unknown name, so one check rejects both.
            auto key = e["key"].is_string() ? KeyCodeFromName(e["key"].get<std::string>()) : std::nullopt;
            if (!key) fail("unknown key " + e["key"].dump());
            ev.key = *key;
            ev.down = flag("down", true);
        } else if (e.contains("button")) {
            ev.kind = InputScriptEvent::Kind::Button;
            if (!e["button"].is_string()) fail("\"button\" is not a name");
            ev.name = e["button"];
            ev.down = flag("down", true);
        } else if (e.contains("axis")) {
            ev.kind = InputScriptEvent::Kind::Axis;
            if (!e["axis"].is_string()) fail("\"axis\" is not a name");
            ev.name = e["axis"];
            // A missing or null value leaves ev.value empty, which releases the axis.
            if (e.contains("value") && e["value"].is_number())
                ev.value = e["value"].get<float>();
            else if (e.contains("value") && !e["value"].is_null())
                fail("\"value\" is not a number");
        } else if (e.contains("touch")) {
            ev.kind = InputScriptEvent::Kind::Touch;
            const Json& t = e["touch"];
            // An absent phase defaults to a JSON null, so it fails the same test as a phase of the
            // wrong type. The phase text itself is kept unchecked.
            if (!t.is_object() || !t.value("phase", Json()).is_string()) fail("\"touch\" needs a phase");
            ev.id = t.value("id", 0);
            ev.phase = t["phase"];
            ev.position = Vector2(t.value("x", 0.0f), t.value("y", 0.0f));
        } else if (e.contains("mouse")) {
            ev.kind = InputScriptEvent::Kind::Mouse;
            const Json& m = e["mouse"];
            if (!m.is_object()) fail("\"mouse\" is not an object");
            ev.position = Vector2(m.value("x", 0.0f), m.value("y", 0.0f));
            // Without a button the id is -1, which cannot be confused with button 0.
            ev.id = m.value("button", -1);
            ev.down = m.value("down", false);
        } else if (e.contains("click")) {
            ev.kind = InputScriptEvent::Kind::Click;
            if (!e["click"].is_string()) fail("\"click\" is not an object path");
            ev.name = e["click"];
        } else if (e.contains("text")) {
            ev.kind = InputScriptEvent::Kind::Text;
            if (!e["text"].is_string()) fail("\"text\" is not a text");
            ev.name = e["text"];
        } else if (e.contains("pause")) {
            ev.kind = InputScriptEvent::Kind::Pause;
            ev.down = flag("pause", true);
        } else if (e.contains("quit")) {
            ev.kind = InputScriptEvent::Kind::Quit;
        } else {
            fail("has no key, button, axis, touch, mouse, click, text, pause or quit");
        }
        // Events keep the order of the file; they are not sorted by time or frame.
        script.events_.push_back(std::move(ev));
        ++index;
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Debug::LogError("Cannot read the input script '" + path + "'.");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Covers both text that does not parse and entries FromJson rejects, so either one is logged
    // with the path.
    try {
        return FromJson(ParseJson(text.str()));
    } catch (const std::exception& e) {
        Debug::LogError("Input script '" + path + "': " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
