#pragma once
// The hiss of one ride: once the bike slides, a 3D sound follows it along the path with a pitch that rises with
// the ride's progress, from MIN_PITCH at the entry to MAX_PITCH at the exit. Played anew whenever it ended.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/spline/SplineComputer.h"
#include "player/tubes/TubeMovement.h"

namespace game {

class AudioManager;

class TubeMovementSoundController {
public:
    static constexpr float MIN_PITCH = 0.8f;
    static constexpr float MAX_PITCH = 1.1f;

    /// `movement` must outlive this controller (the tube drops the controller with its ride).
    TubeMovementSoundController(const TubeMovement& movement, engine::AudioClip* movementClip,
                                AudioManager* audioManager, const engine::SplineComputer* splineComputer);

    /// Follows the ride: nothing while it is drawn in.
    void Update();
    /// Stops the sound if it plays.
    void Cleanup();

    /// The source playing the hiss, or null.
    engine::AudioSource* CurrentSoundSource() const { return _currentSoundSource.Get(); }

private:
    const TubeMovement& _movement;
    engine::Ref<engine::AudioClip> _movementClip;
    engine::Ref<AudioManager> _audioManager;
    engine::Ref<engine::SplineComputer> _splineComputer;
    engine::Ref<engine::AudioSource> _currentSoundSource;
};

}  // namespace game
