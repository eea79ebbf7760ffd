#include "framework/startup/UpdateContext.h"

namespace game {

// Event::Invoke already skips an event without subscribers.
void UpdateContext::Update() {
    onUpdate.Invoke();
}

void UpdateContext::OnApplicationPause(bool paused) {
    onApplicationPause.Invoke(paused);
}

void UpdateContext::OnApplicationQuit() {
    onApplicationQuit.Invoke();
}

}  // namespace game
