/*
 * Start subscribes to the last checkpoint and then switches the arrow's object off; the
 * checkpoint's event calls Enable, which picks the first gate and switches the object back on.
 * After that Update turns and scales the arrow from the place it was left in, and only then moves
 * it to the rider. Direction and size therefore trail the rider by one update.
 */
#include "modes/worlds/TutorialArrow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "framework/startup/ServiceLocator.h"
#include "player/registry/PlayerService.h"

namespace game {

FW_REGISTER_COMPONENT(TutorialArrow, FW_FIELD(_checkpointsManager), FW_FIELD(_gateGenerator), FW_FIELD(_player),
                      FW_FIELD(_target), FW_METHOD(Enable))

float TutorialArrow::ScaleFor(float sqrDistance) {
    // The cap is met at a squared distance of 9, since 9 / 15 = 0.6, so the arrow shrinks only
    // within 3 units.
    return std::min(sqrDistance / SCALE_DIVISOR, MAX_SCALE);
}

void TutorialArrow::Start() {
    FindPlayer();
    if (const CheckpointsManager* manager = _checkpointsManager.Get())
        if (Checkpoint* last = manager->LastCheckpoint()) {
            _last = last;
            _reachedToken = last->onReached.Add(this, [this](int number) { Enable(number); });
        }
    // The subscription stays in place while the object is off, so the event can still wake it.
    GetGameObject()->SetActive(false);
}

void TutorialArrow::FindPlayer() {
    // The rider may register after this arrow starts, and comes back anew after a skin change.
    if (!_player.Get() && ServiceLocator::HasService<PlayerService>())
        _player = ServiceLocator::GetService<PlayerService>().PlayerTransform();
}

void TutorialArrow::OnDestroy() {
    if (Checkpoint* last = _last.Get()) last->onReached.Remove(_reachedToken);
}

void TutorialArrow::Enable(int /*number*/) {
    // A single world is the current one and has no gate to point at.
    const GateGenerator* generator = _gateGenerator.Get();
    if (!generator || generator->Gates().empty()) return;
    WorldGate* first = generator->Gates().front().Get();
    if (!first) return;
    GetGameObject()->SetActive(true);
    SetTarget(first->GetTransform());
}

void TutorialArrow::SetTarget(engine::Transform* target) {
    _target = target;
}

void TutorialArrow::Update() {
    const engine::Transform* target = _target.Get();
    if (!target) return;
    engine::Transform* arrow = GetTransform();
    const engine::Vector3 toTarget = target->GetPosition() - arrow->GetPosition();
    const engine::Vector3 flat(toTarget.x, 0, toTarget.z);
    // Straight above or below the target the flat vector is zero and gives no direction, so the
    // last rotation is kept.
    if (flat.SqrMagnitude() > 0) arrow->SetRotation(engine::Quaternion::LookRotation(flat));
    const float scale = ScaleFor(toTarget.SqrMagnitude());
    arrow->SetLocalScale(engine::Vector3(scale, scale, scale));
    FindPlayer();
    if (const engine::Transform* player = _player.Get()) arrow->SetPosition(player->GetPosition());
}

}  // namespace game
