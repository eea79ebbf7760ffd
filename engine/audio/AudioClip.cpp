/*
 * Makes clips from a decoded sound file, as silence, or from samples in memory. The constructor
 * checks nothing, so each creation function validates channels, rate and length before the object
 * store builds the clip. Lengths count frames while the data is interleaved, so it holds frames
 * times channels values; a silent clip has a length but no data.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <cmath>
#include <memory>

#include "engine/core/Errors.h"

namespace engine {

namespace {
// Lets unique_ptr close the file on every way out, the throws included; it is not called when
// opening failed and the pointer is null.
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, int samples, std::vector<int16_t> data)
    : Object(std::move(name)), channels_(channels), frequency_(frequency), samples_(samples), data_(std::move(data)) {}

AudioClip* AudioClip::LoadFromFile(const std::filesystem::path& path) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) throw FormatError("Cannot read audio file '" + path.string() + "': " + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2)
        throw FormatError("Audio file '" + path.string() + "' has " + std::to_string(info.channels) +
                          " channels; only mono and stereo clips are supported.");
    // Dividing the limit by the channel count keeps the total number of values within 32 bits: a
    // stereo file may have at most 1073741823 frames. The later cast of `read` to int relies on
    // this.
    if (info.samplerate <= 0 || info.frames < 0 || info.frames > INT32_MAX / info.channels)
        throw FormatError("Audio file '" + path.string() + "' has no usable length or sample rate.");
    std::vector<int16_t> data(size_t(info.frames) * size_t(info.channels));
    // sf_readf_short counts frames, not single values, which is why the buffer is larger than the
    // count by the number of channels.
    sf_count_t read = data.empty() ? 0 : sf_readf_short(file.get(), data.data(), info.frames);
    // A short read is an error only if libsndfile reports one; otherwise the clip is cut to the
    // frames that arrived.
    if (read < 0 || (read < info.frames && sf_error(file.get()) != SF_ERR_NO_ERROR))
        throw FormatError("Cannot decode audio file '" + path.string() + "': " + sf_strerror(file.get()));
    // Some encoders report a few frames more than they hold; keep what was really there.
    data.resize(size_t(read) * size_t(info.channels));
    return ObjectStore::Create<AudioClip>(path.stem().string(), info.channels, info.samplerate, int(read),
                                          std::move(data));
}

AudioClip* AudioClip::CreateSilent(std::string name, float seconds, int channels, int frequency) {
    if (channels < 1 || channels > 2) throw ArgumentError("A clip has one or two channels.", "channels");
    if (frequency <= 0) throw ArgumentError("The sample rate must be positive.", "frequency");
    // Written as a negated comparison so that NaN is refused too, which `seconds < 0` would let
    // through. The product is a double, so a length too big for int is caught before the cast.
    if (!(seconds >= 0) || double(seconds) * frequency > INT32_MAX)
        throw ArgumentError("The length must be between 0 and what fits in the sample count.", "seconds");
    // Rounding matters because the float may lie just below the intended value: 0.7 s at 44100 Hz
    // gives about 30869.9995, which becomes 30870 and not 30869.
    int samples = int(std::lround(double(seconds) * frequency));
    return ObjectStore::Create<AudioClip>(std::move(name), channels, frequency, samples, std::vector<int16_t>{});
}

AudioClip* AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> data) {
    if (channels < 1 || channels > 2) throw ArgumentError("A clip has one or two channels.", "channels");
    if (frequency <= 0) throw ArgumentError("The sample rate must be positive.", "frequency");
    // Five values in stereo leave a remainder of 1 and are refused; six give three frames.
    if (data.size() % size_t(channels) != 0 || data.size() / size_t(channels) > size_t(INT32_MAX))
        throw ArgumentError("The data must hold whole frames of every channel.", "data");
    int samples = int(data.size() / size_t(channels));
    return ObjectStore::Create<AudioClip>(std::move(name), channels, frequency, samples, std::move(data));
}

}  // namespace engine
