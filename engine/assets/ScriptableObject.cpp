/*
 * Runs Awake and then OnEnable; a standard exception from Awake skips OnEnable and is logged
 * against the asset instead of reaching the caller.
 */
#include "engine/assets/ScriptableObject.h"

#include "engine/core/Debug.h"

namespace engine {

void ScriptableObject::RunLoaded() {
    try {
        Awake();
        OnEnable();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

}  // namespace engine
