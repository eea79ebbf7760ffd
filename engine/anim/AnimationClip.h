#pragma once
// A keyframed animation of transforms: float curves of the local position, local Euler rotation and local scale
// of the animated object and its descendants (by path), and events at clip times. Clips are content; FromJson
// reads the content format:
//
//     {"name": "Jump Attack", "length": 1.2, "loop": false,
//      "curves": [{"path": "Body/Arm",
//                  "position": {"y": [[0, 0], [0.6, 0.4, 0, 0], [1.2, 0]]},
//                  "rotation": {"x": [[0, 0], [1.2, -90]]},
//                  "scale": {"x": [[0, 1]], "y": [[0, 1]], "z": [[0, 1]]}}],
//      "events": [{"time": 0.3, "function": "OnAttackHit"}]}
//
// A key is [time, value] (flat tangents) or [time, value, inTangent, outTangent]; the path "" (or none) is the
// animated object itself; rotations are local Euler angles in degrees; "length" defaults to the last key or event.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

/// The transform channel a clip curve drives.
enum class ClipProperty : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
};

/// One curve of a clip: which object (path below the animated one) and which channel.
struct ClipCurve {
    std::string path;  ///< slash-separated child names; empty for the animated object itself
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;  ///< value over clip time in seconds
};

/// A call the clip asks for when its playback passes `time`.
struct AnimationEvent {
    AnimationEvent() = default;
    /// An event at `time_` seconds asking for `functionName_`.
    AnimationEvent(float time_, std::string functionName_) : time(time_), functionName(std::move(functionName_)) {}

    float time = 0;            ///< seconds into the clip
    std::string functionName;  ///< what the receiver should do (the original engine's method name)
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    AnimationClip() = default;
    /// An empty clip with this name.
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    ///@name Identity and timing
    /// The clip's name (clip lengths are asked for by it).
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Seconds of one playback: the length set, else the time of the last key or event.
    float GetLength() const;
    /// Sets the length; 0 or less goes back to the last key or event.
    void SetLength(float seconds) { length_ = seconds; }
    /// Whether playback wraps to the start after the end (else it holds the last pose).
    bool IsLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }

    ///@name Curves and events
    /// Sets the curve of `property` on the object at `path`, replacing one already there.
    void SetCurve(std::string path, ClipProperty property, AnimationCurve curve);
    /// The curves in the order first set.
    const std::vector<ClipCurve>& GetCurves() const { return curves_; }
    /// Adds an event; events stay sorted by time (equal times keep their order).
    void AddEvent(AnimationEvent event);
    /// The events by time.
    const std::vector<AnimationEvent>& GetEvents() const { return events_; }

    ///@name Content
    /// Reads a clip in the content format; throws JsonError naming the clip and the member that is wrong.
    static AnimationClip FromJson(const Json& json);

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
