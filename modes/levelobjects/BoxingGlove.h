#pragma once
// A spring-loaded glove that punches for ever: the spring stretches (its height scale to `_springScaleY`) and the
// glove shoots out (its local height to `_gloveEndPosY`), both come back, then a pause; 2.4 s a punch. Only the
// animation: what the glove does to a runner it hits is up to the components on the glove (a Pusher).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class BoxingGlove : public engine::Component {
    ENGINE_COMPONENT(BoxingGlove)

public:
    ///@name The punch, in seconds
    static constexpr float SPRING_OUT_TIME = 0.2f;
    static constexpr float GLOVE_OUT_TIME = 0.4f;
    static constexpr float BACK_TIME = 0.5f;
    static constexpr float PAUSE_TIME = 1.5f;

    void Start() override;

private:
    engine::Ref<engine::Transform> _spring;
    float _springScaleY = 1;
    engine::Ref<engine::Transform> _glove;
    float _gloveEndPosY = 0;

    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
