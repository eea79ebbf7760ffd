#pragma once
// Fills an audio source with a clip that its mode's label preloaded, when it is created (and plays it when asked
// to). The clip is taken synchronously, so its label must be preloaded before the scene opens; a clip that is not
// there is an error of the creation step, and the source keeps the clip it had. No release is owed.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class AudioSource;
}

namespace game {

class AddressableAudioSourceClip : public engine::Component {
    ENGINE_COMPONENT(AddressableAudioSourceClip)

public:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;  ///< unset: the one on the same object
    engine::AssetReferenceAudioClip _clipReference;
    bool _playOnLoad = false;
};

}  // namespace game
