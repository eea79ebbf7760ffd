#pragma once
// The audio mixer: a tree of groups under Master, and parameters exposed by name that set a group's volume in
// decibels ("MusicVolume" → the Music group). Sources pick a group as their output (AudioSource's output group);
// what they send is scaled by the linear gain of every group from theirs up to Master.
//
// Built in code (Create, AddGroup, ExposeVolume) or from a JSON description:
//   {"name": "Main",
//    "master": {"name": "Master", "volume": 0, "children": [{"name": "Music"}, {"name": "Sounds"}]},
//    "exposed": {"MusicVolume": "Master/Music", "SoundVolume": "Sounds"}}
// Volumes are dB (default 0); an exposed parameter names its group by path or by name.
// Mixers are engine objects owned by the object store; destroying one drops its groups, and sources routed there
// then play straight to the listener.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {

class AudioMixer : public Object {
public:
    /// Use Create or FromJson; public only for the object store. Makes the Master group.
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    /// Destroys the groups with the mixer.
    ~AudioMixer() override;

    ///@name Creation (the mixer belongs to the object store)
    /// A mixer holding only Master.
    static AudioMixer* Create(std::string name);
    /// A mixer from a description as above; throws JsonError saying what is wrong with it.
    static AudioMixer* FromJson(const Json& description);
    /// Reads and parses a description file; throws JsonError (also when the file cannot be read).
    static AudioMixer* LoadFromFile(const std::filesystem::path& path);

    ///@name Groups
    /// The root group.
    AudioMixerGroup& GetMaster() const { return *groups_.front(); }
    /// Adds a group under `parent` (a group of this mixer). Throws ArgumentError for an empty name, a name with '/',
    /// a name a sibling already has, or a parent from another mixer.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup& parent);
    /// The group at a path from Master ("Master/Music") or, failing that, the first group with that name; or null.
    AudioMixerGroup* FindGroup(std::string_view pathOrName) const;
    /// Every group, Master first, in the order they were added.
    std::vector<AudioMixerGroup*> GetGroups() const;

    ///@name Exposed parameters (dB)
    /// Exposes `group`'s volume as `parameter`. Throws ArgumentError when the name is taken, the group's volume is
    /// already exposed, or the group belongs to another mixer.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    /// Sets an exposed parameter in dB (clamped as the group volume); false when no parameter has that name.
    bool SetFloat(std::string_view parameter, float value);
    /// Reads an exposed parameter into `value`; false (and `value` untouched) when no parameter has that name.
    bool GetFloat(std::string_view parameter, float& value) const;
    /// Puts an exposed parameter back to the volume its group had when it was exposed; false when unknown.
    bool ClearFloat(std::string_view parameter);
    /// Names of the exposed parameters in the order they were exposed.
    std::vector<std::string> GetExposedParameters() const;

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        float initial;
    };
    const Exposed* FindExposed(std::string_view parameter) const;
    bool Owns(const AudioMixerGroup& group) const { return group.GetAudioMixer() == this; }

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace engine
