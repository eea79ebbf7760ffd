/*
 * Start claims the static instance and launches one coroutine, which asks the store for update
 * information and then runs the immediate flow if there is an update.
 */
#include "telemetry/attribution/AppUpdateService.h"

#include "engine/core/GameObject.h"
#include "sdk/update/AppUpdateManager.h"

namespace game {

FW_REGISTER_COMPONENT(AppUpdateService)

void AppUpdateService::Start() {
    if (AppUpdateService* live = instance.Get(); live && live != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    StartRoutine(CheckForUpdate());
}

engine::Routine AppUpdateService::CheckForUpdate() {
    // Lives in the coroutine's frame, so it outlasts both waits.
    sdk::AppUpdateManager appUpdateManager;
    engine::Task<sdk::AppUpdateInfoResult> request = appUpdateManager.GetAppUpdateInfo();
    sdk::AppUpdateInfoResult result;
    try {
        result = co_await request;
    } catch (...) {
        co_return;  // cancelled by the shut-down
    }
    if (!result.IsSuccessful() || result.info.updateAvailability != sdk::UpdateAvailability::UpdateAvailable) co_return;

    engine::Task<sdk::AppUpdateErrorCode> flow =
        appUpdateManager.StartUpdate(result.info, sdk::AppUpdateOptions::ImmediateAppUpdateOptions(false));
    // The flow's result code is discarded, and an exception ends the check just as quietly.
    try {
        co_await flow;
    } catch (...) {
    }
}

}  // namespace game
