#pragma once
// The root component of every bike model: the attachment points the vehicle moves its rider, bonus props and
// inverse-kinematics targets onto, and the model's presentation parts that Initialize binds to the vehicle's bike.
// The vehicle's SkinChangeController calls Initialize once per installed model, before the model is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace game {

class AnimalAnimator;
class BikeAnimation;
class BikeController;
class BikeFlight;
class PedalingSound;

class BikeSkinComponent : public engine::Component {
    ENGINE_COMPONENT(BikeSkinComponent)

public:
    /// How far the player point is raised above where the model places it (world up, metres).
    static constexpr float Y_PLAYER_OFFSET = 0.19f;
    /// How far the pedal containers (index 2 on) are raised, so the feet rest on the pedals.
    static constexpr float Y_FOOT_OFFSET = 0.16f;

    /// Binds the model to the vehicle: the fuel display shows only for the player, the attachment offsets are
    /// applied (once per model), the renderers collected and the presentation parts bound to `owner` and the
    /// vehicle's pedalling source (the jet too, on a model that has one). Throws an argument error for no owner and an
    /// invalid-operation error when the pedalling sound or the bike animation is not assigned.
    void Initialize(BikeController* owner, bool isPlayer, engine::AudioSource* pedalingAudioSource);

    ///@name Attachment points
    /// Where the rider's inverse-kinematics targets ride, index-matched with the vehicle's targets (grips, then
    /// pedals).
    const std::vector<engine::Ref<engine::Transform>>& IKTargetContainers() const { return _IKTargetContainers; }
    engine::Transform* PlayerPoint() const { return _playerPoint.Get(); }
    engine::Transform* CoilPoint() const { return _coilPoint.Get(); }
    engine::Transform* RocketPoint() const { return _rocketPoint.Get(); }
    /// The rider's parent on this model (the model's root when none is set).
    engine::Transform* PlayerModelContainer() const { return _playerModelContainer.Get(); }

    /// Every mesh renderer of the model, inactive ones included (filled by Initialize).
    const std::vector<engine::Ref<engine::MeshRenderer>>& MeshRenderers() const { return _meshRenderers; }

private:
    std::vector<engine::Ref<engine::Transform>> _IKTargetContainers;
    engine::Ref<engine::Transform> _playerPoint;
    engine::Ref<engine::Transform> _coilPoint;
    engine::Ref<engine::Transform> _rocketPoint;
    engine::Ref<engine::Transform> _playerModelContainer;
    engine::Ref<PedalingSound> _pedalingSound;
    engine::Ref<BikeAnimation> _bikeAnimation;
    engine::Ref<AnimalAnimator> _animalAnimator;
    engine::Ref<BikeFlight> _bikeFlight;
    engine::Ref<engine::GameObject> _fuelCanvas;

    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    bool _offsetsApplied = false;
};

}  // namespace game
