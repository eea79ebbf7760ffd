#pragma once
// Opens when the lives run out: a rewarded ad restores `_extraHealthPointsForRewardedAd` lives and carries the
// rider on to the next checkpoint, alive again one physics step later (a run already past its last checkpoint goes
// back to the checkpoint instead). The scene adds a restart button beside the continue.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class DangerZoneDetector;
class Health;
class IAdManager;
class IRemoteConfig;
class SkipStoreService;
class Skiper;

class HealthIsOverPopup : public engine::Component {
    ENGINE_COMPONENT(HealthIsOverPopup)

public:
    static constexpr const char* EXTRA_HP_KEY = "extra_hp_for_ad";
    static constexpr const char* ENABLE_HEALTH_KEY = "enable_health";
    static constexpr const char* PLACEMENT = "add_health";

    /// The continue button: a rewarded ad for the extra lives.
    void ContinueForAd();

    void Start() override;
    void OnDestroy() override;

private:
    void ReadRemoteConfig();
    void Show();
    void OnContinueRewarded();
    engine::Routine ReviveAfterPhysicsStep();

    int _extraHealthPointsForRewardedAd = 2;
    engine::Ref<Health> _health;
    engine::Ref<DangerZoneDetector> _dangerZoneDetector;
    engine::Ref<engine::GameObject> _popup;
    engine::Ref<engine::Text> _extraHealthPointsText;
    engine::Ref<Skiper> _skiper;
    IAdManager* _adManager = nullptr;  // services live for the whole run
    IRemoteConfig* _remoteConfig = nullptr;
    SkipStoreService* _skipStore = nullptr;
    bool _showBound = false;
};

}  // namespace game
