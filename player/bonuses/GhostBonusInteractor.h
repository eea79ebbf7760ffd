#pragma once
// Draws the player's bike and rider with the ghost material and moves the listed objects to the ghost layer while
// the ghost bonus is on. It remembers how the current models looked before, each renderer with its own materials,
// and puts that back when switched off. A skin change while ghosted restores the old models first and ghosts the
// new ones, the new rider model on the ghost layer.
//
// The first collider entry is always the current rider model's object. The result validity is the scene's: a bike
// made from a template looks it up in the scene when none is set.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace game {

class ResultValidity;
class SkinChangeController;

class GhostBonusInteractor : public engine::Component {
    ENGINE_COMPONENT(GhostBonusInteractor)

public:
    /// Ghosts (marking the result invalid) or restores the bike, the rider and the collider layers.
    void SwitchBonusEffect(bool active);

    /// Follows the skin changes, remembers the current look and ghosts when the bonus is already on.
    void Start() override;

private:
    using RendererMaterials = std::pair<engine::Ref<engine::Renderer>, std::vector<engine::Ref<engine::Material>>>;

    void OnSkinChanged();
    void RememberUnghostedLook();
    void ApplyMaterials(bool ghosted);
    void SetCollidersLayer(const std::string& layerName);
    static void SetLayer(engine::GameObject* object, const std::string& layerName);

    ///@name Set on the template
    engine::Ref<ResultValidity> _resultValidity;
    engine::Ref<SkinChangeController> _skinController;
    engine::Ref<engine::Material> _ghostMaterial;
    std::string _playerLayer;
    std::string _ghostLayer;
    std::vector<engine::Ref<engine::GameObject>> _colliders;

    ///@name The unghosted look of the current models
    RuntimeOnly<std::vector<RendererMaterials>> _bikeMeshRenderers;
    RuntimeOnly<std::vector<RendererMaterials>> _playerMeshRenderersAndMaterials;
    bool _isActive = false;
};

}  // namespace game
