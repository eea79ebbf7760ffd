#pragma once
// The frame's time values, named as in the original engine (`Time.deltaTime` is `Time::deltaTime()`).
#include <cstdint>

namespace engine {

/// Time values of the current frame; owned by the Application, read through Time.
struct TimeState {
    float deltaTime = 0;          ///< scaled, capped frame delta (fixedDeltaTime inside a physics step)
    float unscaledDeltaTime = 0;  ///< real frame delta
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;          ///< scaled time since start (the fixed time inside a physics step)
    double unscaledTime = 0;  ///< real time at the frame's start
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    float frameDeltaTime = 0;  ///< the frame's scaled delta, kept while a physics step overrides deltaTime
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    /// Scales game time; 0 stops physics steps and scaled waits. Negative values are refused.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static double time();
    static double unscaledTime();
    /// Real seconds since start, read from the clock at the call.
    static double realtimeSinceStartup();
    static double fixedTime();
    static uint64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
