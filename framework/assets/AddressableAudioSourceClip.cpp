/*
 * On creation, finds the audio source, hands it the preloaded clip and optionally starts it.
 */
#include "framework/assets/AddressableAudioSourceClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(AddressableAudioSourceClip, FW_FIELD(_audioSource), FW_FIELD(_clipReference),
                      FW_FIELD(_playOnLoad))

void AddressableAudioSourceClip::Awake() {
    if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // The clip is fetched before SetClip runs, so an error leaves the source unchanged and skips
    // Play.
    source->SetClip(ServiceLocator::GetService<AssetProvider>().GetRequiredLoaded<engine::AudioClip>(_clipReference));
    if (_playOnLoad && IsActiveAndEnabled()) source->Play();
}

}  // namespace game
