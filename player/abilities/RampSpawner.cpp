/*
 * Keeps the stock of ramp charges and turns a charge into a placed ramp. Start fills the stock
 * from the scene's values, then applies the remote ones, at once or when they load. Spawn spends a
 * charge and makes sure the single reload routine runs; that routine brings charges back until the
 * stock is full. Changes to the stock are announced through onRampCountChanged, which listeners
 * answer by reading the getters, so the fields must be up to date before it is raised.
 */
#include "player/abilities/RampSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/audio/AudioManager.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "player/abilities/Ramp.h"
#include "player/abilities/RampPool.h"
#include "player/bike/BikeController.h"
#include "player/registry/PlayerService.h"

namespace game {

FW_REGISTER_COMPONENT(RampSpawner, FW_FIELD(_distance), FW_FIELD(_maxRamp), FW_FIELD(_reloadTime),
                      FW_FIELD(_rampLifetime))

engine::Vector3 RampSpawner::RampPosition(const engine::Vector3& bikePosition, const engine::Vector3& bikeForward,
                                          const engine::Vector3& velocity, float speedPercentage, float distance) {
    const engine::Vector3 travel = velocity.Normalized();
    // At distance 3 a bike at rest gets its ramp 3 units ahead, at half speed 3.75 and at full
    // speed 4.5.
    const float ahead = distance * (1 + 0.5f * speedPercentage);
    return bikePosition + bikeForward * ahead + engine::Vector3::down() + travel;
}

engine::Quaternion RampSpawner::RampRotation(float bikeYaw) {
    return engine::Quaternion::Euler(RAMP_PITCH, bikeYaw, 0);
}

void RampSpawner::Start() {
    _rampPool = RampPool::Instance();
    if (ServiceLocator::HasService<PlayerService>()) {
        _playerService = &ServiceLocator::GetService<PlayerService>();
        _playerSubscription = _playerService->onPlayerChanged.Add(this, &RampSpawner::TakePlayer);
    }
    // A player registered before the subscription raises no further event, so it is fetched
    // directly.
    TakePlayer();
    // Must come before SetConfigs, which compares the charges with the scene's maximum to see
    // whether any was spent.
    _current = _max = _maxRamp;
    if (ServiceLocator::HasService<IRemoteConfig>()) {
        _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
        if (_remoteConfig->IsLoaded())
            SetConfigs();
        else
            _loadedSubscription = _remoteConfig->Loaded.Add(this, &RampSpawner::SetConfigs);
    }
    onRampCountChanged.Invoke();
}

void RampSpawner::OnDestroy() {
    Unsubscribe();
}

void RampSpawner::TakePlayer() {
    _player = _playerService ? _playerService->BikeController() : nullptr;
}

void RampSpawner::SetConfigs() {
    if (!_remoteConfig) return;
    const int remoteMax = _remoteConfig->GetInt(MAX_RAMPS_KEY);
    const int newMax = remoteMax > 0 ? remoteMax : _max;
    // From a scene maximum of 3: a full stock with a remote 5 becomes 5, and with a remote 2
    // becomes 2. With one charge spent and a remote 5 it stays at 2, and the reload brings the
    // rest.
    if (newMax < _current || _current == _maxRamp) _current = newMax;
    _max = newMax;
    // A countdown already running keeps its old length; the new time counts from the next pass of
    // Reload.
    if (const int reload = _remoteConfig->GetInt(RELOAD_TIME_KEY); reload > 0) _reloadTime = float(reload);
    if (const int lifetime = _remoteConfig->GetInt(LIFETIME_KEY); lifetime > 0) _rampLifetime = float(lifetime);
    // A lower maximum may leave the stock full while a reload runs: that reload has nothing left to bring back.
    if (_current >= _max)
        StopReload();
    else if (!_reloadCoroutine.IsRunning())
        StartReload();
    onRampCountChanged.Invoke();
}

void RampSpawner::Spawn() {
    if (_current <= 0) return;
    BikeController* bike = _player.Get();
    RampPool* pool = _rampPool.Get();
    if (!bike || !pool) return;
    const engine::Transform* bikeTransform = bike->GetTransform();
    const engine::Rigidbody* body = bike->Rigidbody();
    const engine::Vector3 velocity = body ? body->GetVelocity() : engine::Vector3::zero();
    const engine::Vector3 position = RampPosition(bikeTransform->GetPosition(), bikeTransform->GetForward(), velocity,
                                                  bike->MaxHorizontalSpeedPercentage(), _distance);
    // Only the yaw is passed on, so a bike that leans or pitches does not tilt the ramp.
    Ramp* ramp = pool->GetRamp(position, RampRotation(bikeTransform->GetEulerAngles().y));
    if (!ramp) return;
    ramp->SetLifetime(_rampLifetime);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->GetClips().rampSpawn, 1, SoundChanel::First);
    // The charge is spent only here, after every early return, so a failed placement costs
    // nothing. It also has to drop before the reload starts, since Reload ends at once on a full
    // stock.
    --_current;
    // A running reload keeps its countdown; the charge just spent waits its turn behind it.
    if (!_reloadCoroutine.IsRunning()) StartReload();
    onRampCountChanged.Invoke();
}

void RampSpawner::StartReload() {
    _reloadCoroutine = StartRoutine(Reload());
}

void RampSpawner::StopReload() {
    // A stopped routine never reaches its own clean-up, so the handle and the time left are reset
    // here.
    StopRoutine(_reloadCoroutine);
    _reloadCoroutine = {};
    _reloadTimeLeft = 0;
}

engine::Routine RampSpawner::Reload() {
    // One charge per pass; the next pass starts in the same frame, so a chain of reloads never shows a gap.
    while (_current < _max) {
        // Each pass starts from the full reload time, without carrying over the last frame's
        // overshoot. At a reload time of 0 the wait is skipped and all missing charges return in
        // one go.
        _reloadTimeLeft = _reloadTime;
        while (_reloadTimeLeft > 0) {
            co_await engine::NextFrame{};
            _reloadTimeLeft -= engine::Time::deltaTime();
        }
        _reloadTimeLeft = 0;
        _current = std::min(_current + 1, _max);
        onRampCountChanged.Invoke();
    }
    _reloadCoroutine = {};
}

void RampSpawner::Unsubscribe() {
    // The stored pointer is used only if the locator still holds that same service; after a reset
    // or a replacement the token is just dropped.
    if (_loadedSubscription && ServiceLocator::HasService<IRemoteConfig>() &&
        &ServiceLocator::GetService<IRemoteConfig>() == _remoteConfig)
        _remoteConfig->Loaded.Remove(_loadedSubscription);
    if (_playerSubscription && ServiceLocator::HasService<PlayerService>() &&
        &ServiceLocator::GetService<PlayerService>() == _playerService)
        _playerService->onPlayerChanged.Remove(_playerSubscription);
    _loadedSubscription = {};
    _playerSubscription = {};
}

}  // namespace game
