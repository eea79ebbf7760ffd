#pragma once
// The tuning of a tube ride, made by the tube itself. Distances in path units (metres), times in seconds.
namespace game {

struct TubeSplineSettings {
    float movementSpeed = 5;              ///< path distance per second inside the tube
    float exitPushForce = 15;             ///< velocity given along the path at the exit
    float exitProtectionTime = 2;         ///< seconds during which an exited bike cannot re-enter this tube
    float entryAnimationDuration = 0.5f;  ///< seconds of the draw-in tween
    float exitAnimationDuration = 0.3f;   ///< seconds of the scale-back tween at the exit
    float entryScale = 0.5f;              ///< uniform scale of the bike inside the tube
    float endWiggleDuration = 0.5f;       ///< seconds of an end's wiggle
    float endWiggleStrength = 1.1f;       ///< uniform scale at the wiggle's peak
};

}  // namespace game
