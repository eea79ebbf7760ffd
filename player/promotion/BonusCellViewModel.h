#pragma once
// Keeps one bonus cell in step with its bonus: the time left every frame, the number among the owned bonuses when
// that count changes, and the toggle both ways (the toggle switches the bonus, the bonus's state sets the toggle
// without notification). The cell hides while the bonus is not owned.
//
// The bonus and the service live for the whole run; the cell may go first, and is then left alone.
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace game {

class Bonus;
class BonusCellView;
class BonusService;

class BonusCellViewModel {
public:
    BonusCellViewModel(Bonus& bonus, BonusCellView& view, BonusService& bonusService);
    BonusCellViewModel(const BonusCellViewModel&) = delete;
    BonusCellViewModel& operator=(const BonusCellViewModel&) = delete;
    ~BonusCellViewModel() { Dispose(); }

    /// Subscribes to the bonus, the service and the toggle, then shows the current state.
    void Initialize();
    void UpdateTime();
    void UpdateNumber();
    void ChangeToggleView();
    /// Removes the subscriptions; safe to call twice.
    void Dispose();

private:
    Bonus* _bonus;
    engine::Ref<BonusCellView> _view;
    BonusService* _bonusService;
    engine::EventToken _timeToken{}, _activeToken{}, _countToken{}, _toggleToken{};
    bool _subscribed = false;
    // Last member: ends first, so no handler runs on a half-destroyed model.
    engine::Lifetime _lifetime;
};

}  // namespace game
