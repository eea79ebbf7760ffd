#pragma once
// The in-app update check: on its first frame, asks the store whether a newer version exists and, if so, runs the
// store's immediate update flow. Any other outcome (no update, a failed request, a flow that did not go through)
// ends the check silently.
//
// One instance per run, a component of a persistent object of the boot scene; a second one destroys only itself,
// never its object. The check runs once, on the instance's first frame.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class AppUpdateService : public engine::Component {
    ENGINE_COMPONENT(AppUpdateService)
public:
    /// The live instance, or null.
    static AppUpdateService* Instance() { return instance.Get(); }

    /// Becomes the instance (or removes itself) and starts the check.
    void Start() override;

private:
    engine::Routine CheckForUpdate();

    static inline engine::Ref<AppUpdateService> instance;
};

}  // namespace game
