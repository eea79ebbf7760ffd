/*
 * Serves time values through the current Application, from its TimeState and its clock. The
 * application is looked up again at each call, so no value or pointer is cached here. Both setters
 * check their argument before they touch the state, so a refused value leaves the old one in
 * place.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"

namespace engine {

SimulatedClock::SimulatedClock()
    : unixStart_(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()) {}

static TimeState& T() {
    return Application::Require().GetTime();
}

float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) throw ArgumentError("fixedDeltaTime must be positive", "value");
    T().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) throw ArgumentError("Time scale can't be negative: " + std::to_string(scale), "value");
    T().timeScale = scale;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
double Time::time() {
    return T().time;
}
double Time::unscaledTime() {
    return T().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Application::Require().GetClock().Now();
}
double Time::fixedTime() {
    return T().fixedTime;
}
uint64_t Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

}  // namespace engine
