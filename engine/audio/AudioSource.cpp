/*
 * Tracks what a source is playing: one main voice for its clip and a list of independent one-shot
 * voices. The play, pause and stop calls change state and positions at once, while Advance moves
 * the voices on by the frame's time and ends those that are done. A voice's output is given back
 * through ReleaseOutput before the voice is stopped for good or erased. Starting a voice or
 * changing its time sets its seek flag, marking that the position was set rather than reached by
 * playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.0f;

/// Moves a voice on; false when it reached the end of a clip that does not loop.
bool AdvanceVoice(double& position, double& delay, uint64_t startFrame, const AudioClip& clip, bool loop, double pitch,
                  double dt, uint64_t frame) {
    // A voice started this frame has not been heard yet: its first step is next frame's.
    if (startFrame == frame) return true;
    // The delay runs in plain time, unaffected by pitch. What is left of the step after it goes
    // into playback: with 0.03 s of delay and a 0.1 s step, the voice moves on by 0.07 s times the
    // pitch.
    if (delay > 0) {
        if (dt < delay) {
            delay -= dt;
            return true;
        }
        dt -= delay;
        delay = 0;
    }
    position += dt * pitch;
    double length = clip.GetLengthSeconds();
    // Half a sample of slack, so float frame steps that add up to the length end on that frame.
    double end = length - 0.5 / clip.GetFrequency();
    if (position < end) return true;
    // The length test also keeps fmod from dividing by zero for an empty clip.
    if (!loop || length <= 0) return false;
    // Keeps the overshoot so loops stay in time: a 2 s clip at 2.3 s goes on from 0.3 s. A
    // position inside the half-sample slack before the end is left unchanged by fmod, so it is
    // sent to 0 by hand.
    position = std::fmod(position, length);
    if (position >= end) position = 0;
    return true;
}
}  // namespace

// Setting the same clip again leaves playback running. A different one stops the main voice and
// rewinds it, while one-shots go on.
void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip) return;
    Playback& pb = playback_;
    if (pb.state != State::Stopped) {
        pb.state = State::Stopped;
        ReleaseOutput(pb.main);
    }
    pb.main.position = 0;
    pb.main.delay = 0;
    clip_ = clip;
}

// NaN fails both comparisons in std::clamp and would be stored as it is, so it is filtered first
// and the old value stays. The other float setters do the same.
void AudioSource::SetVolume(float volume) {
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

// At pitch 0 the position stands still, so a voice past its delay stays playing without reaching
// its end.
void AudioSource::SetPitch(float pitch) {
    if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::SetPriority(int priority) {
    priority_ = std::clamp(priority, 0, 256);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (!std::isnan(blend)) spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
    if (!std::isnan(distance)) minDistance_ = std::max(0.0f, distance);
}

void AudioSource::SetMaxDistance(float distance) {
    if (!std::isnan(distance)) maxDistance_ = std::max(0.0f, distance);
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source", this);
    return false;
}

// A stopped source keeps its position, so a time set before Play is where it starts. One that is
// playing or paused restarts from 0.
void AudioSource::BeginPlay(double delay) {
    Playback& pb = playback_;
    if (pb.state != State::Stopped) pb.main.position = 0;
    pb.state = State::Playing;
    pb.main.delay = std::max(0.0, delay);
    pb.main.startFrame = Time::frameCount();
    pb.main.seek = true;
}

// Resumes a paused source where it was, which also resumes its one-shots. Calling it while already
// playing restarts the clip.
void AudioSource::Play() {
    if (!CanPlay() || !clip_) return;
    if (playback_.state == State::Paused) {
        UnPause();
        return;
    }
    BeginPlay(0);
}

// Unlike Play, this does not resume a paused source but starts it over after the delay. NaN and
// negative delays count as 0.
void AudioSource::PlayDelayed(float delay) {
    if (!CanPlay() || !clip_) return;
    BeginPlay(std::isnan(delay) ? 0.0 : double(delay));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!CanPlay()) return;
    Voice v;
    v.clip = clip;
    // The scale has no upper limit, unlike the source's volume; NaN falls back to 1.
    v.volumeScale = std::isnan(volumeScale) ? 1.0f : std::max(0.0f, volumeScale);
    v.startFrame = Time::frameCount();
    v.seek = true;
    playback_.oneShots.push_back(std::move(v));
}

std::vector<AudioClip*> AudioSource::GetOneShotClips() const {
    std::vector<AudioClip*> clips;
    for (const Voice& v : playback_.oneShots)
        clips.push_back(v.clip.Get());
    return clips;
}

// A stopped main voice stays stopped, so a later UnPause cannot start it.
void AudioSource::Pause() {
    if (playback_.state == State::Playing) playback_.state = State::Paused;
    for (Voice& v : playback_.oneShots)
        v.paused = true;
}

void AudioSource::UnPause() {
    if (playback_.state == State::Paused) playback_.state = State::Playing;
    for (Voice& v : playback_.oneShots)
        v.paused = false;
}

void AudioSource::Stop() {
    Playback& pb = playback_;
    pb.state = State::Stopped;
    pb.main.position = 0;
    pb.main.delay = 0;
    ReleaseOutput(pb.main);
    for (Voice& v : pb.oneShots)
        ReleaseOutput(v);
    // Cleared only after the outputs are released, since the voices hold the handles.
    pb.oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (playback_.state == State::Playing) return true;
    return std::any_of(playback_.oneShots.begin(), playback_.oneShots.end(), [](const Voice& v) { return !v.paused; });
}

// Changes the position without starting or stopping anything. Setting the full length is allowed;
// the next step of a playing voice then ends or loops it.
void AudioSource::SetTime(float seconds) {
    AudioClip* clip = clip_.Get();
    if (!clip || std::isnan(seconds)) return;
    playback_.main.position = std::clamp(double(seconds), 0.0, clip->GetLengthSeconds());
    playback_.main.seek = true;
}

int AudioSource::GetTimeSamples() const {
    AudioClip* clip = clip_.Get();
    if (!clip) return 0;
    // The small bias keeps a position set from whole samples reading back as the same sample.
    int samples = int(std::floor(playback_.main.position * clip->GetFrequency() + 1e-6));
    return std::clamp(samples, 0, clip->GetSamples());
}

void AudioSource::SetTimeSamples(int samples) {
    AudioClip* clip = clip_.Get();
    if (!clip) return;
    // The cast comes before the division, so sample 4410 at 44100 Hz gives 0.1 s and not 0.
    playback_.main.position = double(std::clamp(samples, 0, clip->GetSamples())) / clip->GetFrequency();
    playback_.main.seek = true;
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
    if (!clip) {
        Debug::LogWarning("PlayClipAtPoint was called with a null AudioClip.");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->GetTransform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    // The clip has to be set before Play, which does nothing without one. The object is destroyed
    // by Advance once playback is over.
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->playback_.destroyWhenDone = true;
    source->Play();
}

// Multiplies volume, mixer path and master volume: 0.5 * 0.5 * 0.8 = 0.2. A one-shot's own scale
// and any distance effect are not part of it, and without a group the mixer factor is left out.
float AudioSource::GetOutputGain() const {
    if (mute_) return 0.0f;
    float gain = volume_;
    if (AudioMixerGroup* group = output_.Get()) gain *= group->GetLinearGain();
    if (AudioSystem* system = AudioSystem::Find()) gain *= system->GetListenerVolume();
    return gain;
}

void AudioSource::OnEnable() {
    // Registers before playing, so the source is known to the system when its voice starts.
    AudioSystem::Get().AddSource(*this);
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stops first, so the outputs are given back while the source is still registered.
    Stop();
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveSource(*this);
}

void AudioSource::ReleaseOutput(Voice& voice) {
    // Zero means the voice has no output, which makes a repeated release harmless.
    if (!voice.output) return;
    if (AudioSystem* system = AudioSystem::Find())
        system->ReleaseOutput(voice.output);
    else
        voice.output = 0;  // the device went with its system
}

void AudioSource::Advance(double dt, uint64_t frame, bool listenerPaused) {
    // Returns before anything moves, so delays and the removal of finished one-shot objects wait
    // for the pause to end too.
    if (listenerPaused && !ignoreListenerPause_) return;
    Playback& pb = playback_;
    if (pb.state == State::Playing) {
        AudioClip* clip = clip_.Get();
        // A clip that no longer exists ends the voice just as reaching its end does.
        if (!clip ||
            !AdvanceVoice(pb.main.position, pb.main.delay, pb.main.startFrame, *clip, loop_, pitch_, dt, frame)) {
            pb.state = State::Stopped;
            pb.main.position = 0;
            pb.main.delay = 0;
            ReleaseOutput(pb.main);
        }
    }
    for (size_t i = 0; i < pb.oneShots.size();) {
        Voice& v = pb.oneShots[i];
        AudioClip* clip = v.clip.Get();
        // Pause is tested first, so a paused voice is kept even when its clip is gone. One-shots
        // pass false for looping but follow the source's pitch.
        if (v.paused || (clip && AdvanceVoice(v.position, v.delay, v.startFrame, *clip, false, pitch_, dt, frame))) {
            ++i;
            continue;
        }
        ReleaseOutput(v);
        // The index stays put, because erasing moves the next voice into this place.
        pb.oneShots.erase(pb.oneShots.begin() + std::ptrdiff_t(i));
    }
    // Checked after all voices have moved, so the object can go in the same frame its last voice
    // ends. The last test avoids asking for destruction twice.
    if (pb.destroyWhenDone && !IsPlaying() && GetGameObject() && !GetGameObject()->IsDestroyRequested())
        Object::Destroy(GetGameObject());
}

}  // namespace engine
