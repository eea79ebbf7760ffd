#include "framework/connectivity/InternetConnectionChecker.h"

#include "framework/startup/UpdateContext.h"

namespace game {

InternetConnectionChecker::InternetConnectionChecker(UpdateContext& updateContext) : _updateContext(&updateContext) {}

void InternetConnectionChecker::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
