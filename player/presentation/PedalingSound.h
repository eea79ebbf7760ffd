#pragma once
// The pedalling loop of a bike model. The model carries the clip and its volume curve; the audio source is the
// vehicle's, handed over by the model's BikeSkinComponent each time a model is installed, so one source plays
// whichever model is on show.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class BikeController;

class PedalingSound : public engine::Component {
    ENGINE_COMPONENT(PedalingSound)

public:
    /// Binds the model to the bike and to the vehicle's source. A given source that replaces another one stops
    /// the old one and clears its clip; with no source given the bound one stays. Throws an argument error
    /// ("bikeController") for no bike.
    void Initialize(BikeController* bikeController, engine::AudioSource* audioSource);

    ///@name What is bound (null before the first Initialize or once gone)
    BikeController* BoundBike() const { return _bikeController.Get(); }
    engine::AudioSource* BoundSource() const { return _audioSource.Get(); }

    ///@name Lifecycle
    /// The source's velocity is sampled every frame.
    void Start() override;
    /// Restarts the loop with this model's clip (the source is shared by every model of the vehicle).
    void OnEnable() override;
    /// Volume and pitch from the speed.
    void Update() override;

private:
    engine::Ref<engine::AudioClip> _moveSound;
    engine::AnimationCurve _volumeFactorFromSpeedPercentage;
    bool _stopInAir = true;

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<BikeController> _bikeController;
};

}  // namespace game
