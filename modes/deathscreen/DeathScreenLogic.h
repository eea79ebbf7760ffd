#pragma once
// What the death screen offers and what its buttons do. It picks one rewarded offer by the cause of the death (a
// skip, a revive in place with the Ghost bonus, or a Spring or Rocket bonus, alternating over the level), and
// handles the free skip, the replay and a bought skip pack. Owned by DeathScreenControler, which hosts its routines
// and must outlive it; Dispose drops every subscription.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace game {

class BonusService;
class DangerZoneDetector;
class DeathScreenView;
class IRemoteConfig;
class SkipStoreService;
class Skiper;

class DeathScreenLogic {
public:
    ///@name Rewarded placements of the offers
    static constexpr const char* SKIP_PLACEMENT = "skip_on_death_screen";
    static constexpr const char* REVIVE_PLACEMENT = "revive_on_death_screen";
    static constexpr const char* BONUS_PLACEMENT = "bonus_on_death_screen";
    /// Remote seconds before the replay button fades in.
    static constexpr const char* NEXT_BUTTON_DELAY_KEY = "next_button_delay_in_offer";

    /// The screen closed.
    engine::Event<> onClosed;

    /// `host` runs the routines (a revive one physics step after a skip); services may be null in small tests.
    DeathScreenLogic(DeathScreenView* view, int bonusTimeInSeconds, Skiper* skiper, DangerZoneDetector* detector,
                     SkipStoreService* skipStoreService, BonusService* bonusService, engine::Component* routineHost,
                     IRemoteConfig* remoteConfig);
    ~DeathScreenLogic();
    DeathScreenLogic(const DeathScreenLogic&) = delete;
    DeathScreenLogic& operator=(const DeathScreenLogic&) = delete;

    /// Binds the view's buttons and reads the replay delay (now, or when the remote values arrive).
    void Init();
    /// Opens the screen with the offer for the last death.
    void ShowScreen();
    /// Unbinds everything; nothing runs afterwards.
    void Dispose();

private:
    void RegisterReward(std::function<void()> reward, const char* placement);
    void ShowSkip();
    void SetDelay();
    void GetReward();
    void SkipForAd();
    void Revive();
    void GetBonus();
    void UseFreeSkip();
    void Replay();
    void OnFreeSkipsBought();
    void Close();
    void ReviveAfterNextPhysicsStep();
    void BackToCheckpoint();

    engine::Ref<DeathScreenView> _view;
    int _bonusTimeInSeconds;
    engine::Ref<Skiper> _skiper;
    engine::Ref<DangerZoneDetector> _detector;
    SkipStoreService* _skipStoreService;  // services live for the whole run
    BonusService* _bonusService;
    engine::Ref<engine::Component> _host;
    IRemoteConfig* _remoteConfig;
    std::function<void()> grantReward;
    int _fellCounter = 0;
    int _dangerZoneCounter = 0;
    int _bonusCounter = 0;
    float _nextButtonDelay = 2;
    std::vector<std::function<void()>> _unbind;
    // Last member: ends first, so no handler runs on a half-destroyed logic.
    engine::Lifetime _lifetime;
};

}  // namespace game
