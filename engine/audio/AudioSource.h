#pragma once
// A component that plays clips, shaped like the original engine's AudioSource. Properties are Get/Set pairs
// (`volume` is GetVolume/SetVolume), read-only state is IsPlaying.
//
// Playback is kept on the engine's clock, not the sound card's: the AudioSystem moves each playing source's
// position every frame by the unscaled frame time × pitch, so a simulated run sees a sound start and end on the
// frame it would, with or without an output device. Time scale does not slow sounds; the listener pause holds
// every source that does not ignore it. When a device is open, OpenAL only renders what this state says.
//
// A source plays only while it is enabled and its object active; disabling it stops everything it plays, and
// enabling it with playOnAwake set starts its clip again (the restart trick some of the game's loops use).
// PlayOneShot voices are separate from the clip: each has its own clip and end, and they overlap freely.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

/// How a 3D source fades with distance from the listener.
enum class AudioRolloffMode {
    Logarithmic,  ///< minDistance / distance between the min and max distance (the original engine's default)
    Linear,       ///< straight from full at minDistance to silent at maxDistance
};

/// When the source's velocity is measured for Doppler (kept for the game's settings; we render no Doppler).
enum class AudioVelocityUpdateMode { Auto, Fixed, Dynamic };

class AudioSource : public Component {
public:
    /// A 2D source at full volume and pitch that plays its clip on enable, like a freshly added one.
    AudioSource() = default;
    /// A copy takes the settings and clip, never the playback.
    AudioSource(const AudioSource& other) = default;

    ///@name Clip and output
    /// The clip that Play plays, or null.
    AudioClip* GetClip() const { return clip_.Get(); }
    /// Changes the clip; a different clip stops the playing one and rewinds (one-shots go on).
    void SetClip(AudioClip* clip);
    /// The mixer group this source sends to, or null for straight to the listener.
    AudioMixerGroup* GetOutputAudioMixerGroup() const { return output_.Get(); }
    /// Routes the source through `group` (null: straight to the listener).
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

    ///@name Level and speed
    /// Volume 0..1.
    float GetVolume() const { return volume_; }
    /// Sets the volume, clamped to 0..1.
    void SetVolume(float volume);
    /// Playback speed factor; 1 is normal, 0 holds the position.
    float GetPitch() const { return pitch_; }
    /// Sets the pitch, clamped to 0..3 (we never play backwards).
    void SetPitch(float pitch);
    /// Whether the source is silenced (it keeps playing in time).
    bool GetMute() const { return mute_; }
    /// Silences or unsilences the source.
    void SetMute(bool mute) { mute_ = mute; }
    /// Whether the clip starts over when it reaches its end.
    bool GetLoop() const { return loop_; }
    /// Sets looping of the clip (one-shots never loop).
    void SetLoop(bool loop) { loop_ = loop; }
    /// 0 is the most important, 256 the least; decides who keeps an output voice when the device runs out.
    int GetPriority() const { return priority_; }
    /// Sets the priority, clamped to 0..256.
    void SetPriority(int priority);
    /// Whether the clip starts each time the source becomes enabled.
    bool GetPlayOnAwake() const { return playOnAwake_; }
    /// Sets whether the clip starts each time the source becomes enabled.
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    /// Whether the source keeps playing while AudioListener's pause is set (menus, UI sounds).
    bool GetIgnoreListenerPause() const { return ignoreListenerPause_; }
    /// Sets whether the source keeps playing while AudioListener's pause is set.
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }

    ///@name Space (distances in metres, from the listener to this object's world position)
    /// 0 is a flat 2D sound, 1 fully positional.
    float GetSpatialBlend() const { return spatialBlend_; }
    /// Sets the spatial blend, clamped to 0..1; between the two the distance fade is scaled by the blend.
    void SetSpatialBlend(float blend);
    /// Distance within which the sound is at full volume.
    float GetMinDistance() const { return minDistance_; }
    /// Sets the min distance (at least 0).
    void SetMinDistance(float distance);
    /// Distance beyond which the sound fades no further (logarithmic) or is silent (linear).
    float GetMaxDistance() const { return maxDistance_; }
    /// Sets the max distance (at least 0; output never lets it fall below the min distance).
    void SetMaxDistance(float distance);
    /// The distance fade curve.
    AudioRolloffMode GetRolloffMode() const { return rolloffMode_; }
    /// Sets the distance fade curve.
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    /// When velocity would be sampled.
    AudioVelocityUpdateMode GetVelocityUpdateMode() const { return velocityUpdateMode_; }
    /// Sets when velocity would be sampled.
    void SetVelocityUpdateMode(AudioVelocityUpdateMode mode) { velocityUpdateMode_ = mode; }

    ///@name Playback
    /// Plays the clip: resumes it when paused, restarts it when playing, else starts at the current time (0 unless
    /// set). Needs an enabled source on an active object (else a warning) and a clip.
    void Play();
    /// Plays the clip after `delay` seconds of audio time; the source counts as playing meanwhile.
    void PlayDelayed(float delay);
    /// Plays `clip` once as its own voice at volume × `volumeScale`, over whatever else plays here.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// Holds the clip and the one-shots where they are.
    void Pause();
    /// Resumes what Pause held; nothing when not paused.
    void UnPause();
    /// Stops the clip and every one-shot and rewinds.
    void Stop();
    /// True while the clip or a one-shot plays (also while a delayed start waits, and under the listener pause).
    bool IsPlaying() const;
    /// The clips of the one-shots that have not ended, oldest first.
    std::vector<AudioClip*> GetOneShotClips() const;
    /// Position in the clip, in seconds.
    float GetTime() const { return float(playback_.main.position); }
    /// Seeks the clip (clamped to its length); kept for the next Play when stopped.
    void SetTime(float seconds);
    /// Position in the clip, in sample frames.
    int GetTimeSamples() const;
    /// Seeks the clip by sample frames.
    void SetTimeSamples(int samples);
    /// Plays `clip` at a world position on a new object "One shot audio" that removes itself when the clip ends.
    static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);

    ///@name Output
    /// Gain sent for the clip: 0 when muted, else volume × the mixer path's linear gain × the listener volume
    /// (distance fading is left to the renderer).
    float GetOutputGain() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    /// One sound being played and where it is.
    struct Voice {
        Ref<AudioClip> clip;    // one-shots only
        double position = 0;    // seconds into the clip
        double delay = 0;       // audio seconds left before it starts
        float volumeScale = 1;  // one-shot scale
        uint64_t startFrame = 0;
        bool paused = false;
        bool seek = false;    // output must jump to `position`
        unsigned output = 0;  // OpenAL source, 0 when none
    };
    /// Playback does not travel with copies of the component.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
        State state = State::Stopped;
        Voice main;  // the clip's voice; plays `clip_`
        std::vector<Voice> oneShots;
        bool destroyWhenDone = false;  // PlayClipAtPoint's object
    };

    bool CanPlay() const;
    void BeginPlay(double delay);
    void ReleaseOutput(Voice& voice);
    /// Moves every voice on by `dt` audio seconds; ends the ones that ran out. Called by the AudioSystem.
    void Advance(double dt, uint64_t frame, bool listenerPaused);

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> output_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    int priority_ = 128;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    AudioVelocityUpdateMode velocityUpdateMode_ = AudioVelocityUpdateMode::Auto;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    Playback playback_;
};

}  // namespace engine
