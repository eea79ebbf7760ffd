/*
 * Links each group to its parent on construction, and works out paths and gains by walking the
 * parent pointers up to the root.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : Object(std::move(name)), mixer_(&mixer), parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

std::string AudioMixerGroup::GetPath() const {
    return parent_ ? parent_->GetPath() + "/" + GetName() : GetName();
}

void AudioMixerGroup::SetVolume(float decibels) {
    // NaN would silence or blow up the whole path; keep the last good value instead.
    if (std::isnan(decibels)) return;
    volume_ = std::clamp(decibels, kMinVolume, kMaxVolume);
}

// Computed anew on every call, so a volume change on an ancestor shows at once. Two groups near
// -6.02 dB give 0.5 * 0.5 = 0.25.
float AudioMixerGroup::GetLinearGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= DecibelsToLinear(g->volume_);
    return gain;
}

// The lowest volume, -80 dB, gives 0.0001 rather than zero; 20 dB gives 10.
float AudioMixerGroup::DecibelsToLinear(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
