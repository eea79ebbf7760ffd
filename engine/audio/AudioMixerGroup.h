#pragma once
// One group of an AudioMixer: a node in the mixer's tree (Master at the root) with a volume in decibels.
// A source routed to a group is heard at the product of the linear gains of the group and all its ancestors.
//
// Groups belong to their mixer and die with it; hold them as Ref<AudioMixerGroup> where the mixer may go first.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    /// Lowest and highest group volume in dB, as on the original engine's mixer.
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 20.0f;

    /// Made by AudioMixer only.
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;

    ///@name Place in the mixer
    /// The mixer that owns this group (`audioMixer`).
    AudioMixer* GetAudioMixer() const { return mixer_; }
    /// The parent group, or null for Master.
    AudioMixerGroup* GetParent() const { return parent_; }
    /// Child groups in the order they were added.
    const std::vector<AudioMixerGroup*>& GetChildren() const { return children_; }
    /// Slash-separated names from Master down to this group ("Master/Music").
    std::string GetPath() const;

    ///@name Volume
    /// This group's own volume in dB.
    float GetVolume() const { return volume_; }
    /// Sets this group's own volume in dB, clamped to [kMinVolume, kMaxVolume].
    void SetVolume(float decibels);
    /// Linear gain of the path from Master to this group: the product of 10^(dB/20) of each group on it.
    float GetLinearGain() const;

    /// 10^(dB/20).
    static float DecibelsToLinear(float decibels);

private:
    friend class AudioMixer;
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    std::vector<AudioMixerGroup*> children_;
    float volume_ = 0.0f;
};

}  // namespace engine
