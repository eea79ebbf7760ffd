/*
 * Runs the glow as one tween sequence on a copy of the mesh that Start makes. Play builds a new
 * sequence over the copy's transform and material, and the callback at its end calls ResetEffect,
 * the same step Play uses after stopping a running glow. Start must have made the copy before Play
 * has anything to animate; until then Play returns without starting a sequence.
 */
#include "modes/levelobjects/BoostEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(BoostEffect, FW_FIELD(_meshRenderer), FW_FIELD(_endEmissionColor))

namespace {
constexpr int kEmissionId = engine::Shader::PropertyToID("_EmissionColor");
constexpr float kShowTime = 0.3f;
constexpr float kFadeTime = 0.1f;
}  // namespace

void BoostEffect::Start() {
    const engine::MeshRenderer* source = _meshRenderer.Get();
    if (!source) return;
    engine::MeshRenderer* clone = engine::GameObject::Instantiate(*source, GetTransform());
    _effectMesh = engine::Ref<engine::MeshRenderer>(clone);
    // Taken before any tween moves the copy, because ResetEffect returns to this position after
    // each glow.
    _initialPos = clone->GetTransform()->GetLocalPosition();
    ResetEffect();
}

bool BoostEffect::IsPlaying() const {
    // Also false before the first Play, while the sequence is still the empty default.
    return _sequence->IsActive();
}

void BoostEffect::Play() {
    if (_sequence->IsActive()) {
        // The kill comes before the reset, or the running tweens would write over the rest values
        // at their next update.
        _sequence->Kill();
        ResetEffect();
        return;
    }
    engine::MeshRenderer* clone = _effectMesh->Get();
    engine::Material* own = clone ? clone->GetMaterial() : nullptr;
    if (!own) return;
    // The tween callbacks hold references and test them at each use, as the material or this
    // component may be destroyed while the sequence still runs.
    const engine::Ref<engine::Material> material(own);
    const engine::Ref<BoostEffect> self(this);
    auto emission =
        engine::DOTween::To([material] { return material ? material->GetColor(kEmissionId) : engine::Color::black(); },
                            [material](engine::Color c) {
                                if (material) material->SetColor(kEmissionId, c);
                            },
                            _endEmissionColor, DURATION);
    auto colorOf = [material] { return material ? material->GetColor() : engine::Color::clear(); };
    auto setColor = [material](engine::Color c) {
        if (material) material->SetColor(c);
    };
    engine::Sequence sequence = engine::DOTween::Sequence();
    sequence.Append(emission);
    // The ease starts slowly: at 0.2 s of 0.4 s the copy has covered a quarter of its way.
    sequence.Join(engine::DOLocalMoveY(clone->GetTransform(), RISE_HEIGHT, DURATION).SetEase(engine::Ease::InQuad));
    sequence.Join(engine::DOTween::ToAlpha(colorOf, setColor, 1, kShowTime).SetEase(engine::Ease::InQuad));
    // Placed at an absolute time: 0.3 + 0.1 = 0.4 s, so the fade ends together with the rise.
    // Changing DURATION alone would break that match.
    sequence.Insert(kShowTime, engine::DOTween::ToAlpha(colorOf, setColor, 0, kFadeTime));
    sequence.AppendCallback([self] {
        if (BoostEffect* effect = self.Get()) effect->ResetEffect();
    });
    // Ties the sequence to this object, so it is killed when the object is destroyed.
    sequence.SetLink(GetGameObject());
    _sequence = sequence;
}

void BoostEffect::ResetEffect() {
    engine::MeshRenderer* clone = _effectMesh->Get();
    if (!clone) return;
    clone->GetTransform()->SetLocalPosition(_initialPos);
    if (engine::Material* material = clone->GetMaterial()) {
        material->SetColor(engine::Color(1, 1, 1, 1));
        material->SetColor(kEmissionId, engine::Color(0, 0, 0, 1));
    }
}

}  // namespace game
