#pragma once
// The glowing box that announces a cyclic obstacle: Show fades a see-through copy of `_material` in (alpha up to
// `_targetAlpha`, emission up from nothing) over `_fadeDuration`, counting the time left on `_timerText` when one
// is set; Hide puts it out. The box is a cube made when the warning is created, with no collider, so runners pass
// through it. Without `_material` the warning reports it once and never shows.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class DangerZoneWarning : public engine::Component {
    ENGINE_COMPONENT(DangerZoneWarning)

public:
    /// Emission intensity (a power of two on the base emission colour) while hidden and at the start of a fade.
    static constexpr float HIDDEN_INTENSITY = -10;

    /// Raised when a fade in has run to its end.
    engine::Event<> OnFadeComplete;

    /// Seconds a fade in takes.
    float FadeDuration() const { return _fadeDuration; }
    /// Shows the box and fades it in from nothing (a fade already running starts over).
    void Show();
    /// Stops a fade and hides the box.
    void Hide();

    ///@name State
    /// The warning's own copy of the material (null without a material).
    engine::Material* MaterialInstance() const { return _materialInstance->Get(); }

    ///@name Lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
    void SetEmissionIntensity(float intensity);
    void WriteTimer();
    void KillFade();

    engine::Vector3 _size{1, 1, 1};
    engine::Ref<engine::Material> _material;
    float _fadeDuration = 1;
    float _targetAlpha = 0.4f;
    engine::Ref<engine::Text> _timerText;

    RuntimeOnly<engine::Ref<engine::Material>> _materialInstance;
    RuntimeOnly<engine::Ref<engine::MeshRenderer>> _meshRenderer;
    RuntimeOnly<engine::Sequence> _fadeTween;
    engine::Color _baseEmissionColor;
};

}  // namespace game
