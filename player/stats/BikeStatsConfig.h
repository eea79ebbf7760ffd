#pragma once
// The built-in bike stats, loaded from the resource "BikeStatsConfig". The curves run over the dot product of the
// move and the current goal direction (-1 full reversal, 1 straight on) and scale the acceleration and the force
// limit, so turning back is quicker than speeding up.
#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class BikeStatsConfig : public engine::ScriptableObject {
    ENGINE_ASSET(BikeStatsConfig)

public:
    /// Top speed on flat ground (m/s).
    float maxSpeed = 10;
    /// How fast the goal velocity ramps toward the target (m/s²).
    float acceleration = 10;
    /// Height a jump reaches (m).
    float jumpHeight = 2;
    /// Factor of the acceleration by dot.
    engine::AnimationCurve accelerationFactorFromDot = engine::AnimationCurve::Constant(-1, 1, 1);
    /// Factor of the driving force limit by dot.
    engine::AnimationCurve maxAccelerationForceFactorFromDot = engine::AnimationCurve::Constant(-1, 1, 1);
};

}  // namespace game
