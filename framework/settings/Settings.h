#pragma once
// The settings screen: sound and music volume sliders bound to the audio manager, and a camera sensitivity
// slider saved per kind of device ("DesktopSensitivity" or "MobileSensitivity", 0.5 when never saved) and copied
// into the scene's camera controller when one is set. Each slider is set before it is listened to, so opening
// the screen saves nothing. Needs the audio manager.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"  // Slider.h needs it complete
#include "engine/ui/Slider.h"

namespace game {

class Settings : public engine::Component {
    ENGINE_COMPONENT(Settings)
public:
    ///@name Saved keys
    static constexpr const char* kDesktopSensitivityKey = "DesktopSensitivity";
    static constexpr const char* kMobileSensitivityKey = "MobileSensitivity";

    /// Saves the sensitivity under this device's key and hands it to the camera controller.
    void SaveSensitivity(float value);

protected:
    void Start() override;

private:
    void ApplyToCamera(float value);

    engine::Ref<engine::Slider> _soundSlider;
    engine::Ref<engine::Slider> _musicSlider;
    engine::Ref<engine::Slider> _sensitivitySlider;
    engine::Ref<engine::Component> _cameraController;  // an ICameraSensitivity; may be empty
    std::string _saveKey;
};

}  // namespace game
