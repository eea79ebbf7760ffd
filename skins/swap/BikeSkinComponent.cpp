/*
 * Binds a new bike model to the vehicle that carries it. Initialize works from the model outward:
 * it adjusts the attachment points, collects the renderers, and hands the owner to the
 * presentation parts last, once the two required ones are known to be there. The other references
 * may be left empty on a model and are then skipped.
 */
#include "skins/swap/BikeSkinComponent.h"

#include "engine/core/Errors.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "player/abilities/BikeFlight.h"
#include "player/bike/BikeController.h"
#include "player/presentation/AnimalAnimator.h"
#include "player/presentation/BikeAnimation.h"
#include "player/presentation/PedalingSound.h"

namespace game {

FW_REGISTER_COMPONENT(BikeSkinComponent, FW_FIELD(_IKTargetContainers), FW_FIELD(_playerPoint), FW_FIELD(_coilPoint),
                      FW_FIELD(_rocketPoint), FW_FIELD(_playerModelContainer), FW_FIELD(_pedalingSound),
                      FW_FIELD(_bikeAnimation), FW_FIELD(_animalAnimator), FW_FIELD(_bikeFlight), FW_FIELD(_fuelCanvas))

void BikeSkinComponent::Initialize(BikeController* owner, bool isPlayer, engine::AudioSource* pedalingAudioSource) {
    if (!owner) throw engine::ArgumentNullError("owner");

    if (engine::GameObject* fuel = _fuelCanvas.Get()) fuel->SetActive(isPlayer);

    // Once per model: a second call must not lift the points again.
    if (!_offsetsApplied) {
        if (engine::Transform* point = _playerPoint.Get())
            point->SetPosition(point->GetPosition() + engine::Vector3::up() * Y_PLAYER_OFFSET);
        // Containers 0 and 1 are the grips and keep their place. With four containers, 2 and 3 are
        // lifted, so a pedal at height 0.30 ends at 0.46.
        for (size_t i = 2; i < _IKTargetContainers.size(); ++i)
            if (engine::Transform* container = _IKTargetContainers[i].Get())
                container->SetPosition(container->GetPosition() + engine::Vector3::up() * Y_FOOT_OFFSET);
        _offsetsApplied = true;
    }

    std::vector<engine::MeshRenderer*> renderers;
    // SkinChangeController calls this while the model is still inactive, so inactive children must
    // be asked for.
    GetGameObject()->GetComponentsInChildren(renderers, true);
    _meshRenderers.assign(renderers.begin(), renderers.end());

    const std::string& name = GetGameObject()->GetName();
    // Both required parts are checked before either is initialised, so a throw leaves no part
    // bound to the owner.
    if (!_pedalingSound.Get())
        throw engine::InvalidOperationError("_pedalingSound is not assigned on BikeSkinComponent '" + name + "'.");
    if (!_bikeAnimation.Get())
        throw engine::InvalidOperationError("_bikeAnimation is not assigned on BikeSkinComponent '" + name + "'.");

    _pedalingSound->Initialize(owner, pedalingAudioSource);
    _bikeAnimation->Initialize(owner);
    if (AnimalAnimator* animal = _animalAnimator.Get()) animal->Initialize(owner);
    if (BikeFlight* flight = _bikeFlight.Get()) flight->Initialize(owner);

    if (!_playerModelContainer.Get()) _playerModelContainer = GetTransform();
}

}  // namespace game
