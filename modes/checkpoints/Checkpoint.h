#pragma once
// A flag the rider drives through, placed in the level's template with a trigger volume. The level's
// CheckpointsManager numbers the flags in run order and marks the passed ones; the player's first entry makes the
// flag the player's current checkpoint and plays the reached look (flag upright, flag and ground circle in the
// reached colour, a particle burst, a chime).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Transform;
}

namespace game {

class Checkpoint : public engine::Component {
    ENGINE_COMPONENT(Checkpoint)

public:
    /// Name of the flag material's emission colour.
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";

    /// Raised after the player first reached the checkpoint; its number.
    engine::Event<int> onReached;

    ///@name Number and state
    /// 1-based place in the run, set by the manager (0 until then).
    int Number() const { return _number; }
    void SetNumber(int number) { _number = number; }
    bool IsReached() const { return _isReached; }
    /// Reached, with the reached look at once.
    void SetReached();
    /// The reached look at once: the flag upright in world space, the flag material's colour and emission and the
    /// circle in the reached colour.
    void ChangeWithoutAnimation();

    /// The player's first entry (the entering collider's own object carries the CheckpointInteractor): the
    /// checkpoint becomes the player's current one, is reached, animates, chimes, then raises onReached.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayReachedAnimation();

    engine::Color _reachedColor = engine::Color::green();
    float _animationDuration = 0.5f;
    engine::Ref<engine::Transform> _flagTransform;
    engine::Ref<engine::MeshRenderer> _flagRenderer;
    engine::Ref<engine::SpriteRenderer> _circleRenderer;
    engine::Ref<engine::ParticleSystem> _reachedParticles;
    int _number = 0;
    bool _isReached = false;
};

}  // namespace game
