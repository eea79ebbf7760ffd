#pragma once
// A short-lived jump ramp handed out by RampPool. SetLifetime starts its life: it grows in over 0.1 s, stands,
// blinks four times in its last 2 s and deactivates, which returns it to the pool. Deactivating it early (a scene
// change, the pool's owner) ends its life at once.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Ramp : public engine::Component {
    ENGINE_COMPONENT(Ramp)

public:
    ///@name Timeline (scaled seconds)
    static constexpr float GROW_START_SCALE = 0.4f;
    static constexpr float GROW_DURATION = 0.1f;
    static constexpr float BLINK_TIME = 2.0f;
    static constexpr int BLINK_COUNT = 4;
    static constexpr float BLINK_OFF = 0.1f;
    static constexpr float BLINK_ON = 0.4f;

    /// Starts the placed ramp's life of `rampLifetime` seconds (a running one starts over).
    void SetLifetime(float rampLifetime);

    float Lifetime() const { return _lifetime; }

private:
    engine::Routine Live();

    float _lifetime = 0;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::RoutineHandle _life;
};

}  // namespace game
