/*
 * Turns a runner's touch into one tween sequence that warns, drops, hides and restores the
 * platform. Start fits the trigger and the touch mark to the mesh and stores the resting height;
 * OnTriggerEnter filters touches and calls Disappear, which lays out the whole timeline in
 * advance. `_isDisappear` is set there and cleared only by Restore at the end, so sequences never
 * overlap.
 */
#include "modes/levelobjects/DisappearingPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(DisappearingPlatform, FW_FIELD(_interactWithBot), FW_FIELD(_touchEffectTransfrom),
                      FW_FIELD(_touchEffectContainer), FW_FIELD(_touchEffectRenderer), FW_FIELD(_meshRenderer),
                      FW_FIELD(_collider), FW_FIELD(_trigger), FW_FIELD(_triggerEnabled), FW_FIELD(_meshFilter),
                      FW_FIELD(_disappearingTime), FW_FIELD(_triggerExtraHeight))

namespace {

/// Tweens the alpha of a material's colour; the material may be destroyed meanwhile.
engine::Tween FadeMaterial(engine::Material* material, float alpha, float duration) {
    // Both tween callbacks test this reference: a destroyed material reads as a clear colour and
    // writes to it are dropped.
    const engine::Ref<engine::Material> ref(material);
    return engine::DOTween::ToAlpha([ref] { return ref ? ref->GetColor() : engine::Color::clear(); },
                                    [ref](engine::Color c) {
                                        if (ref) ref->SetColor(c);
                                    },
                                    alpha, duration);
}

}  // namespace

void DisappearingPlatform::Start() {
    _startHeight = GetTransform()->GetLocalPosition().y;
    engine::BoxCollider* trigger = _trigger.Get();
    const engine::MeshRenderer* renderer = _meshRenderer.Get();
    const engine::MeshFilter* filter = _meshFilter.Get();
    const engine::Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
    if (renderer) {
        const engine::Vector3 centre = renderer->GetLocalBounds().center;
        if (trigger) trigger->SetCenter(centre);
        if (engine::Transform* container = _touchEffectContainer.Get()) container->SetLocalPosition(centre);
    }
    if (mesh) {
        const engine::Vector3 size = mesh->GetBounds().size();
        if (trigger) trigger->SetSize(size);
        if (engine::Transform* mark = _touchEffectTransfrom.Get()) mark->SetLocalScale(size);
    }
    // Growing the height by the extra and lifting the centre by half of it keeps the bottom in
    // place and moves only the top. A mesh 1 high centred at 0 with an extra of 0.65 gets a height
    // of 1.65 and a centre of 0.325, so it spans -0.5 to 1.15. This must follow the fitting above,
    // which would overwrite it.
    if (trigger) {
        trigger->SetSize(trigger->GetSize() + engine::Vector3(0, _triggerExtraHeight, 0));
        trigger->SetCenter(trigger->GetCenter() + engine::Vector3(0, _triggerExtraHeight / 2, 0));
        trigger->SetEnabled(_triggerEnabled);
    }
}

void DisappearingPlatform::OnTriggerEnter(engine::Collider& other) {
    // Colliders that belong to no runner are ignored, as are touches while a sequence is running.
    if (_isDisappear || !RunnerLookup::FindRunner(other)) return;
    const bool isPlayer =
        other.GetGameObject()->GetLayer() == engine::LayerMask::NameToLayer(RunnerLookup::PLAYER_LAYER);
    if (isPlayer || _interactWithBot) Disappear();
}

void DisappearingPlatform::SetCollidersEnabled(bool enabled) {
    // A trigger that Start left disabled by `_triggerEnabled` must not be switched on when the
    // platform returns.
    if (_triggerEnabled)
        if (engine::BoxCollider* trigger = _trigger.Get()) trigger->SetEnabled(enabled);
    if (engine::Collider* solid = _collider.Get()) solid->SetEnabled(enabled);
}

// With the default 1.4 s warning the timeline is: mark until 1.4, sink until 1.6, gone until 2.6,
// rise until 2.8, then Restore.
void DisappearingPlatform::Disappear() {
    _isDisappear = true;
    const engine::Ref<DisappearingPlatform> self(this);
    engine::Transform* platform = GetTransform();
    engine::Sequence sequence = engine::DOTween::Sequence();

    if (engine::Transform* mark = _touchEffectTransfrom.Get()) mark->GetGameObject()->SetActive(true);
    engine::Transform* container = _touchEffectContainer.Get();
    engine::MeshRenderer* markRenderer = _touchEffectRenderer.Get();
    engine::Material* markMaterial = markRenderer ? markRenderer->GetMaterial() : nullptr;
    // Growth and fade of the mark are both inserted at time 0, so they run together and the steps
    // appended later start after them.
    if (container)
        sequence.Insert(0, engine::DOScale(container, MARK_GROWTH, _disappearingTime).SetEase(engine::Ease::OutCirc));
    if (markMaterial)
        sequence.Insert(0, FadeMaterial(markMaterial, 0, _disappearingTime).SetEase(engine::Ease::OutCirc));
    // The warning runs its full time even without a mark to show.
    if (!container && !markMaterial) sequence.AppendInterval(_disappearingTime);

    // The colliders go off before the sinking starts, so a runner drops through at once instead of
    // riding the platform down.
    sequence.AppendCallback([self] {
        if (DisappearingPlatform* p = self.Get()) p->SetCollidersEnabled(false);
    });
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    const std::vector<engine::Material*> materials =
        renderer ? renderer->GetMaterials() : std::vector<engine::Material*>();
    // The target is computed from the stored height, not the current one, so repeated cycles do
    // not drift.
    sequence.Append(engine::DOLocalMoveY(platform, _startHeight - SINK_DEPTH, SINK_TIME));
    for (engine::Material* m : materials)
        if (m) sequence.Join(FadeMaterial(m, 0, SINK_TIME));
    sequence.AppendInterval(GONE_TIME);
    // The platform is solid again from the start of its rise, while still lowered and faded. A
    // touch in this phase is ignored because the flag is cleared only in Restore.
    sequence.AppendCallback([self] {
        if (DisappearingPlatform* p = self.Get()) p->SetCollidersEnabled(true);
    });
    sequence.Append(engine::DOLocalMoveY(platform, _startHeight, SINK_TIME));
    // The same materials fade back to an alpha of 1, whatever alpha they had before the touch.
    for (engine::Material* m : materials)
        if (m) sequence.Join(FadeMaterial(m, 1, SINK_TIME));
    sequence.AppendCallback([self] {
        if (DisappearingPlatform* p = self.Get()) p->Restore();
    });
    sequence.SetLink(GetGameObject());
}

// Undoes the growth and fade of the mark. Without the colour reset, its alpha would stay at 0 and
// the next touch would show nothing; the colour is a fixed opaque red, not the one the mark had
// before.
void DisappearingPlatform::Restore() {
    if (engine::Transform* mark = _touchEffectTransfrom.Get()) mark->GetGameObject()->SetActive(false);
    if (engine::Transform* container = _touchEffectContainer.Get()) container->SetLocalScale(engine::Vector3::one());
    if (engine::MeshRenderer* markRenderer = _touchEffectRenderer.Get())
        if (engine::Material* material = markRenderer->GetMaterial()) material->SetColor(engine::Color(1, 0, 0, 1));
    _isDisappear = false;
}

}  // namespace game
