#include "modes/levelobjects/Trigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(Trigger, FW_FIELD(onTriggerEnter), FW_FIELD(onTriggerExit), FW_FIELD(_interactWithBot))

void Trigger::Awake() {
    _collider = GetComponent<engine::Collider>();
}

BikeController* Trigger::CountedRunner(const engine::Collider& other) const {
    BikeController* runner = RunnerLookup::FindRunner(other);
    if (!runner) return nullptr;
    if (!_interactWithBot && !RunnerLookup::IsPlayerLayer(other)) return nullptr;
    return runner;
}

void Trigger::OnTriggerEnter(engine::Collider& other) {
    BikeController* runner = CountedRunner(other);
    if (!runner || !_overlaps.Enter(runner)) return;
    // A scene listener may destroy the runner or this volume at once.
    const engine::Ref<Trigger> self(this);
    const engine::Ref<BikeController> alive(runner);
    onTriggerEnter.Invoke();
    if (!self) return;
    if (BikeController* still = alive.Get()) OnEntered.Invoke(still);
    if (self) StartValidation();
}

void Trigger::OnEnable() {
    // Deactivating the volume stopped the check and dropped its pairs without exits; without it a runner that
    // left meanwhile would stay counted for good.
    if (!_overlaps.Empty()) StartValidation();
}

void Trigger::StartValidation() {
    if (!_validation.IsRunning() && GetGameObject()->IsActiveInHierarchy())
        _validation = StartRoutine(ValidateOverlaps());
}

void Trigger::OnTriggerExit(engine::Collider& other) {
    BikeController* runner = CountedRunner(other);
    if (runner && _overlaps.Exit(runner)) RaiseExit(runner);
}

void Trigger::ForceRemoveOverlap(BikeController* runner) {
    if (runner && _overlaps.Remove(runner)) RaiseExit(runner);
}

void Trigger::RaiseExit(BikeController* runner) {
    const engine::Ref<BikeController> alive(runner);
    onTriggerExit.Invoke();
    // A scene listener may have destroyed the runner at once.
    if (BikeController* still = alive.Get()) OnExited.Invoke(still);
}

engine::Routine Trigger::ValidateOverlaps() {
    do {
        co_await engine::WaitForSeconds(VALIDATION_INTERVAL);
        // Exit listeners may change the map: every drop starts the walk again.
        while (DropOneStale()) {
        }
    } while (!_overlaps.Empty());
}

bool Trigger::DropOneStale() {
    engine::Bounds bounds;
    if (const engine::Collider* own = _collider.Get())
        bounds = own->GetBounds();
    else
        bounds = engine::Bounds(GetTransform()->GetPosition(), engine::Vector3::zero());
    bounds.Expand(VALIDATION_MARGIN);
    const auto& entries = _overlaps.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        BikeController* runner = entries[i].runner.Get();
        if (!runner) {
            _overlaps.RemoveAt(i);  // destroyed inside: dropped without a word
            return true;
        }
        if (!runner->GetGameObject()->IsActiveInHierarchy() ||
            !bounds.Contains(runner->GetTransform()->GetPosition())) {
            _overlaps.RemoveAt(i);
            RaiseExit(runner);
            return true;
        }
    }
    return false;
}

}  // namespace game
