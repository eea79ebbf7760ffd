/*
 * Builds and looks up a tree of mixer groups and the named parameters that drive their volumes.
 * The mixer owns its groups in one flat list, while the tree itself lives in the groups' parent
 * and child pointers. FromJson goes through the same AddGroup and ExposeVolume as code-built
 * mixers and turns their ArgumentError into JsonError. Exposed parameters hold plain pointers to
 * groups, which stay valid because groups are not removed before the mixer dies.
 */
#include "engine/audio/AudioMixer.h"

#include <fstream>
#include <sstream>

#include "engine/core/Errors.h"

namespace engine {

// Master must be the first entry, since GetMaster returns the front of the list. Groups are held
// by unique_ptr, so their addresses survive growth of the vector.
AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", *this, nullptr));
}

AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::Create(std::string name) {
    return ObjectStore::Create<AudioMixer>(std::move(name));
}

namespace {
// A missing volume means 0 dB, which is a gain of 1. The range is not checked here, as SetVolume
// clamps it; the second argument serves the error message alone.
float ReadVolume(const Json& node, const std::string& where) {
    if (!node.contains("volume")) return 0.0f;
    const Json& v = node["volume"];
    if (!v.is_number()) throw JsonError("Mixer group '" + where + "': \"volume\" must be a number of decibels.");
    return v.get<float>();
}

// Works depth first, so a group enters the list before its children and ahead of its next sibling.
void ReadChildren(AudioMixer& mixer, AudioMixerGroup& parent, const Json& node) {
    if (!node.contains("children")) return;
    const Json& children = node["children"];
    if (!children.is_array()) throw JsonError("Mixer group '" + parent.GetPath() + "': \"children\" must be an array.");
    for (const Json& child : children) {
        if (!child.is_object() || !child.contains("name") || !child["name"].is_string())
            throw JsonError("Mixer group '" + parent.GetPath() + "': every child needs a \"name\" string.");
        AudioMixerGroup* group;
        // AddGroup rejects empty, slashed and duplicate names. Its message is kept and prefixed
        // with the parent's path, so the reader can find the spot in the description.
        try {
            group = &mixer.AddGroup(child["name"].get<std::string>(), parent);
        } catch (const ArgumentError& e) {
            throw JsonError(std::string("Mixer group '") + parent.GetPath() + "': " + e.what());
        }
        group->SetVolume(ReadVolume(child, group->GetPath()));
        ReadChildren(mixer, *group, child);
    }
}
}  // namespace

// Reads the master tree before the exposed parameters, because those look up groups that must
// already exist and record the volumes just read.
AudioMixer* AudioMixer::FromJson(const Json& description) {
    if (!description.is_object()) throw JsonError("A mixer description must be a JSON object.");
    std::string name = "AudioMixer";
    if (description.contains("name")) {
        if (!description["name"].is_string()) throw JsonError("The mixer's \"name\" must be a string.");
        name = description["name"].get<std::string>();
    }
    // Held by unique_ptr until the end, so a throw at any step frees the half-built mixer and the
    // object store never sees it.
    auto mixer = std::make_unique<AudioMixer>(name);
    if (description.contains("master")) {
        const Json& master = description["master"];
        if (!master.is_object()) throw JsonError("The mixer's \"master\" must be an object.");
        if (master.contains("name")) {
            if (!master["name"].is_string()) throw JsonError("The master group's \"name\" must be a string.");
            // Renaming comes before the children are read, so their paths and error messages start
            // with the new name. With a master called "Root", a child is found as "Root/Music",
            // not "Master/Music".
            mixer->GetMaster().SetName(master["name"].get<std::string>());
        }
        mixer->GetMaster().SetVolume(ReadVolume(master, mixer->GetMaster().GetName()));
        ReadChildren(*mixer, mixer->GetMaster(), master);
    }
    if (description.contains("exposed")) {
        const Json& exposed = description["exposed"];
        if (!exposed.is_object()) throw JsonError("The mixer's \"exposed\" must map parameter names to groups.");
        for (auto& [parameter, target] : exposed.items()) {
            if (!target.is_string()) throw JsonError("Exposed parameter '" + parameter + "' must name a group.");
            // Without a "master" entry the tree holds just the default Master group, so no other
            // target resolves.
            AudioMixerGroup* group = mixer->FindGroup(target.get<std::string>());
            if (!group)
                throw JsonError("Exposed parameter '" + parameter + "' names no group: '" + target.get<std::string>() +
                                "'.");
            // Fails when a group is already exposed under another parameter.
            try {
                mixer->ExposeVolume(parameter, *group);
            } catch (const ArgumentError& e) {
                throw JsonError(e.what());
            }
        }
    }
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    AudioMixer* raw = mixer.get();
    ObjectStore::Adopt(std::move(mixer));
    return raw;
}

AudioMixer* AudioMixer::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonError("Cannot read mixer file '" + path.string() + "'.");
    std::stringstream text;
    text << in.rdbuf();
    // Errors from parsing and from building are both rethrown with the file's path in front.
    try {
        return FromJson(ParseJson(text.str()));
    } catch (const JsonError& e) {
        throw JsonError("Mixer file '" + path.string() + "': " + e.what());
    }
}

// Names need to be unique among siblings only, so "UI" may exist under two different parents. All
// checks run before the group is made, because its constructor already links it into the parent.
AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup& parent) {
    if (!Owns(parent)) throw ArgumentError("The parent group belongs to another mixer.", "parent");
    if (name.empty() || name.find('/') != std::string::npos)
        throw ArgumentError("A group name must be non-empty and hold no '/'.", "name");
    for (const AudioMixerGroup* sibling : parent.GetChildren())
        if (sibling->GetName() == name)
            throw ArgumentError("Group '" + parent.GetPath() + "' already has a child named '" + name + "'.", "name");
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), *this, &parent));
    return *groups_.back();
}

// Paths are tried over the whole list before names, so a path match wins even if a group added
// earlier has that text as its name. Among groups sharing a name, the first added is returned.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view pathOrName) const {
    for (auto& g : groups_)
        if (g->GetPath() == pathOrName) return g.get();
    for (auto& g : groups_)
        if (g->GetName() == pathOrName) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::GetGroups() const {
    std::vector<AudioMixerGroup*> out;
    out.reserve(groups_.size());
    for (auto& g : groups_)
        out.push_back(g.get());
    return out;
}

// Keeps a one-to-one relation: a parameter drives one group, and a group's volume answers to one
// parameter.
void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (!Owns(group)) throw ArgumentError("The group belongs to another mixer.", "group");
    if (parameter.empty()) throw ArgumentError("An exposed parameter needs a name.", "parameter");
    for (const Exposed& e : exposed_) {
        if (e.name == parameter) throw ArgumentError("Parameter '" + parameter + "' is already exposed.", "parameter");
        if (e.group == &group)
            throw ArgumentError("The volume of '" + group.GetPath() + "' is already exposed as '" + e.name + "'.",
                                "group");
    }
    // The current volume becomes the value ClearFloat restores, so set the starting volume before
    // exposing. A group exposed at -3 dB goes back to -3.
    exposed_.push_back({std::move(parameter), &group, group.GetVolume()});
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const Exposed& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

// True means the parameter exists, not that the value was taken as given: the group clamps it and
// ignores NaN.
bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    e->group->SetVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    value = e->group->GetVolume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    e->group->SetVolume(e->initial);
    return true;
}

std::vector<std::string> AudioMixer::GetExposedParameters() const {
    std::vector<std::string> out;
    for (const Exposed& e : exposed_)
        out.push_back(e.name);
    return out;
}

}  // namespace engine
