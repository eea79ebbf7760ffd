/*
 * Runs one press as a single tween sequence: cap down, OnPressed, wait, cap up, release.
 * `_isPressed` is set at the start and cleared by the last callback, and contacts are ignored in
 * between. Materials change outside the tweens, at the very start and at the very end.
 */
#include "modes/levelobjects/TriggerButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(TriggerButton, FW_FIELD(OnPressed), FW_FIELD(_button), FW_FIELD(_normalMaterial),
                      FW_FIELD(_pressedMaterial), FW_FIELD(_pressedTime), FW_METHOD(Press))

void TriggerButton::OnTriggerEnter(engine::Collider& other) {
    if (!_isPressed && RunnerLookup::FindRunner(other)) Press();
}

void TriggerButton::Press() {
    // Set before the sequence is built, so another collider of the same runner cannot start a
    // second press.
    _isPressed = true;
    engine::MeshRenderer* cap = _button.Get();
    if (cap) cap->SetSharedMaterial(_pressedMaterial.Get());
    engine::Transform* capTransform = cap ? cap->GetTransform() : nullptr;
    // The resting height is read here and is the target of the way up: a cap at 0.3 sinks to 0.175
    // and returns to 0.3.
    const float height = capTransform ? capTransform->GetLocalPosition().y : 0;
    // The sequence dies with the button's object; the callbacks still check that the button is there.
    const engine::Ref<TriggerButton> self(this);
    engine::Sequence sequence = engine::DOTween::Sequence();
    // Without a cap the button keeps its timing.
    if (capTransform)
        sequence.Append(engine::DOLocalMoveY(capTransform, height - PRESS_DEPTH, PRESS_MOVE_TIME));
    else
        sequence.AppendInterval(PRESS_MOVE_TIME);
    sequence.AppendCallback([self] {
        if (TriggerButton* button = self.Get()) button->OnPressed.Invoke();
    });
    // Counted from when the cap is down: with the default 2 s OnPressed runs at 0.2 s, the cap
    // starts up at 2.2 s and the release comes at 2.4 s.
    sequence.AppendInterval(_pressedTime);
    if (capTransform)
        sequence.Append(engine::DOLocalMoveY(capTransform, height, PRESS_MOVE_TIME));
    else
        sequence.AppendInterval(PRESS_MOVE_TIME);
    sequence.AppendCallback([self] {
        if (TriggerButton* button = self.Get()) button->Release();
    });
    sequence.SetLink(GetGameObject());
}

void TriggerButton::Release() {
    _isPressed = false;
    if (engine::MeshRenderer* cap = _button.Get()) cap->SetSharedMaterial(_normalMaterial.Get());
}

}  // namespace game
