/*
 * Ties one bonus to its cell through event subscriptions. Initialize subscribes and then draws
 * everything once; afterwards each event redraws just its own part of the cell. A user's click
 * goes to the bonus, and the bonus's change event brings the state back to the toggle. Dispose
 * undoes the subscriptions, after which Initialize may be called again.
 */
#include "player/promotion/BonusCellViewModel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "player/bonuses/Bonus.h"
#include "player/bonuses/BonusService.h"
#include "player/promotion/BonusCellView.h"

namespace game {

BonusCellViewModel::BonusCellViewModel(Bonus& bonus, BonusCellView& view, BonusService& bonusService)
    : _bonus(&bonus), _view(&view), _bonusService(&bonusService) {}

void BonusCellViewModel::Initialize() {
    // A second call would otherwise add every handler twice and overwrite the tokens needed to
    // remove the first set.
    if (_subscribed) return;
    _subscribed = true;
    _timeToken = _bonus->onLeftTimeUpdated.Add(_lifetime, [this] { UpdateTime(); });
    _activeToken = _bonus->onActiveChange.Add(_lifetime, [this] { ChangeToggleView(); });
    _countToken = _bonusService->onAvalableBonusesCountChanged.Add(_lifetime, [this] { UpdateNumber(); });
    if (BonusCellView* view = _view.Get()) {
        view->SetIcon(_bonus->Sprite());
        if (engine::Toggle* toggle = view->Toggle())
            _toggleToken = toggle->onValueChanged.Add(_lifetime, [this](bool on) { _bonus->SetActive(on); });
    }
    // The events report only later changes, so the present state is fetched here.
    UpdateTime();
    UpdateNumber();
    ChangeToggleView();
}

void BonusCellViewModel::UpdateTime() {
    if (BonusCellView* view = _view.Get()) view->SetLeftTime(static_cast<int>(_bonus->LeftTimeInSeconds()));
}

void BonusCellViewModel::UpdateNumber() {
    BonusCellView* view = _view.Get();
    if (!view) return;
    if (!_bonus->HasBonus()) {
        engine::Toggle* toggle = view->Toggle();
        // Cleared without notification, so that hiding the cell does not call SetActive on the
        // bonus through the toggle's handler.
        if (toggle && toggle->GetIsOn()) toggle->SetIsOnWithoutNotify(false);
        view->GetGameObject()->SetActive(false);
        return;
    }
    view->GetGameObject()->SetActive(true);
    // The index counts from 0 and the label from 1, so the first available bonus shows 1.
    view->SetNumber(_bonusService->GetAvailableBonusIndex(_bonus) + 1);
}

void BonusCellViewModel::ChangeToggleView() {
    BonusCellView* view = _view.Get();
    engine::Toggle* toggle = view ? view->Toggle() : nullptr;
    if (toggle && toggle->GetIsOn() != _bonus->Active()) toggle->SetIsOnWithoutNotify(_bonus->Active());
}

void BonusCellViewModel::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _bonus->onLeftTimeUpdated.Remove(_timeToken);
    _bonus->onActiveChange.Remove(_activeToken);
    _bonusService->onAvalableBonusesCountChanged.Remove(_countToken);
    // The cell may already be gone, so the view is looked up again before the toggle is touched.
    if (BonusCellView* view = _view.Get())
        if (engine::Toggle* toggle = view->Toggle()) toggle->onValueChanged.Remove(_toggleToken);
}

}  // namespace game
