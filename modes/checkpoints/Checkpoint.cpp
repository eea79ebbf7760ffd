/*
 * Handles a flag being reached, by two routes. A player's entry runs the animated route and raises
 * onReached, while the manager uses SetReached to give passed flags the final look at once. Both
 * set `_isReached`, which makes later entries do nothing.
 */
#include "modes/checkpoints/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "framework/audio/AudioManager.h"
#include "player/checkpoints/CheckpointInteractor.h"

namespace game {

FW_REGISTER_COMPONENT(Checkpoint, FW_FIELD(_reachedColor), FW_FIELD(_animationDuration), FW_FIELD(_flagTransform),
                      FW_FIELD(_flagRenderer), FW_FIELD(_circleRenderer), FW_FIELD(_reachedParticles))

void Checkpoint::SetReached() {
    // Raises no onReached, so the manager can call this from its own onReached handler without
    // setting off another round.
    _isReached = true;
    ChangeWithoutAnimation();
}

void Checkpoint::ChangeWithoutAnimation() {
    if (engine::Transform* flag = _flagTransform.Get()) flag->SetRotation(engine::Quaternion::identity());
    if (engine::MeshRenderer* renderer = _flagRenderer.Get())
        if (engine::Material* material = renderer->GetMaterial()) {
            material->SetColor(_reachedColor);
            material->SetColor(EMISSION_COLOR, _reachedColor);
        }
    if (engine::SpriteRenderer* circle = _circleRenderer.Get()) circle->SetColor(_reachedColor);
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (_isReached) return;
    auto* interactor = other.GetGameObject()->GetComponent<CheckpointInteractor>();
    if (!interactor) return;
    interactor->NewCheckpoint(*this);
    // Must be set before onReached. The manager's UpdateProgress calls SetReached on flags not yet
    // reached, which would put the final look on this one at once, and its progress would not
    // count this flag.
    _isReached = true;
    PlayReachedAnimation();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->GetClips().checkpoint, engine::Random::Range(0.9f, 1.1f), SoundChanel::First);
    // Comes last, so listeners find the flag reached and the interactor already told of its new
    // checkpoint.
    onReached.Invoke(_number);
}

void Checkpoint::PlayReachedAnimation() {
    engine::GameObject* link = GetGameObject();
    // SetLink ties the tween to this object, so it ends when the object is destroyed.
    if (engine::Transform* flag = _flagTransform.Get())
        engine::DOLocalRotate(flag, engine::Vector3::zero(), _animationDuration).SetLink(link);
    if (engine::MeshRenderer* renderer = _flagRenderer.Get())
        if (engine::Material* own = renderer->GetMaterial()) {
            // The tween callbacks outlive this call, so they hold a Ref and test it on each use in
            // case the material is gone by then.
            const engine::Ref<engine::Material> material = own;
            engine::DOTween::To([material] { return material ? material->GetColor() : engine::Color::clear(); },
                                [material](engine::Color c) {
                                    if (material) material->SetColor(c);
                                },
                                _reachedColor, _animationDuration)
                .SetLink(link);
            engine::DOTween::To(
                [material] { return material ? material->GetColor(EMISSION_COLOR) : engine::Color::clear(); },
                [material](engine::Color c) {
                    if (material) material->SetColor(EMISSION_COLOR, c);
                },
                _reachedColor, _animationDuration)
                .SetLink(link);
        }
    if (engine::SpriteRenderer* circle = _circleRenderer.Get())
        engine::DOColor(circle, _reachedColor, _animationDuration).SetLink(link);
    if (engine::ParticleSystem* particles = _reachedParticles.Get()) particles->Play();
}

}  // namespace game
