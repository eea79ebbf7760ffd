#include "framework/popups/PopupArbiter.h"

#include "framework/startup/UpdateContext.h"

namespace game {

PopupArbiter::PopupArbiter(UpdateContext& updateContext) : _updateContext(&updateContext) {}

void PopupArbiter::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
