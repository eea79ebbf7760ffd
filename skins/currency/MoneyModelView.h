#pragma once
// Shows the coin balance on an IntFieldView and follows every change until disposed.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class IMoneyBank;
class IntFieldView;

class MoneyModelView {
public:
    /// The bank must outlive the view; the field may go first.
    MoneyModelView(IMoneyBank& moneyBank, IntFieldView* view);
    ~MoneyModelView();
    MoneyModelView(const MoneyModelView&) = delete;
    MoneyModelView& operator=(const MoneyModelView&) = delete;

    /// Shows the balance now and on every change.
    void Initialize();
    /// Stops following the balance.
    void Dispose();

private:
    void Show();

    IMoneyBank& _moneyBank;
    engine::Ref<IntFieldView> _view;
    engine::EventToken _subscription;
};

}  // namespace game
