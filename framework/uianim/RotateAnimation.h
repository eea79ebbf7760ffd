#pragma once
// Swings its object about `_axis` between -`_endAngle` and +`_endAngle` degrees (local Euler angles), easing in
// and out at both ends, with an optional pause after each full swing. Starts on the object's first frame; pauses
// while the component is disabled and goes on from there when enabled again.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class RotateAnimation : public engine::Component {
    ENGINE_COMPONENT(RotateAnimation)
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector3 _axis;
    float _duration = 0;
    float _endAngle = 0;  ///< degrees either side of rest
    float _interval = 0;
    float _delay = 0;  ///< before the first swing only
    bool _ignoreTimeScale = false;
    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
