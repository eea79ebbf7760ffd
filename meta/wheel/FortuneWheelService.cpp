/*
 * Stores the update context and save service, and raises onInitialized from within Initialize,
 * before that call returns.
 */
#include "meta/wheel/FortuneWheelService.h"

#include "framework/startup/UpdateContext.h"

namespace game {

FortuneWheelService::FortuneWheelService(UpdateContext& updateContext, SaveLoadService& saveLoad)
    : _updateContext(&updateContext), _saveLoad(saveLoad) {}

void FortuneWheelService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
