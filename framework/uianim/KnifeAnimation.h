#pragma once
// A knife that chops: after `_delay` seconds it lifts by `_highAngle` degrees about its local Z over `_duration`,
// holds, drops back fast (a fifth of the time, accelerating), holds, and repeats for as long as the object lives.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class KnifeAnimation : public engine::Component {
    ENGINE_COMPONENT(KnifeAnimation)
public:
    void Start() override;

private:
    engine::Routine Chop();

    float _delay = 0;      ///< scaled seconds before the first lift
    float _highAngle = 0;  ///< degrees
    float _duration = 0;
};

}  // namespace game
