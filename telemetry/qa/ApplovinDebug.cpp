/*
 * Registers a component whose one listed method, ShowDebugger, has an empty body.
 */
#include "telemetry/qa/ApplovinDebug.h"

namespace game {

FW_REGISTER_COMPONENT(ApplovinDebug, FW_METHOD(ShowDebugger))

}  // namespace game
