/*
 * Pushes the bank's balance into the field view, once on Initialize and then on each change event.
 * The token records whether a subscription exists, so repeating Initialize or Dispose never adds
 * or removes a second one.
 */
#include "skins/currency/MoneyModelView.h"

#include "skins/currency/IMoneyBank.h"
#include "skins/currency/IntFieldView.h"

namespace game {

MoneyModelView::MoneyModelView(IMoneyBank& moneyBank, IntFieldView* view) : _moneyBank(moneyBank), _view(view) {}

MoneyModelView::~MoneyModelView() {
    Dispose();
}

void MoneyModelView::Initialize() {
    if (!_subscription) _subscription = _moneyBank.OnMoneyChanged.Add([this] { Show(); });
    Show();
}

void MoneyModelView::Dispose() {
    if (_subscription) _moneyBank.OnMoneyChanged.Remove(_subscription);
    _subscription = {};
}

void MoneyModelView::Show() {
    if (IntFieldView* view = _view.Get()) view->SetCoins(_moneyBank.GetMoney());
}

}  // namespace game
