/*
 * Runs a chain of shrink tweens: each emission places and sizes the sparkle, and the tween's
 * completion starts the next, so no Update is needed. Awake starts the chain; OnEnable and
 * OnDisable resume and pause the tween held in _tweener.
 */
#include "framework/effects/SparkleGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(SparkleGenerator, FW_FIELD(_sparkle), FW_FIELD(_parent), FW_FIELD(_maxScale), FW_FIELD(_minScale),
                      FW_FIELD(_maxDuration), FW_FIELD(_minDuration), FW_FIELD(_unscaledTime),
                      FW_METHOD(EmitInRandomPoint))

void SparkleGenerator::Awake() {
    EmitInRandomPoint();
}

void SparkleGenerator::OnEnable() {
    if (_tweener->IsActive()) _tweener->Play();
}

void SparkleGenerator::OnDisable() {
    if (_tweener->IsPlaying()) _tweener->Pause();
}

void SparkleGenerator::EmitInRandomPoint() {
    engine::RectTransform* sparkle = _sparkle.Get();
    engine::RectTransform* area = _parent.Get();
    // Returning here starts no tween, so the chain ends until something calls this method again.
    if (!sparkle || !area) return;
    const engine::Vector2 half = area->GetRect().size() * 0.5f;
    sparkle->SetAnchoredPosition({engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y)});
    sparkle->SetLocalScale(engine::Vector3::one() * engine::Random::Range(_minScale, _maxScale));
    // The callback holds a Ref and checks it, so a completion after the component is gone emits
    // nothing.
    engine::Ref<SparkleGenerator> self(this);
    _tweener = engine::DOScale(sparkle, 0.0f, engine::Random::Range(_minDuration, _maxDuration))
                   .SetEase(engine::Ease::InSine)
                   .SetLink(GetGameObject())
                   .SetUpdate(_unscaledTime)
                   .OnComplete([self] {
                       if (SparkleGenerator* generator = self.Get()) generator->EmitInRandomPoint();
                   });
}

}  // namespace game
