#pragma once
// The glow of a speed booster: a copy of the strip's mesh that, on Play, lifts off the strip while its emission
// rises to `_endEmissionColor`, shows and fades out again (0.4 s in all), then snaps back unseen. Play while a glow
// runs stops it instead of starting another, so two boosts in quick succession leave the strip dark.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class BoostEffect : public engine::Component {
    ENGINE_COMPONENT(BoostEffect)

public:
    /// Length of the glow (s) and how high the copy rises (local units).
    static constexpr float DURATION = 0.4f;
    static constexpr float RISE_HEIGHT = 0.5f;

    /// Starts the glow, or stops the running one.
    void Play();
    /// True while a glow runs.
    bool IsPlaying() const;
    /// The copy that glows (null before the first frame).
    engine::MeshRenderer* EffectMesh() const { return _effectMesh->Get(); }

    void Start() override;

private:
    void ResetEffect();

    engine::Ref<engine::MeshRenderer> _meshRenderer;  // the mesh that is copied
    engine::Color _endEmissionColor = engine::Color::white();
    RuntimeOnly<engine::Ref<engine::MeshRenderer>> _effectMesh;
    engine::Vector3 _initialPos;
    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
