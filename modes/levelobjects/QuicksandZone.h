#pragma once
// A pool of quicksand: its box (made a trigger) is the sand, its top face the surface. A runner in it loses its
// wheels' hold; while its bike touches ground it sinks at `_sinkSpeed` (gravity cancelled, the vertical speed
// driven to the sink speed), its speed shrinks with the depth, its jumps go weak below `_weakJumpDepthThreshold`,
// and at `_deathDepth` it dies. Leaving the sand, or dying in it, gives the bike back its wheels and neutral
// multipliers. A runner whose life state is already dead is left alone until it leaves.
//
// Runners count from their first collider in to their last one out. Once running, a physics step allocates
// nothing (up to 16 runners at once, the buffer's capacity).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "framework/uianim/RuntimeOnly.h"
#include "modes/levelobjects/QuicksandPlayerState.h"

namespace game {

class QuicksandZone : public engine::Component {
    ENGINE_COMPONENT(QuicksandZone)

public:
    /// Runners a step walks without allocating.
    static constexpr size_t BUFFER_CAPACITY = 16;

    ///@name Read by the sink marks
    /// The runners in the sand (a runner destroyed inside reads null until the zone notices).
    const std::vector<engine::Ref<BikeController>>& BikesInside() const { return *_bikesInside; }
    /// World height of the sand's surface.
    float SurfaceY() const { return _surfaceY; }
    /// Depth below the surface at which a runner dies.
    float DeathDepth() const { return _deathDepth; }

    /// The state kept for `bike`, or null when it is not in the sand.
    const QuicksandPlayerState* StateOf(const BikeController* bike) const;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    struct Tracked {
        engine::Ref<BikeController> bike;
        int colliders = 0;
        std::shared_ptr<QuicksandPlayerState> state;
    };

    void ComputeSurface();
    void Sink(QuicksandPlayerState& state);
    void RemovePlayer(const BikeController* bike);
    size_t Find(const BikeController* bike) const;

    float _sinkSpeed = 0.5f;
    float _weakJumpDepthThreshold = 0.3f;
    float _weakJumpForce = 0.12f;
    float _movementSlowFactor = 0.3f;
    float _deathDepth = 1.2f;
    engine::Ref<engine::BoxCollider> _collider;
    // A copy of the zone (Instantiate) starts empty: the runners are this zone's.
    RuntimeOnly<std::vector<Tracked>> _playerStates;
    RuntimeOnly<std::vector<engine::Ref<BikeController>>> _bikesInside;  // the runners of _playerStates, in order
    std::vector<engine::Ref<BikeController>> _statesBuffer;
    std::vector<Wheel*> _wheelsBuffer;
    float _surfaceY = 0;
};

}  // namespace game
