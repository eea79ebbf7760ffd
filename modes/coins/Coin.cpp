/*
 * Turns a pick-up into a sound, a particle burst and a call to the handler its manager set.
 */
#include "modes/coins/Coin.h"

#include "engine/core/Transform.h"
#include "framework/audio/AudioManager.h"
#include "framework/pools/ParticlesPool.h"

namespace game {

namespace {
// Height of the pick-up burst over the coin's pivot.
constexpr float kCollectOffset = 1.75f;
}  // namespace

FW_REGISTER_COMPONENT(Coin, FW_FIELD(_model), FW_METHOD(Get))

void Coin::Get() {
    // Sound and burst are each skipped when their manager is absent; the handler still runs.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audio->GetClips().coinCollect, 1.0f, SoundChanel::First);
    if (ParticlesPool* pool = ParticlesPool::Instance())
        pool->SetCollect(GetTransform()->GetPosition(), kCollectOffset);
    // Empty until a handler is set, so a coin not put in play banks nothing.
    if (onCollect) onCollect();
}

}  // namespace game
