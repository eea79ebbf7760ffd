#pragma once
// Puts the saved sound and music volumes on two sliders when its screen first shows; the sliders' change events
// are wired to the audio manager by the scene.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"  // Slider.h needs it complete
#include "engine/ui/Slider.h"

namespace game {

class AudioSettingsView : public engine::Component {
    ENGINE_COMPONENT(AudioSettingsView)
protected:
    void Start() override;

private:
    engine::Ref<engine::Slider> _soundSlider;
    engine::Ref<engine::Slider> _musicSlider;
};

}  // namespace game
