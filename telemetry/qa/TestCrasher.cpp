/*
 * Registers Crash by name, so scene data can call it.
 */
#include "telemetry/qa/TestCrasher.h"

#include <stdexcept>

namespace game {

FW_REGISTER_COMPONENT(TestCrasher, FW_METHOD(Crash))

void TestCrasher::Crash() {
    throw std::runtime_error("test exception please ignore");
}

}  // namespace game
