/*
 * Links the ramp button to the spawner in both directions. Start finds the two ends and
 * subscribes; from then on a press calls Spawn, and the spawner's event leads back to UpdateCount.
 * The event does not fire as a reload progresses, so a routine polls the time left until it
 * reaches 0.
 */
#include "player/abilities/RampButtonViewModel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "player/abilities/RampButtonView.h"
#include "player/abilities/RampSpawner.h"

namespace game {

FW_REGISTER_COMPONENT(RampButtonViewModel, FW_FIELD(_rampSpawner), FW_FIELD(_rampButtonView))

void RampButtonViewModel::Start() {
    if (!_rampSpawner) _rampSpawner = engine::GameObject::FindObjectOfType<RampSpawner>();
    RampSpawner* spawner = _rampSpawner.Get();
    RampButtonView* view = _rampButtonView.Get();
    if (!view) return;
    if (!spawner) {
        // A scene without ramps: no button that does nothing.
        view->GetGameObject()->SetActive(false);
        return;
    }
    if (engine::Button* button = view->Button()) button->onClick.Add(this, &RampButtonViewModel::OnPressed);
    spawner->onRampCountChanged.Add(this, &RampButtonViewModel::UpdateCount);
    // The spawner may have raised its first event before this subscription, so the current state
    // is pulled once.
    UpdateCount();
}

void RampButtonViewModel::OnDestroy() {
    if (RampSpawner* spawner = _rampSpawner.Get())
        spawner->onRampCountChanged.Remove(this, &RampButtonViewModel::UpdateCount);
}

void RampButtonViewModel::UpdateCount() {
    RampSpawner* spawner = _rampSpawner.Get();
    RampButtonView* view = _rampButtonView.Get();
    if (!spawner || !view) return;
    view->SetCount(spawner->Current(), spawner->Max());
    // The running check keeps a second spawn during a reload from starting a second routine.
    if (spawner->ReloadTimeLeft() > 0 && !_reloadRefresh.IsRunning()) _reloadRefresh = StartRoutine(RefreshReload());
    if (engine::Button* button = view->Button()) button->SetInteractable(spawner->Current() > 0);
}

engine::Routine RampButtonViewModel::RefreshReload() {
    while (true) {
        RampSpawner* spawner = _rampSpawner.Get();
        RampButtonView* view = _rampButtonView.Get();
        if (!spawner || !view) break;
        const float reloadTime = spawner->ReloadTime();
        const float left = spawner->ReloadTimeLeft();
        // With 2 s left of 5 s the fill is 0.6; a reload time of 0 shows a full image.
        view->SetReload(reloadTime > 0 ? 1 - left / reloadTime : 1);
        // Tested after the fill is written, so the last pass leaves the image at 1.
        if (left <= 0) break;
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }
}

void RampButtonViewModel::OnPressed() {
    if (RampSpawner* spawner = _rampSpawner.Get()) spawner->Spawn();
}

}  // namespace game
