/*
 * Entry and exit sequences share one map keyed by the object's instance id, so a bike has at most
 * one of them: starting either first stops the one before, then stores the new one. A sequence
 * leaves the map when it completes, through Forget, or when it is stopped. End wiggles stay
 * outside the map and are found by their tween target instead.
 */
#include "player/tubes/TubeAnimationHandler.h"

#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/PhysicsTweens.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void TubeAnimationHandler::PlayEntryAnimation(const ActorHandle& actor, const engine::SplineSample& sample,
                                              bool isMovingForward, std::function<void()> onComplete) {
    engine::GameObject* object = actor.SceneObject();
    engine::Rigidbody* body = actor.Rigidbody();
    if (!object || !body) return;
    StopAnimation(object);
    engine::Quaternion rotation = sample.rotation;
    // Multiplying on the right makes the half turn in the sample's own frame, so the bike keeps
    // the path's up direction even where the tube banks or climbs.
    if (!isMovingForward) rotation = rotation * engine::Quaternion::AngleAxis(180, engine::Vector3::up());
    const float duration = _settings.entryAnimationDuration;
    const int64_t key = object->GetInstanceID();
    engine::Sequence sequence = engine::DOTween::Sequence();
    sequence.Append(engine::DOMove(body, sample.position, duration).SetEase(engine::Ease::InSine))
        .Join(engine::DORotateQuaternion(body, rotation, duration).SetEase(engine::Ease::InSine))
        .Join(engine::DOScale(object->GetTransform(), _settings.entryScale, duration).SetEase(engine::Ease::InSine))
        .SetLink(object)
        .OnComplete([this, key, sequence, done = std::move(onComplete)] {
            // The callback runs while this sequence is still in the map. If it starts another
            // animation for the same object, that one takes over the entry, and Forget then has to
            // leave it alone.
            if (done) done();
            Forget(key, sequence);
        });
    _activeAnimations[key] = sequence;
}

void TubeAnimationHandler::PlayExitAnimation(engine::GameObject* object, float targetScale,
                                             std::function<void()> onComplete) {
    if (!object) return;
    StopAnimation(object);
    const int64_t key = object->GetInstanceID();
    engine::Sequence sequence = engine::DOTween::Sequence();
    sequence
        .Append(engine::DOScale(object->GetTransform(), targetScale, _settings.exitAnimationDuration)
                    .SetEase(engine::Ease::InCubic))
        .SetLink(object)
        .OnComplete([this, key, sequence, done = std::move(onComplete)] {
            if (done) done();
            Forget(key, sequence);
        });
    _activeAnimations[key] = sequence;
}

void TubeAnimationHandler::PlayEndWiggle(engine::GameObject* end) {
    if (!end) return;
    // Finds an earlier wiggle through the target set below, so repeated wiggles don't fight over
    // the scale.
    engine::DOTween::Kill(end);
    engine::Transform* transform = end->GetTransform();
    const float d = _settings.endWiggleDuration;
    // Of a 1 s wiggle, 0.3 s goes to the swell and 0.7 s to the return. The return aims at scale
    // 1, not at the scale the object started from.
    engine::DOTween::Sequence()
        .Append(engine::DOScale(transform, _settings.endWiggleStrength, 0.3f * d).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOScale(transform, 1.0f, 0.7f * d).SetEase(engine::Ease::InOutQuad))
        .SetTarget(end);
}

void TubeAnimationHandler::StopAnimation(const engine::GameObject* object) {
    if (!object) return;
    auto it = _activeAnimations.find(object->GetInstanceID());
    if (it == _activeAnimations.end()) return;
    // The handle is copied out first because the erase invalidates the iterator.
    engine::Sequence sequence = it->second;
    _activeAnimations.erase(it);
    sequence.Kill();
}

void TubeAnimationHandler::Cleanup() {
    // Killing from a local map keeps the loop valid whatever happens to the member meanwhile. The
    // clear is needed because a moved-from map isn't guaranteed to be empty.
    auto running = std::move(_activeAnimations);
    _activeAnimations.clear();
    for (auto& [key, sequence] : running)
        sequence.Kill();
}

void TubeAnimationHandler::Forget(int64_t key, const engine::Sequence& sequence) {
    auto it = _activeAnimations.find(key);
    // The key alone isn't enough: a newer sequence may already stand under it, and erasing that
    // would put it out of reach of StopAnimation and Cleanup.
    if (it != _activeAnimations.end() && it->second == sequence) _activeAnimations.erase(it);
}

}  // namespace game
