#pragma once
// The player's ramp charges and the placing of ramps. `Spawn` (bound to the ramp button) puts a ramp from RampPool
// ahead of the moving player's bike and spends a charge; charges come back one at a time, one per reload time,
// never above the maximum. The remote keys "max_ramps", "ramp_reload_time" and "ramp_lifetime" override the scene's
// values when above 0, also when they arrive after the first frame.
//
// The player's bike is taken on the first frame and again whenever another player registers; with no player,
// Spawn does nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class BikeController;
class IRemoteConfig;
class PlayerService;
class RampPool;

class RampSpawner : public engine::Component {
    ENGINE_COMPONENT(RampSpawner)

public:
    ///@name Remote keys (ints; 0 or below, or absent, keep the scene's value)
    static constexpr const char* MAX_RAMPS_KEY = "max_ramps";
    static constexpr const char* RELOAD_TIME_KEY = "ramp_reload_time";
    static constexpr const char* LIFETIME_KEY = "ramp_lifetime";
    ///@name Placement
    /// Pitch of a placed ramp, degrees (negative tilts its forward axis up).
    static constexpr float RAMP_PITCH = -15.0f;

    /// Raised whenever the charges, the maximum or a reload change.
    engine::Event<> onRampCountChanged;

    /// Places a ramp ahead of the player's bike when a charge is left (else nothing), plays "rampSpawn", spends
    /// the charge and starts reloading.
    void Spawn();
    /// Applies the remote values: a new maximum cuts the charges down to it, or fills them up when none was
    /// spent yet; the reload time and the lifetime of later ramps change.
    void SetConfigs();

    ///@name Charges
    int Current() const { return _current; }
    int Max() const { return _max; }
    /// Seconds until the next charge is back; 0 when no reload runs.
    float ReloadTimeLeft() const { return _reloadTimeLeft; }
    /// Seconds a charge takes to come back.
    float ReloadTime() const { return _reloadTime; }
    /// Seconds a new ramp stands.
    float RampLifetime() const { return _rampLifetime; }

    /// Where a ramp goes for a bike at `bikePosition` facing `bikeForward` (yaw `bikeYaw`, degrees), moving along
    /// `velocity` at `speedPercentage` of its max speed: `distance` × (1 + 0.5 × the percentage) ahead along its
    /// forward axis, one unit down and one unit along its travel (none at rest).
    static engine::Vector3 RampPosition(const engine::Vector3& bikePosition, const engine::Vector3& bikeForward,
                                        const engine::Vector3& velocity, float speedPercentage, float distance);
    /// The bike's yaw with the ramp's pitch and no roll.
    static engine::Quaternion RampRotation(float bikeYaw);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TakePlayer();
    void StartReload();
    void StopReload();
    engine::Routine Reload();
    void Unsubscribe();

    float _distance = 0;
    int _maxRamp = 0;
    float _reloadTime = 0;
    float _rampLifetime = 0;

    engine::Ref<BikeController> _player;
    IRemoteConfig* _remoteConfig = nullptr;   // a service: lives for the whole run
    PlayerService* _playerService = nullptr;  // a service: lives for the whole run
    engine::Ref<RampPool> _rampPool;
    engine::EventToken _loadedSubscription;
    engine::EventToken _playerSubscription;

    int _current = 0;
    int _max = 0;
    float _reloadTimeLeft = 0;
    engine::RoutineHandle _reloadCoroutine;
};

}  // namespace game
