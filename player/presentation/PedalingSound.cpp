/*
 * Plays one looping clip whose loudness and pitch follow the bike's speed. Initialize binds the
 * bike and the source, OnEnable puts this model's clip on that source, and Update sets volume and
 * pitch while both are bound. OnEnable does nothing without a source, so Initialize must run
 * before the component is enabled or the clip is not set.
 */
#include "player/presentation/PedalingSound.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(PedalingSound, FW_FIELD(_moveSound), FW_FIELD(_volumeFactorFromSpeedPercentage),
                      FW_FIELD(_stopInAir))

namespace {

/// How far the pitch wanders either way, drawn anew every frame, so the loop never sounds mechanical.
constexpr float kPitchJitter = 0.1f;

}  // namespace

void PedalingSound::Initialize(BikeController* bikeController, engine::AudioSource* audioSource) {
    if (!bikeController) throw engine::ArgumentNullError("bikeController");
    if (audioSource) {
        engine::AudioSource* previous = _audioSource.Get();
        if (previous && previous != audioSource) {
            previous->Stop();
            previous->SetClip(nullptr);
        }
        _audioSource = audioSource;
    }
    _bikeController = bikeController;
}

void PedalingSound::Start() {
    if (engine::AudioSource* source = _audioSource.Get())
        source->SetVelocityUpdateMode(engine::AudioVelocityUpdateMode::Dynamic);
}

void PedalingSound::OnEnable() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // The clip is swapped while the source is off, so that switching it on begins with this
    // model's clip.
    source->SetEnabled(false);
    source->SetClip(_moveSound.Get());
    source->SetEnabled(true);
}

void PedalingSound::Update() {
    engine::AudioSource* source = _audioSource.Get();
    BikeController* bike = _bikeController.Get();
    if (!source || !bike) return;
    if (!bike->IsGrounded() && _stopInAir) {
        // Muted rather than stopped, so landing only has to raise the volume again.
        source->SetVolume(0);
        return;
    }
    const float p = bike->MaxHorizontalSpeedPercentage();
    // The time scale enters the volume but not the pitch: at p = 1 and half time scale the curve
    // is read at 0.5, while the pitch stays around 2.
    source->SetVolume(_volumeFactorFromSpeedPercentage.Evaluate(p * engine::Time::timeScale()));
    source->SetPitch(1 + p + engine::Random::Range(-kPitchJitter, kPitchJitter));
}

}  // namespace game
