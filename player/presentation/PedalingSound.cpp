#include "player/presentation/PedalingSound.h"

#include "engine/core/Errors.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(PedalingSound, FW_FIELD(_moveSound), FW_FIELD(_volumeFactorFromSpeedPercentage),
                      FW_FIELD(_stopInAir))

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

}  // namespace game
