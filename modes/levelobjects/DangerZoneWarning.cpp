/*
 * Drives a warning cube through one material copy that Awake creates and the setters, the fade
 * tweens and Hide all write to. Awake leaves the object inactive; Show activates it and builds the
 * fade sequence, whose callbacks update the colours, the timer text and finally OnFadeComplete. If
 * Awake found no material, there is no copy: Show returns at once and the setters do nothing.
 */
#include "modes/levelobjects/DangerZoneWarning.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"

namespace game {

FW_REGISTER_COMPONENT(DangerZoneWarning, FW_FIELD(_size), FW_FIELD(_material), FW_FIELD(_fadeDuration),
                      FW_FIELD(_targetAlpha), FW_FIELD(_timerText))

namespace {
constexpr std::string_view kEmissionColor = "_EmissionColor";
}

void DangerZoneWarning::Awake() {
    engine::Material* source = _material.Get();
    if (!source) {
        engine::Debug::LogError("[DangerZoneWarning] Material is not assigned on " + GetGameObject()->GetName(), this);
        return;
    }
    engine::GameObject* box = engine::PrimitiveMesh::CreateObject(engine::PrimitiveType::Cube, "Warning Box");
    engine::Transform* boxTransform = box->GetTransform();
    boxTransform->SetParent(GetTransform(), false);
    boxTransform->SetLocalPosition(engine::Vector3::zero());
    boxTransform->SetLocalRotation(engine::Quaternion::identity());
    boxTransform->SetLocalScale(_size);
    auto* renderer = box->GetComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(source);
    _meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    // GetMaterial gives the renderer its own copy, so fading leaves the shared asset untouched.
    // The base emission must be read before SetEmissionIntensity first overwrites it, or the
    // dimmed colour would become the base.
    _materialInstance = engine::Ref<engine::Material>(renderer->GetMaterial());
    _baseEmissionColor = (*_materialInstance)->GetColor(kEmissionColor);
    SetAlpha(0);
    SetEmissionIntensity(HIDDEN_INTENSITY);
    GetGameObject()->SetActive(false);
}

void DangerZoneWarning::OnDestroy() {
    KillFade();
}

void DangerZoneWarning::SetAlpha(float alpha) {
    if (engine::Material* m = _materialInstance->Get()) {
        engine::Color color = m->GetColor();
        color.a = alpha;
        m->SetColor(color);
    }
}

// The scale is two to the power of the intensity: 0 gives the base colour itself, -10 gives 1/1024
// of it, so a red of 0.8 drops to about 0.00078.
void DangerZoneWarning::SetEmissionIntensity(float intensity) {
    if (engine::Material* m = _materialInstance->Get())
        m->SetColor(kEmissionColor, _baseEmissionColor * std::exp2(intensity));
}

// Resetting to an empty sequence makes WriteTimer fall back to the full duration until Show stores
// the next fade.
void DangerZoneWarning::KillFade() {
    if (_fadeTween->IsActive()) _fadeTween->Kill();
    *_fadeTween = engine::Sequence();
}

void DangerZoneWarning::Show() {
    if (!_materialInstance->Get()) return;
    GetGameObject()->SetActive(true);
    SetAlpha(0);
    SetEmissionIntensity(HIDDEN_INTENSITY);
    KillFade();
    // The tween callbacks hold this reference and check it on each call, because the component may
    // be destroyed while the sequence still exists.
    const engine::Ref<DangerZoneWarning> self(this);
    auto alpha = [self] {
        const DangerZoneWarning* w = self.Get();
        const engine::Material* m = w ? w->_materialInstance->Get() : nullptr;
        return m ? m->GetColor().a : 0.0f;
    };
    auto setAlpha = [self](float a) {
        if (DangerZoneWarning* w = self.Get()) w->SetAlpha(a);
    };
    // The intensity is not read back from the colour: the sweep always runs from hidden to full.
    auto intensity = [] { return HIDDEN_INTENSITY; };
    auto setIntensity = [self](float i) {
        if (DangerZoneWarning* w = self.Get()) w->SetEmissionIntensity(i);
    };
    engine::Sequence fade = engine::DOTween::Sequence();
    // Both tweens share one time span. The intensity is an exponent, so a linear sweep from -10 to
    // 0 doubles the emission ten times, every 0.15 s in a 1.5 s fade.
    fade.Append(engine::DOTween::To(alpha, setAlpha, _targetAlpha, _fadeDuration).SetEase(engine::Ease::Linear))
        .Join(engine::DOTween::To(intensity, setIntensity, 0.0f, _fadeDuration).SetEase(engine::Ease::Linear))
        .OnComplete([self] {
            if (DangerZoneWarning* w = self.Get()) w->OnFadeComplete.Invoke();
        });
    if (_timerText) {
        fade.OnUpdate([self] {
            if (DangerZoneWarning* w = self.Get()) w->WriteTimer();
        });
        // Written here so the text is right before the first update; `_fadeTween` is still empty,
        // so the full duration appears.
        WriteTimer();
    }
    _fadeTween = fade.SetLink(GetGameObject());
}

void DangerZoneWarning::WriteTimer() {
    engine::Text* text = _timerText.Get();
    if (!text) return;
    // Before the fade's first update the sequence reads 0 of 0: show the whole fade then.
    const engine::Sequence& fade = *_fadeTween;
    // With a 1.5 s fade and 0.5 s elapsed this gives "1.0"; the clamp below keeps an overshoot
    // from showing a negative time.
    const float remaining = fade.IsActive() ? fade.Duration() - fade.Elapsed() : _fadeDuration;
    text->SetText(engine::ToString(std::max(remaining, 0.0f), "F1"));
}

void DangerZoneWarning::Hide() {
    // The fade is stopped first so that it cannot write over the hidden values set next.
    KillFade();
    SetAlpha(0);
    SetEmissionIntensity(HIDDEN_INTENSITY);
    GetGameObject()->SetActive(false);
}

}  // namespace game
