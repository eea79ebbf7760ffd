/*
 * Keeps the subscription badge of one shop tile current. Each update reads ownership and the days
 * until the subscription unlocks the skin afresh, so both events can share one refresh and nothing
 * is cached between calls. Initialize draws once and subscribes; Dispose undoes the subscriptions.
 */
#include "skins/shop/SkinSubscriptionBadgePresenter.h"

#include "engine/assets/Localization.h"
#include "monetization/subscription/SubscriptionRewardService.h"
#include "skins/shop/SkinView.h"
#include "skins/store/ISkin.h"

namespace game {

SkinSubscriptionBadgePresenter::SkinSubscriptionBadgePresenter(ISkin& skin, SkinView& view,
                                                               SubscriptionRewardService& sub)
    : _skin(skin), _view(&view), _sub(sub) {}

void SkinSubscriptionBadgePresenter::Initialize() {
    Refresh();
    // A token already held means the handler is attached, so a repeated call only redraws.
    if (!_boughtToken) _boughtToken = _skin.onBoughtEvent.Add(_lifetime, [this] { Refresh(); });
    if (!_scheduleToken) _scheduleToken = _sub.onSkinScheduleUpdated.Add(_lifetime, [this] { Refresh(); });
}

void SkinSubscriptionBadgePresenter::Refresh() {
    SkinView* view = _view.Get();
    if (!view) return;
    if (!_skin.IsBought()) {
        const int days = _sub.GetDaysUntilSkinUnlock(_skin.Id());
        if (days > 0) {
            // At 14 days the text carries the number, at 15 it is the general one; zero or less
            // ends in the hidden badge below.
            view->SetSubscriptionBadge(days < DAYS_SHOWN_BELOW ? engine::Localization::Get(FREE_IN_DAYS_KEY, days)
                                                               : engine::Localization::Get(FREE_SOON_KEY));
            return;
        }
    }
    view->HideSubscriptionBadge();
}

void SkinSubscriptionBadgePresenter::Dispose() {
    if (_boughtToken) _skin.onBoughtEvent.Remove(_boughtToken);
    if (_scheduleToken) _sub.onSkinScheduleUpdated.Remove(_scheduleToken);
    _boughtToken = {};
    _scheduleToken = {};
}

}  // namespace game
