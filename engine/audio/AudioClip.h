#pragma once
// A sound asset: 16-bit PCM decoded in full when loaded, with its name, channel count, sample rate and length.
//
// Clips are engine objects owned by the object store: free them with Object::Destroy (the asset catalogue does so
// on the last release), and every Ref to the clip then reads as null. A source playing a clip that goes away stops.
// A clip made with CreateSilent has a length but no sample data, so tests and headless runs can play hours of
// "music" for nothing; it plays as silence when there is a device.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    /// Use the Create functions; public only for the object store. `samples` counts frames (per channel).
    AudioClip(std::string name, int channels, int frequency, int samples, std::vector<int16_t> data);
    AudioClip(const AudioClip&) = delete;

    ///@name Creation (the clip belongs to the object store)
    /// Decodes a WAV or OGG/Vorbis file (anything libsndfile reads) into 16-bit PCM; the clip is named after the
    /// file's stem. Throws FormatError naming the file when it cannot be read or has more than two channels.
    static AudioClip* LoadFromFile(const std::filesystem::path& path);
    /// A clip of `seconds` of silence that keeps no samples.
    static AudioClip* CreateSilent(std::string name, float seconds, int channels = 1, int frequency = 44100);
    /// A clip over interleaved PCM samples; throws ArgumentError on a bad channel count, rate or sample count.
    static AudioClip* Create(std::string name, int channels, int frequency, std::vector<int16_t> data);

    ///@name Format
    /// Number of channels (1 or 2).
    int GetChannels() const { return channels_; }
    /// Sample rate in Hz.
    int GetFrequency() const { return frequency_; }
    /// Length in sample frames (one frame holds a sample of every channel).
    int GetSamples() const { return samples_; }
    /// Length in seconds.
    float GetLength() const { return float(GetLengthSeconds()); }
    /// Length in seconds, exact enough to end playback on the right frame.
    double GetLengthSeconds() const { return double(samples_) / frequency_; }

    ///@name Data
    /// Interleaved 16-bit samples; empty for a silent clip.
    std::span<const int16_t> GetData() const { return data_; }
    /// True for a clip made by CreateSilent.
    bool IsSilent() const { return data_.empty(); }

private:
    int channels_;
    int frequency_;
    int samples_;
    std::vector<int16_t> data_;
};

}  // namespace engine
