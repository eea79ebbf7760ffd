/*
 * Polls the F key once a frame and, on a press, steps an index through the configured colours,
 * writes that colour into one shared material and puts the material on the renderers of the
 * current rider. The index belongs to the component, so the cycle keeps its place when the rider
 * changes.
 */
#include "telemetry/qa/CharacterColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"

namespace game {

FW_REGISTER_COMPONENT(CharacterColorChanger, FW_FIELD(_skinChangeController), FW_FIELD(_material), FW_FIELD(_colors))

void CharacterColorChanger::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F)) return;
    engine::Material* material = _material.Get();
    // An empty list has to stop here: the remainder below would divide by zero.
    if (_colors.empty() || !material) return;
    // Stepping before use makes the first press show entry 1; with three colours the order is 1,
    // 2, 0, 1.
    _currentColorIndex = (_currentColorIndex + 1) % int(_colors.size());
    material->SetColor("_Color", _colors[size_t(_currentColorIndex)]);
    SkinChangeController* controller = _skinChangeController.Get();
    PlayerSkinComponent* rider = controller ? controller->CurrentPlayer() : nullptr;
    if (!rider) return;
    std::vector<engine::Renderer*> renderers;
    rider->GetGameObject()->GetComponentsInChildren(renderers);
    for (engine::Renderer* renderer : renderers)
        renderer->SetMaterial(material);
}

}  // namespace game
