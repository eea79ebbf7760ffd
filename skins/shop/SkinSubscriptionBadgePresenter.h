#pragma once
// The VIP badge of one tile: while the skin is not owned and the subscription will grant it, the tile tells in
// how many days (under two weeks) or that it comes soon; otherwise the badge is hidden. It follows the skin's
// purchase and every change of the subscription's schedule between Initialize and Dispose.
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace game {

class ISkin;
class SkinView;
class SubscriptionRewardService;

class SkinSubscriptionBadgePresenter {
public:
    /// Translation key of the days badge; a format with the number of days.
    static constexpr const char* FREE_IN_DAYS_KEY = "VIP Club/VIP free in x d";
    /// Translation key of the badge for skins two weeks or more away.
    static constexpr const char* FREE_SOON_KEY = "VIP Club/VIP free soon";
    /// Below this many days the badge counts the days.
    static constexpr int DAYS_SHOWN_BELOW = 15;

    SkinSubscriptionBadgePresenter(ISkin& skin, SkinView& view, SubscriptionRewardService& sub);
    SkinSubscriptionBadgePresenter(const SkinSubscriptionBadgePresenter&) = delete;
    SkinSubscriptionBadgePresenter& operator=(const SkinSubscriptionBadgePresenter&) = delete;

    /// Shows the badge as it stands and starts following the skin and the schedule.
    void Initialize();
    /// Shows or hides the badge for the skin's state now.
    void Refresh();
    /// Stops following.
    void Dispose();

private:
    ISkin& _skin;
    engine::Ref<SkinView> _view;
    SubscriptionRewardService& _sub;
    engine::EventToken _boughtToken{};
    engine::EventToken _scheduleToken{};
    engine::Lifetime _lifetime;  // last: it ends first
};

}  // namespace game
