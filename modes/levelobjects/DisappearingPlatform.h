#pragma once
// A platform that gives way under the player: a touch shows a spreading, fading mark for `_disappearingTime`, then
// the platform drops a little and fades out, lets everything through for 1 s and comes back. Bots set it off only
// with `_interactWithBot`. A touch while it is going through this does nothing.
//
// The platform object carries its mesh (filter and renderer), its solid collider and a box trigger; on the first
// frame the trigger is fitted to the mesh and raised by `_triggerExtraHeight`, so a bike riding above the platform
// on its wheels still touches it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class DisappearingPlatform : public engine::Component {
    ENGINE_COMPONENT(DisappearingPlatform)

public:
    ///@name Timing (seconds) and motion (local units)
    static constexpr float SINK_TIME = 0.2f;
    static constexpr float SINK_DEPTH = 1;
    static constexpr float GONE_TIME = 1;
    static constexpr float MARK_GROWTH = 1.2f;

    /// True from a touch until the platform is back.
    bool IsDisappearing() const { return _isDisappear; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Disappear();
    void SetCollidersEnabled(bool enabled);
    void Restore();

    bool _interactWithBot = false;
    engine::Ref<engine::Transform> _touchEffectTransfrom;
    engine::Ref<engine::Transform> _touchEffectContainer;
    engine::Ref<engine::MeshRenderer> _touchEffectRenderer;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::BoxCollider> _trigger;
    bool _triggerEnabled = true;
    engine::Ref<engine::MeshFilter> _meshFilter;
    float _disappearingTime = 1.4f;
    float _triggerExtraHeight = 0.65f;
    bool _isDisappear = false;
    float _startHeight = 0;  // local height it comes back to
};

}  // namespace game
