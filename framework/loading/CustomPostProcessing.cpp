/*
 * Adds a full-screen pass to the camera on the same object when enabled and removes it when
 * disabled, using itself as the key.
 */
#include "framework/loading/CustomPostProcessing.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace game {

FW_REGISTER_COMPONENT(CustomPostProcessing, FW_FIELD(material))

void CustomPostProcessing::SetMaterial(engine::Material* pass) {
    material = pass;
    if (!IsActiveAndEnabled()) return;
    // Removing first keeps a repeated call from adding a second pass; a null material just leaves
    // none.
    OnDisable();
    OnEnable();
}

void CustomPostProcessing::OnEnable() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    engine::Material* pass = material.Get();
    if (camera && pass) camera->AddFullScreenPass(this, pass);
}

void CustomPostProcessing::OnDisable() {
    if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->RemoveFullScreenPasses(this);
}

}  // namespace game
