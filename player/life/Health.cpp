#include "player/life/Health.h"

#include <algorithm>

#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(Health, FW_FIELD(_maxHealth), FW_FIELD(_dangerZoneDetector))

void Health::SetCurrent(int health) {
    _health = std::min(health, _maxHealth);
    onHealthChanged.Invoke();
}

void Health::Setup(int health) {
    SetCurrent(health);
}

void Health::Add(int value) {
    SetCurrent(_health + value);
}

void Health::DecreaseHealth() {
    _health = std::min(_health - 1, _maxHealth);
    onHealthChanged.Invoke();
    onHealthDecreased.Invoke();
    if (_health <= 0) onHealthIsOver.Invoke();
}

void Health::Awake() {
    if (ServiceLocator::HasService<IRemoteConfig>()) {
        _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
        if (_remoteConfig->IsLoaded()) {
            if (const int remoteMax = _remoteConfig->GetInt(MAX_HEALTH_KEY); remoteMax > 0) _maxHealth = remoteMax;
            if (_remoteConfig->GetBool(ENABLE_HEALTH_KEY))
                if (DangerZoneDetector* detector = _dangerZoneDetector.Get())
                    detector->onDied.Add(this, &Health::DecreaseHealth);
        } else {
            _remoteConfig->Loaded.Add(this, &Health::ApplyLoadedConfig);
        }
    }
    _health = _maxHealth;
    onHealthChanged.Invoke();
}

void Health::ApplyLoadedConfig() {
    if (const int remoteMax = _remoteConfig->GetInt(MAX_HEALTH_KEY); remoteMax > 0) {
        // The same share of the new maximum, in single precision, truncated. An old maximum of 0 or less counts
        // as full; the result is capped at the new maximum, so a full bar stays full.
        int rescaled = remoteMax;
        if (_maxHealth > 0) rescaled = int(float(_health) / float(_maxHealth) * float(remoteMax));
        _health = std::min(rescaled, remoteMax);
        // The maximum is in force before listeners hear of the change, so they see the new pair.
        _maxHealth = remoteMax;
        onHealthChanged.Invoke();
    }
    if (_remoteConfig->GetBool(ENABLE_HEALTH_KEY))
        if (DangerZoneDetector* detector = _dangerZoneDetector.Get())
            detector->onDied.Add(this, &Health::DecreaseHealth);
}

}  // namespace game
