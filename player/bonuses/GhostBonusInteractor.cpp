/*
 * Swaps materials and layers using a snapshot of the materials each renderer had. Start takes the
 * snapshot before it ghosts for a bonus already on, SwitchBonusEffect works from it in both
 * directions, and a skin change restores, takes a new one and ghosts again. A snapshot may only be
 * taken while the models wear their own materials, or the ghost would be recorded as the look to
 * go back to.
 */
#include "player/bonuses/GhostBonusInteractor.h"

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/race/ResultValidity.h"
#include "player/bonuses/BonusService.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game {

FW_REGISTER_COMPONENT(GhostBonusInteractor, FW_FIELD(_resultValidity), FW_FIELD(_skinController),
                      FW_FIELD(_ghostMaterial), FW_FIELD(_playerLayer), FW_FIELD(_ghostLayer), FW_FIELD(_colliders))

namespace {

// Keeps the materials in slot order, since they are later put back by position.
std::vector<engine::Ref<engine::Material>> MaterialsOf(const engine::Renderer& renderer) {
    std::vector<engine::Ref<engine::Material>> kept;
    for (engine::Material* material : renderer.GetSharedMaterials())
        kept.emplace_back(material);
    return kept;
}

}  // namespace

void GhostBonusInteractor::Start() {
    if (!_resultValidity) _resultValidity = engine::GameObject::FindObjectOfType<ResultValidity>();
    if (SkinChangeController* skins = _skinController.Get()) {
        skins->BikeSkinChanged.Add(this, &GhostBonusInteractor::OnSkinChanged);
        skins->PlayerSkinChanged.Add(this, &GhostBonusInteractor::OnSkinChanged);
    }
    // Has to come before the switch below, which works through the lists and the rider entry
    // filled here.
    RememberUnghostedLook();
    if (!ServiceLocator::HasService<BonusService>()) return;
    const Bonus* ghost = ServiceLocator::GetService<BonusService>().GetBonus(BonusTag::Ghost);
    if (ghost && ghost->Active()) SwitchBonusEffect(true);
}

// Only switching on touches the result; switching off does not take the mark back.
void GhostBonusInteractor::SwitchBonusEffect(bool active) {
    _isActive = active;
    if (active && _resultValidity) _resultValidity->DontIncludeResult();
    ApplyMaterials(active);
    SetCollidersLayer(active ? _ghostLayer : _playerLayer);
}

void GhostBonusInteractor::OnSkinChanged() {
    if (_isActive) {
        ApplyMaterials(false);
        // Only the first entry changes with the rider. It still names the old model here, which
        // would otherwise keep the ghost layer once the entry is overwritten.
        if (!_colliders.empty()) SetLayer(_colliders[0].Get(), _playerLayer);
    }
    RememberUnghostedLook();
    if (_isActive) {
        ApplyMaterials(true);
        if (!_colliders.empty()) SetLayer(_colliders[0].Get(), _ghostLayer);
    }
}

void GhostBonusInteractor::RememberUnghostedLook() {
    // Cleared before the controller is checked, so without a controller both lists stay empty and
    // the material swap does nothing.
    _bikeMeshRenderers->clear();
    _playerMeshRenderersAndMaterials->clear();
    SkinChangeController* skins = _skinController.Get();
    if (!skins) return;
    if (const BikeSkinComponent* bike = skins->CurrentBike()) {
        for (const engine::Ref<engine::MeshRenderer>& renderer : bike->MeshRenderers())
            if (renderer) _bikeMeshRenderers->emplace_back(renderer.Get(), MaterialsOf(*renderer));
    }
    if (const PlayerSkinComponent* rider = skins->CurrentPlayer()) {
        std::vector<engine::Renderer*> renderers;
        rider->GetGameObject()->GetComponentsInChildren<engine::Renderer>(renderers, true);
        for (engine::Renderer* renderer : renderers)
            _playerMeshRenderersAndMaterials->emplace_back(renderer, MaterialsOf(*renderer));
        // The first entry is overwritten, whatever the template put there: a list of A and B
        // becomes the rider and B. An empty list first gets a slot to write to.
        if (_colliders.empty()) _colliders.emplace_back();
        _colliders[0] = rider->GetGameObject();
    }
}

void GhostBonusInteractor::ApplyMaterials(bool ghosted) {
    engine::Material* ghost = _ghostMaterial.Get();
    // The bike's renderers get the ghost in their first slot; the rider's in every slot. Both go back to what
    // each renderer had, so a bike of many colours keeps them.
    for (const auto& [renderer, materials] : *_bikeMeshRenderers) {
        if (!renderer) continue;
        if (ghosted) {
            renderer->SetSharedMaterial(ghost);
        } else {
            // The full list is put back, although ghosting changed only the first slot.
            std::vector<engine::Material*> own;
            for (const auto& material : materials)
                own.push_back(material.Get());
            renderer->SetSharedMaterials(own);
        }
    }
    for (const auto& [renderer, materials] : *_playerMeshRenderersAndMaterials) {
        if (!renderer) continue;
        std::vector<engine::Material*> list;
        // Gives one element per remembered slot, so a rider part with two materials gets the ghost
        // twice and its slot count stays the same.
        for (const auto& material : materials)
            list.push_back(ghosted ? ghost : material.Get());
        renderer->SetSharedMaterials(list);
    }
}

void GhostBonusInteractor::SetCollidersLayer(const std::string& layerName) {
    for (const engine::Ref<engine::GameObject>& object : _colliders)
        SetLayer(object.Get(), layerName);
}

void GhostBonusInteractor::SetLayer(engine::GameObject* object, const std::string& layerName) {
    if (!object) return;
    const int layer = engine::GameObject::NameToLayer(layerName);
    // A negative number means the name is unknown. The object then keeps its present layer, and
    // the error names the layer that was asked for.
    if (layer < 0) {
        engine::Debug::LogError("GhostBonusInteractor: no layer named \"" + layerName + "\"");
        return;
    }
    object->SetLayer(layer);
}

}  // namespace game
