#pragma once
// The player's optional lives, on top of deaths: switched on by the remote flag "enable_health", when each death
// costs one life. The maximum is the one set on the component unless the remote "max_health" gives a positive
// one; a maximum that arrives late (the remote values load after the component was created) rescales the lives
// to the same share of the new maximum.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class IRemoteConfig;

class Health : public engine::Component {
    ENGINE_COMPONENT(Health)

public:
    ///@name Remote keys
    static constexpr const char* MAX_HEALTH_KEY = "max_health";
    static constexpr const char* ENABLE_HEALTH_KEY = "enable_health";

    ///@name Events
    /// The lives reached 0 or fewer on a death.
    engine::Event<> onHealthIsOver;
    /// The lives or the maximum changed (or were set again).
    engine::Event<> onHealthChanged;
    /// A death took a life.
    engine::Event<> onHealthDecreased;

    ///@name Lives
    int Max() const { return _maxHealth; }
    int Current() const { return _health; }
    /// Caps at the maximum and raises onHealthChanged.
    void SetCurrent(int health);
    /// Restores saved lives: capped at the maximum; raises onHealthChanged.
    void Setup(int health);
    /// Adds lives, capped at the maximum; raises onHealthChanged.
    void Add(int value);
    /// One life less (deaths go on below 0); raises onHealthChanged, onHealthDecreased and, at 0 or fewer,
    /// onHealthIsOver.
    void DecreaseHealth();

    ///@name Lifecycle
    /// Applies the remote values now or when they load, and fills the lives to the maximum.
    void Awake() override;

private:
    void ApplyLoadedConfig();

    int _maxHealth = 3;
    engine::Ref<DangerZoneDetector> _dangerZoneDetector;
    IRemoteConfig* _remoteConfig = nullptr;  // a service: lives for the whole run
    int _health = 0;
};

}  // namespace game
