#include "framework/input/InputEnabler.h"

#include "framework/input/IInputService.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(InputEnabler)

void InputEnabler::Start() {
    // Scenes opened without the start-up (tools, tests) have no input service to switch.
    if (ServiceLocator::HasService<IInputService>()) ServiceLocator::GetService<IInputService>().SetActive(true);
}

}  // namespace game
