#pragma once
// Decides, on each death of the player in an obby level, whether the death screen opens or the rider simply goes
// back to the last checkpoint after a second. The screen opens on every `_attemps`-th death since the last
// checkpoint, on every death while an interstitial is ready, or on every death with `_isOneDeath`; never once the
// run is finished (unless `_isOneDeath`). With lives on, deaths are counted by lost lives while lives remain: the
// death that takes the last one is the lives-over popup's.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class CheckpointInteractor;
class DangerZoneDetector;
class DeathScreenLogic;
class DeathScreenView;
class Health;
class IAdManager;
class IRemoteConfig;
class Skiper;

class DeathScreenControler : public engine::Component {
    ENGINE_COMPONENT(DeathScreenControler)

public:
    /// Remote keys it reads.
    static constexpr const char* ATTEMPS_KEY = "attemps_for_death_screen";
    static constexpr const char* ENABLE_HEALTH_KEY = "enable_health";

    void Start() override;
    void OnDestroy() override;

private:
    void LoadAttemps();
    void IncreaseCounter();
    void OnHealthChanged();
    void ResetCounter(int checkpointNumber);
    void EnableCanvas();
    void ShowScreen();
    engine::Routine AliveAfterDelay();

    int _attemps = 3;
    engine::Ref<engine::Canvas> _gameCanvas;
    engine::Ref<DeathScreenView> _view;
    int _bonusTimeInSeconds = 300;
    engine::Ref<Skiper> _skiper;
    engine::Ref<Health> _health;
    bool _isOneDeath = false;
    engine::Ref<CheckpointInteractor> _checkpointInteractor;
    engine::Ref<DangerZoneDetector> _detector;
    IAdManager* _adManager = nullptr;  // services live for the whole run
    IRemoteConfig* _remoteConfig = nullptr;
    RuntimeOnly<std::shared_ptr<DeathScreenLogic>> _deathScreen;
    int _deathOnStageCounter = 0;
    bool _countsLives = false;
};

}  // namespace game
