#pragma once
// One full-screen pass on the camera it sits on: once the camera has drawn, its image goes to the output through
// `material` (the image is the material's "_MainTex"). Scenes place it; no code refers to it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Material;
}

namespace game {

class CustomPostProcessing : public engine::Component {
    ENGINE_COMPONENT(CustomPostProcessing)

public:
    /// The pass's material (scenes set it; code-built cameras use this).
    void SetMaterial(engine::Material* pass);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Material> material;
};

}  // namespace game
