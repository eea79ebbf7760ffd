/*
 * Holds a clip's curves and events and builds clips from JSON. FromJson walks the document and
 * passes what it reads through the same SetCurve and AddEvent that code uses, so replacement and
 * time order work alike for both sources. The helpers check the shape of a value before converting
 * it and report a bad one through Fail, which throws, so the caller gets no half-read clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::GetLength() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const ClipCurve& c : curves_)
        if (c.curve.length() > 0) last = std::max(last, c.curve.keys().back().time);
    for (const AnimationEvent& e : events_)
        last = std::max(last, e.time);
    return last;
}

void AnimationClip::SetCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    for (ClipCurve& c : curves_)
        if (c.path == path && c.property == property) {
            // Replaced in place, so the other curves keep their indices. Animator matches curves
            // to targets by that index.
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back(ClipCurve{std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound finds the first event strictly later than the new one, so an event with an equal
    // time goes in after those already there. Animator raises events in this order.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

namespace {

[[noreturn]] void Fail(const std::string& clip, const std::string& what) {
    throw JsonError("Animation clip '" + clip + "': " + what);
}

float Number(const Json& value, const std::string& clip, const std::string& what) {
    if (!value.is_number()) Fail(clip, what + " is not a number");
    return value.get<float>();
}

AnimationCurve ReadKeys(const Json& keys, const std::string& clip, const std::string& where) {
    if (!keys.is_array()) Fail(clip, where + " is not a list of keys");
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        const std::string what = where + " key " + std::to_string(i);
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            Fail(clip, what + " is not [time, value] or [time, value, in, out]");
        // A two-element key leaves the tangents as the Keyframe constructor set them; four
        // elements overwrite both.
        Keyframe frame(Number(k[0], clip, what + " time"), Number(k[1], clip, what + " value"));
        if (k.size() == 4) {
            frame.inTangent = Number(k[2], clip, what + " in tangent");
            frame.outTangent = Number(k[3], clip, what + " out tangent");
        }
        frames.push_back(frame);
    }
    return AnimationCurve(std::move(frames));
}

}  // namespace

AnimationClip AnimationClip::FromJson(const Json& json) {
    if (!json.is_object()) throw JsonError("Animation clip: not a JSON object");
    AnimationClip clip(json.value("name", std::string()));
    // The name is read before the other members because the error messages quote it.
    const std::string& name = clip.name_;
    if (json.contains("length")) clip.length_ = Number(json["length"], name, "length");
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) Fail(name, "loop is not true or false");
        clip.loop_ = json["loop"].get<bool>();
    }
    if (json.contains("curves")) {
        const Json& curves = json["curves"];
        if (!curves.is_array()) Fail(name, "curves is not a list");
        // The order of both lists must match ClipProperty, since the positions found here are
        // turned into its values below.
        static const char* const kGroups[] = {"position", "rotation", "scale"};
        static const char* const kAxes[] = {"x", "y", "z"};
        for (size_t i = 0; i < curves.size(); ++i) {
            const Json& entry = curves[i];
            if (!entry.is_object()) Fail(name, "curve " + std::to_string(i) + " is not an object");
            std::string path = entry.value("path", std::string());
            // Going through the members, rather than asking for the three known ones, is what lets
            // a misspelled one be reported instead of ignored.
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                if (it.key() == "path") continue;
                int group = -1;
                for (int g = 0; g < 3; ++g)
                    if (it.key() == kGroups[g]) group = g;
                if (group < 0) Fail(name, "curve '" + path + "' has an unknown member '" + it.key() + "'");
                if (!it.value().is_object()) Fail(name, "curve '" + path + "' " + it.key() + " is not an object");
                for (auto axis = it.value().begin(); axis != it.value().end(); ++axis) {
                    int a = -1;
                    for (int k = 0; k < 3; ++k)
                        if (axis.key() == kAxes[k]) a = k;
                    const std::string where = "curve '" + path + "' " + it.key() + "." + axis.key();
                    if (a < 0) Fail(name, where + " is not x, y or z");
                    // Three axes per group: rotation.x is 1 * 3 + 0 = 3, RotationX, and scale.z is
                    // 2 * 3 + 2 = 8, ScaleZ.
                    clip.SetCurve(path, ClipProperty(group * 3 + a), ReadKeys(axis.value(), name, where));
                }
            }
        }
    }
    if (json.contains("events")) {
        const Json& events = json["events"];
        if (!events.is_array()) Fail(name, "events is not a list");
        for (size_t i = 0; i < events.size(); ++i) {
            const Json& e = events[i];
            const std::string what = "event " + std::to_string(i);
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string())
                Fail(name, what + " has no function name");
            AnimationEvent event;
            // A missing time becomes 0, which passes the number check.
            event.time = Number(e.value("time", Json(0)), name, what + " time");
            event.functionName = e["function"].get<std::string>();
            if (e.contains("float")) event.floatParameter = Number(e["float"], name, what + " float");
            if (e.contains("int")) event.intParameter = int(Number(e["int"], name, what + " int"));
            if (e.contains("string") && e["string"].is_string()) event.stringParameter = e["string"].get<std::string>();
            // AddEvent puts the event in its place by time, so the content may list events in any
            // order.
            clip.AddEvent(std::move(event));
        }
    }
    return clip;
}

}  // namespace engine
