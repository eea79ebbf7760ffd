#pragma once
// Counts the player's deaths in this run, from its DangerZoneDetector's onDied.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class DeathCounter : public engine::Component {
    ENGINE_COMPONENT(DeathCounter)

public:
    /// Raised after every change of DeathCount.
    engine::Event<> onCount;

    int DeathCount() const { return _deathCount; }
    /// Sets the count (a restored run) and raises onCount.
    void Setup(int count);

    void Start() override;
    void OnDestroy() override;

private:
    void OnDied();

    engine::Ref<DangerZoneDetector> _dangerZoneDetector;
    int _deathCount = 0;
};

}  // namespace game
