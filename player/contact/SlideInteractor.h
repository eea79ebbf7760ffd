#pragma once
// A trigger volume on a bike: touching a SlideTrigger lays the bike over to a random side and back. For a quarter
// of the duration the body turns towards lying on its side, half the duration it stays there, and the last quarter
// it turns back to where it started. Meanwhile the wheels and the controller's steps are off; only the rotation is
// driven, each physics step, and the position is left to the physics. One slide at a time: triggers touched during
// a slide are ignored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class BikeController;
class Wheel;

class SlideInteractor : public engine::Component {
    ENGINE_COMPONENT(SlideInteractor)

public:
    ///@name The slide's pose: turn about Y, and roll from the pitch
    static constexpr float YAW_TURN = 67;
    static constexpr float PITCH_OFFSET = 75;

    /// The rotation a slide to `side` (+1 or -1) lies the body in, from its rotation `current`.
    static engine::Quaternion SlideRotation(const engine::Quaternion& current, float side);

    ///@name State
    bool AnimationIsPlaying() const { return _animationIsPlaying; }
    float Duration() const { return _duration; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Slide(engine::Quaternion target, engine::Quaternion initial);
    void SetWheelsEnabled(bool enabled);
    engine::Rigidbody* Body() const;

    engine::Ref<BikeController> _bikeController;
    std::vector<engine::Ref<Wheel>> _wheels;
    float _duration = 2;
    bool _animationIsPlaying = false;
};

}  // namespace game
