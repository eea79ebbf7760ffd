/*
 * Pushes a bot's body and queues its object for destruction.
 */
#include "party/bots/BotAI.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

FW_REGISTER_COMPONENT(BotAI)

void BotAI::Kick(const engine::Vector3& impulseForce) {
    engine::GameObject* bot = GetGameObject();
    // Destruction waits for the frame's end, so a second kick before then stops here.
    if (bot->IsDestroyRequested()) return;
    if (auto* body = bot->GetComponent<engine::Rigidbody>()) body->AddForce(impulseForce, engine::ForceMode::Impulse);
    engine::Object::Destroy(bot);
}

}  // namespace game
