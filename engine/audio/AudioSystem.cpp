/*
 * Keeps the time of all registered sources and, when a device is open, makes OpenAL follow it.
 * Update advances the sources by unscaled time and LateUpdate then pushes the listener and each
 * source through Sync, so playback state flows to OpenAL and its position is read back only to
 * measure drift. The device owns a pool of OpenAL sources that voices borrow and a cache of
 * buffers, one per clip. With no device the clock still runs and nothing is rendered.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Past this gap between OpenAL's play position and ours we seek OpenAL back into line; smaller gaps are the
// frame granularity of our clock and the device's latency.
constexpr double kMaxDrift = 0.1;
// A group at +20 dB must still be able to go above unity gain.
constexpr float kMaxGain = 10.0f;
// OpenAL refuses a pitch of 0; a held source is paused instead, this only guards the parameter.
constexpr float kMinPitch = 0.01f;
}  // namespace

// All that belongs to one open device. An OpenAL source stays in `sources` for the device's life,
// whether borrowed or idle, so closing can delete them from that one list; `freeSources` holds
// just the idle ones.
struct AudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool sourceDistanceModel = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for a loopback device
    std::vector<ALuint> sources;                     // every OpenAL source we made
    std::vector<ALuint> freeSources;
    // Keeps the clip's ObjectId beside the buffer so that SweepBuffers can ask whether the clip is
    // alive without touching it.
    struct Buffer {
        ObjectId clip;
        ALuint buffer;
    };
    std::unordered_map<int64_t, Buffer> buffers;  // by clip instance id
};

AudioSystem::AudioSystem() {
    Application* app = Application::Current();
    // Starting from the current time keeps the first Update from advancing sources by all the time
    // the application ran before this system existed.
    if (app) lastTime_ = app->GetTime().unscaledTime;
    if (app && !app->GetSettings().headless) OpenDefaultDevice();
}

AudioSystem::~AudioSystem() {
    CloseDevice();
}

AudioSystem& AudioSystem::Get() {
    return Application::Require().GetOrAddSystem<AudioSystem>();
}

// Unlike Get, this never creates the system; it returns null when there is no application or no
// audio system yet.
AudioSystem* AudioSystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<AudioSystem>() : nullptr;
}

namespace {
// On success the new context is current. On failure `context` is null and already cleaned up, but
// the device remains the caller's to close.
bool StartContext(ALCdevice* device, const ALCint* attributes, ALCcontext*& context) {
    context = alcCreateContext(device, attributes);
    if (!context) return false;
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        context = nullptr;
        return false;
    }
    // Each source picks its own curve; the context default covers OpenAL builds without that extension.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // A factor of 0 turns off OpenAL's own Doppler shift.
    alDopplerFactor(0.0f);
    return true;
}
}  // namespace

// Failure is not an error: device_ stays null and sources keep time without output.
void AudioSystem::OpenDefaultDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = nullptr;
    if (!device || !StartContext(device, nullptr, context)) {
        if (device) alcCloseDevice(device);
        Debug::Log("No audio output device could be opened; sounds play silently.");
        return;
    }
    device_ = std::make_unique<Device>();
    device_->device = device;
    device_->context = context;
    // A source's own distance model has no effect until this is enabled on the context. The flag
    // tells Sync whether it may set one.
    if (alIsExtensionPresent("AL_EXT_source_distance_model")) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
        device_->sourceDistanceModel = true;
    }
}

// Opens a device that renders into memory when asked instead of to a sound card. The current
// device is closed first, so a false result leaves no device open at all.
bool AudioSystem::OpenLoopbackDevice(int frequency) {
    CloseDevice();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    // Extension functions are looked up at run time, and all three must be found before a device
    // is opened.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return false;
    ALCdevice* device = open(nullptr);
    if (!device) return false;
    // Key and value pairs ended by 0. Stereo float output is what RenderLoopback relies on when it
    // counts two floats per frame.
    const ALCint attributes[] = {
        ALC_FREQUENCY, frequency, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, 0};
    ALCcontext* context = nullptr;
    if (!supported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) || !StartContext(device, attributes, context)) {
        alcCloseDevice(device);
        return false;
    }
    device_ = std::make_unique<Device>();
    device_->device = device;
    device_->context = context;
    device_->renderSamples = render;
    if (alIsExtensionPresent("AL_EXT_source_distance_model")) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
        device_->sourceDistanceModel = true;
    }
    return true;
}

void AudioSystem::RenderLoopback(std::span<float> out) {
    if (!device_ || !device_->renderSamples) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    // OpenAL counts sample frames while the span counts floats: 960 floats are 480 stereo frames.
    device_->renderSamples(device_->device, out.data(), ALCsizei(out.size() / 2));
}

bool AudioSystem::HasDevice() const {
    return device_ != nullptr;
}

void AudioSystem::CloseDevice() {
    // Makes a second call harmless, as when the destructor runs after Shutdown.
    if (!device_) return;
    // Voices forget their OpenAL sources; they pick up new ones if another device opens.
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) {
            s->playback_.main.output = 0;
            for (auto& v : s->playback_.oneShots)
                v.output = 0;
        }
    // OpenAL calls act on the current context, so ours must be current for the deletions. Sources
    // go before buffers because a buffer still attached to a source cannot be deleted.
    alcMakeContextCurrent(device_->context);
    if (!device_->sources.empty()) alDeleteSources(ALsizei(device_->sources.size()), device_->sources.data());
    for (auto& [id, entry] : device_->buffers)
        alDeleteBuffers(1, &entry.buffer);
    // The context is released before it is destroyed, and it must be gone before the device can
    // close.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
    device_.reset();
}

void AudioSystem::SetListenerVolume(float volume) {
    // NaN keeps the last volume; std::clamp would let it through, since comparisons with NaN are
    // false.
    if (!std::isnan(volume)) listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// The earliest added listener that is still alive wins; emptied references are skipped.
AudioListener* AudioSystem::GetActiveListener() const {
    for (auto& ref : listeners_)
        if (AudioListener* l = ref.Get()) return l;
    return nullptr;
}

void AudioSystem::AddSource(AudioSource& source) {
    Ref<AudioSource> ref(&source);
    // Adding a source twice must not list it twice, or Update would advance it at double speed.
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    std::erase(sources_, Ref<AudioSource>(&source));
}

void AudioSystem::AddListener(AudioListener& listener) {
    Ref<AudioListener> ref(&listener);
    if (std::find(listeners_.begin(), listeners_.end(), ref) != listeners_.end()) return;
    // Dead references go before the count, so a destroyed listener does not trigger the warning
    // below.
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    listeners_.push_back(ref);
    if (listeners_.size() > 1)
        Debug::LogWarning("There are " + std::to_string(listeners_.size()) +
                          " audio listeners in the scene. Please ensure there is always exactly one audio listener in "
                          "the scene.");
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase(listeners_, Ref<AudioListener>(&listener));
}

void AudioSystem::Update() {
    Application& app = Application::Require();
    const TimeState& time = app.GetTime();
    // Time that has passed since the last Update, never negative: if the clock was set back,
    // sources hold for that frame instead of moving backwards.
    double dt = std::max(0.0, time.unscaledTime - lastTime_);
    lastTime_ = time.unscaledTime;
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    // Advancing never adds or removes sources (PlayClipAtPoint's object is destroyed at the end of the frame).
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) s->Advance(dt, time.frameCount, listenerPaused_);
}

void AudioSystem::LateUpdate() {
    if (!device_) return;
    AudioListener* listener = GetActiveListener();
    // Without a live listener these defaults are sent, so sources can still be rendered.
    Vector3 position, forward = Vector3::forward(), up = Vector3::up();
    if (listener) {
        Transform* t = listener->GetTransform();
        position = t->GetPosition();
        forward = t->GetForward();
        up = t->GetUp();
    }
    // Our space is left-handed and OpenAL's right-handed: mirror z on the way in.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // Stays at 1 because GetOutputGain already includes the listener volume; setting 0.5 here as
    // well would give 0.25.
    alListenerf(AL_GAIN, 1.0f);
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) Sync(*s);
    // Must follow the Sync loop, which detaches buffers from voices whose clip is gone.
    SweepBuffers();
}

void AudioSystem::Shutdown() {
    CloseDevice();
}

// Tries an idle source, then a new one, then takes one from a less important sound. Returns 0 when
// none can be had.
unsigned AudioSystem::AcquireOutput(int priority) {
    if (!device_) return 0;
    if (!device_->freeSources.empty()) {
        ALuint s = device_->freeSources.back();
        device_->freeSources.pop_back();
        return s;
    }
    // Clears any older error so that the check after alGenSources reports on that call alone.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) {
        device_->sources.push_back(s);
        return s;
    }
    // Out of voices: take one from the least important sound that matters less than this one.
    AudioSource::Voice* victim = nullptr;
    // A higher number matters less, and only a strictly higher one can lose its output. A caller
    // at 128 passes over another 128, then picks a 200 and replaces it with a 256 found later.
    // Equal priorities therefore never take outputs from each other back and forth.
    int worst = priority;
    for (auto& ref : sources_) {
        AudioSource* source = ref.Get();
        if (!source || source->priority_ <= worst) continue;
        // The clip's voice is the candidate when it has an output, otherwise the oldest one-shot
        // that has one.
        AudioSource::Voice* candidate = source->playback_.main.output ? &source->playback_.main : nullptr;
        for (auto& v : source->playback_.oneShots)
            if (!candidate && v.output) candidate = &v;
        if (candidate) {
            victim = candidate;
            worst = source->priority_;
        }
    }
    if (!victim) return 0;
    ALuint taken = victim->output;
    victim->output = 0;  // it plays on silently and gets a voice back when one frees up
    // The buffer can only be changed on a stopped source. Detaching it makes Sync bind the new
    // owner's clip and seek.
    alSourceStop(taken);
    alSourcei(taken, AL_BUFFER, 0);
    return taken;
}

// Returns the source to the pool instead of deleting it, and zeroes the caller's variable so that
// the voice cannot go on using it. With no device or no output it only clears.
void AudioSystem::ReleaseOutput(unsigned& output) {
    if (device_ && output) {
        alSourceStop(output);
        alSourcei(output, AL_BUFFER, 0);
        device_->freeSources.push_back(output);
    }
    output = 0;
}

// Uploads a clip on first use and returns the cached buffer afterwards. Needs an open device. An
// empty clip or an OpenAL error gives 0, which is not cached, so the next Sync tries again.
unsigned AudioSystem::BufferFor(const AudioClip& clip) {
    auto found = device_->buffers.find(clip.GetInstanceID());
    if (found != device_->buffers.end()) return found->second.buffer;
    if (clip.GetSamples() == 0) return 0;
    // Backs `data` for a silent clip and so must live until alBufferData has copied it. 22050
    // stereo frames need 44100 zeros.
    std::vector<int16_t> silence;
    std::span<const int16_t> data = clip.GetData();
    if (clip.IsSilent()) {
        silence.assign(size_t(clip.GetSamples()) * size_t(clip.GetChannels()), 0);
        data = silence;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // OpenAL positions only mono buffers in space; stereo ones play without panning or distance
    // fade.
    alBufferData(buffer, clip.GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                 ALsizei(data.size_bytes()), clip.GetFrequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    device_->buffers.emplace(clip.GetInstanceID(), Device::Buffer{clip.GetObjectId(), buffer});
    return buffer;
}

void AudioSystem::SweepBuffers() {
    // Voices of a clip that went away were released in this frame's Sync, so its buffer is free to delete.
    for (auto it = device_->buffers.begin(); it != device_->buffers.end();) {
        if (IsAlive(it->second.clip)) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.buffer);
        // erase returns the next entry, which is why the loop header has no increment.
        it = device_->buffers.erase(it);
    }
}

// Brings the OpenAL side of one source in line with its state. Settings are sent on each call, so
// setters need not notify anyone. Needs an open device.
void AudioSystem::Sync(AudioSource& source) {
    const bool held = listenerPaused_ && !source.ignoreListenerPause_;
    const float gain = source.GetOutputGain();
    const Vector3 position = source.GetTransform()->GetPosition();
    const bool distanceModel = device_->sourceDistanceModel;

    // Handles one voice, either the clip's or a one-shot. `running` false means it should make no
    // sound now, but it still gets or keeps its output and settings, also during a start delay.
    auto apply = [&](AudioSource::Voice& v, AudioClip* clip, bool loop, bool running) {
        if (!clip) {
            ReleaseOutput(v.output);
            return;
        }
        ALuint buffer = BufferFor(*clip);
        if (!buffer) return;
        if (!v.output) {
            v.output = AcquireOutput(source.priority_);
            if (!v.output) return;  // no voice left: the sound goes on in time, unheard
            // A borrowed source knows nothing of this voice's position, which may be well past 0
            // if the sound ran unheard, so it must jump there.
            v.seek = true;
        }
        const ALuint out = v.output;
        ALint bound = 0;
        alGetSourcei(out, AL_BUFFER, &bound);
        // Covers both a source fresh from the pool, which has no buffer, and a voice whose clip
        // has changed.
        if (ALuint(bound) != buffer) {
            alSourceStop(out);
            alSourcei(out, AL_BUFFER, ALint(buffer));
            v.seek = true;
        }
        alSourcei(out, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(out, AL_MAX_GAIN, kMaxGain);
        alSourcef(out, AL_GAIN, gain * v.volumeScale);
        alSourcef(out, AL_PITCH, std::max(source.pitch_, kMinPitch));
        if (source.spatialBlend_ > 0) {
            float minDistance = source.minDistance_;
            alSourcei(out, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(out, AL_POSITION, position.x, position.y, -position.z);
            alSourcef(out, AL_REFERENCE_DISTANCE, minDistance);
            alSourcef(out, AL_MAX_DISTANCE, std::max(source.maxDistance_, minDistance));
            // The blend scales the fade. With the inverse curve, min distance 1 and a listener 5
            // away, blend 1 gives 1 / (1 + 4) = 0.2 and blend 0.5 gives 1 / (1 + 2) = 0.33.
            alSourcef(out, AL_ROLLOFF_FACTOR, source.spatialBlend_);
            if (distanceModel)
                alSourcei(out, AL_DISTANCE_MODEL,
                          source.rolloffMode_ == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                                          : AL_INVERSE_DISTANCE_CLAMPED);
        } else {
            // A position of zero relative to the listener, without rolloff, gives a flat sound
            // that neither pans nor fades.
            alSourcei(out, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(out, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(out, AL_ROLLOFF_FACTOR, 0.0f);
        }
        ALint state = AL_INITIAL;
        alGetSourcei(out, AL_SOURCE_STATE, &state);
        // Pitch 0 pauses here instead of creeping on at kMinPitch. The seek flag is left set, so a
        // seek made while held takes effect on resuming.
        if (!running || source.pitch_ <= 0) {
            if (state == AL_PLAYING) alSourcePause(out);
            return;
        }
        if (v.seek || state != AL_PLAYING) {
            // A clip that OpenAL finished a moment before our clock did stays finished.
            if (state == AL_STOPPED && !v.seek) return;
            alSourcef(out, AL_SEC_OFFSET, float(v.position));
            alSourcePlay(out);
            v.seek = false;
            return;
        }
        ALfloat offset = 0;
        alGetSourcef(out, AL_SEC_OFFSET, &offset);
        double drift = std::fabs(double(offset) - v.position);
        // Near the loop point the two positions can lie on opposite sides of the wrap. In a 0.5 s
        // clip, 0.49 against 0.01 differs by 0.48, but the short way round is 0.02, so no audible
        // jump is made.
        if (loop) drift = std::min(drift, clip->GetLengthSeconds() - drift);
        if (drift > kMaxDrift) alSourcef(out, AL_SEC_OFFSET, float(v.position));
    };

    AudioSource::Playback& pb = source.playback_;
    // One-shots are handled outside this test because they can play while the clip is stopped.
    if (pb.state != AudioSource::State::Stopped)
        apply(pb.main, source.clip_.Get(), source.loop_,
              pb.state == AudioSource::State::Playing && pb.main.delay <= 0 && !held);
    for (auto& v : pb.oneShots)
        apply(v, v.clip.Get(), false, !v.paused && v.delay <= 0 && !held);
}

}  // namespace engine
