#pragma once
// Spins its object about `_axis` from its first-frame angles to `_endAngle` degrees over `_fullTurnaroundTime`,
// at an even speed, over and over. With the default 359 degrees each turn stops one degree short and starts again
// from 0, which reads as an endless spin. Pauses while disabled, like RotateAnimation.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class RotateAroundAnimation : public engine::Component {
    ENGINE_COMPONENT(RotateAroundAnimation)
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector3 _axis{0, 1, 0};
    float _fullTurnaroundTime = 0;
    float _endAngle = 359;  ///< degrees
    bool _ignoreTimeScale = false;
    RuntimeOnly<engine::Tween> _tweener;
};

}  // namespace game
