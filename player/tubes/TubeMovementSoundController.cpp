/*
 * Turns a ride's state into a sound position and a pitch on each update, then either moves the
 * source it already holds or asks the audio manager for a new one. The source is only referenced,
 * so it is checked again before it is moved.
 */
#include "player/tubes/TubeMovementSoundController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/audio/AudioManager.h"

namespace game {

TubeMovementSoundController::TubeMovementSoundController(const TubeMovement& movement, engine::AudioClip* movementClip,
                                                         AudioManager* audioManager,
                                                         const engine::SplineComputer* splineComputer)
    : _movement(movement), _movementClip(movementClip), _audioManager(audioManager), _splineComputer(splineComputer) {}

void TubeMovementSoundController::Update() {
    if (_movement.IsAnimating) return;
    const engine::SplineComputer* spline = _splineComputer.Get();
    if (!spline) return;
    const engine::Vector3 position = spline->Evaluate(_movement.SplinePercent).position;
    // Halfway through, the pitch is 0.8 + 0.3 * 0.5 = 0.95. CurrentPercent() counts from the
    // entry, so a backward ride rises in pitch too.
    const float pitch = MIN_PITCH + (MAX_PITCH - MIN_PITCH) * engine::Mathf::Clamp01(_movement.CurrentPercent());
    engine::AudioSource* source = _currentSoundSource.Get();
    // A pool source another sound took over is no longer ours to move.
    if (!source || !source->IsPlaying() || source->GetClip() != _movementClip.Get()) {
        AudioManager* audio = _audioManager.Get();
        engine::AudioClip* clip = _movementClip.Get();
        // Without a manager or a clip the reference stays null, and the next update tries again. A
        // new source already has this frame's position and pitch.
        _currentSoundSource = audio && clip ? audio->Play3DSound(clip, position, pitch) : nullptr;
        return;
    }
    source->GetTransform()->SetPosition(position);
    source->SetPitch(pitch);
}

void TubeMovementSoundController::Cleanup() {
    if (engine::AudioSource* source = _currentSoundSource.Get()) source->Stop();
    _currentSoundSource = nullptr;
}

}  // namespace game
