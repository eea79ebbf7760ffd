#pragma once
// The engine system behind audio: it owns the OpenAL device and context, moves every playing source along on the
// engine's clock and keeps the OpenAL sources in step with that state.
//
// A normal run opens the default output device; headless runs never do, and when no device can be opened the
// system runs silent with exactly the same source state, so tests and CI see what would be heard. In the frame:
// Update advances sources (unscaled frame time × pitch, held by the listener pause); LateUpdate, after the game
// has moved things, pushes gains, pitches, positions and play states to OpenAL. Get it with AudioSystem::Get().
//
// Output gain of a voice = volume × one-shot scale × mixer path gain × listener volume; 3D voices use OpenAL's
// clamped inverse (logarithmic) or linear distance model with reference = min distance and max = max distance,
// which is the original engine's roll-off; the roll-off factor is the spatial blend.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    /// Opens the default output device unless the application is headless.
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The running application's audio system, added on first use; throws when no application runs.
    static AudioSystem& Get();
    /// The running application's audio system, or null when there is none yet.
    static AudioSystem* Find();

    ///@name Output device
    /// True while OpenAL renders (a device or a loopback device is open).
    bool HasDevice() const;
    /// Replaces the output with a loopback device that renders only on RenderLoopback (tests, offline capture).
    /// False when OpenAL offers no loopback; the system is then silent.
    bool OpenLoopbackDevice(int frequency = 44100);
    /// Renders the next `out.size() / 2` frames of interleaved stereo float from the loopback device.
    void RenderLoopback(std::span<float> out);

    ///@name Listener state (AudioListener's statics)
    /// Master volume 0..1 applied to every source.
    float GetListenerVolume() const { return listenerVolume_; }
    /// Sets the master volume, clamped to 0..1.
    void SetListenerVolume(float volume);
    /// Whether sources that do not ignore the listener pause are held.
    bool IsListenerPaused() const { return listenerPaused_; }
    /// Holds or releases sources that do not ignore the listener pause.
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
    /// The listener that places the ear (the first enabled one), or null.
    AudioListener* GetActiveListener() const;

    ///@name Frame
    /// Moves every playing source on by the unscaled frame time; ends the clips that ran out.
    void Update() override;
    /// Pushes the listener and every source's gain, pitch, position and play state to OpenAL.
    void LateUpdate() override;
    /// Closes the device; sources keep their state and play on silently.
    void Shutdown() override;

    ///@name Internal: registration by components and release of output voices
    /// Starts moving `source` along each frame (it became enabled).
    void AddSource(AudioSource& source);
    /// Stops moving `source` along (it became disabled).
    void RemoveSource(AudioSource& source);
    /// Adds an enabled listener; warns when there is more than one.
    void AddListener(AudioListener& listener);
    /// Forgets a disabled listener.
    void RemoveListener(AudioListener& listener);
    /// Stops and hands back an OpenAL source; clears `output`.
    void ReleaseOutput(unsigned& output);

private:
    struct Device;
    void OpenDefaultDevice();
    void CloseDevice();
    void Sync(AudioSource& source);
    unsigned AcquireOutput(int priority);
    unsigned BufferFor(const AudioClip& clip);
    void SweepBuffers();

    std::unique_ptr<Device> device_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    double lastTime_ = 0;
};

}  // namespace engine
