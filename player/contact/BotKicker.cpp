/*
 * Turns a trigger contact into a kick. The touching object is filtered by layer, by the brain at
 * its root and by direction; then the key hand-off, the impulse, the foot animation and the sounds
 * follow in that order. The scream switch comes from the remote configuration, read at start or
 * through its load event, and OnDestroy takes that subscription back.
 */
#include "player/contact/BotKicker.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioManager.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "meta/keys/BotKeyHolder.h"
#include "meta/keys/BotKeyManager.h"
#include "party/bots/BotAI.h"
#include "player/bike/BikeController.h"
#include "player/contact/KickAnimator.h"

namespace game {

FW_REGISTER_COMPONENT(BotKicker, FW_FIELD(_botLayer), FW_FIELD(_kickPower), FW_FIELD(_animator),
                      FW_FIELD(_bikeController))

using engine::Vector3;

void BotKicker::Start() {
    if (!ServiceLocator::HasService<IRemoteConfig>()) return;
    _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    if (_remoteConfig->IsLoaded())
        ReadRemoteConfig();
    else
        _remoteConfig->Loaded.Add(this, &BotKicker::ReadRemoteConfig);
}

void BotKicker::OnDestroy() {
    // The pointer stays null when Start found no service, so there is nothing to unsubscribe from.
    if (_remoteConfig) _remoteConfig->Loaded.Remove(this, &BotKicker::ReadRemoteConfig);
}

void BotKicker::ReadRemoteConfig() {
    _playScreamSound = _remoteConfig->GetBool(PLAY_SCREAM_SOUND_KEY);
}

float BotKicker::KickStrength(float s) const {
    // Linear between the two ends and clamped at both: speed 0.5 gives 0.3 + 0.7 * 0.5 = 0.65 of
    // the power, 2 gives 1, and a negative speed stays at 0.3.
    const float share = s < 0 ? MIN_STRENGTH : MIN_STRENGTH + (1 - MIN_STRENGTH) * std::min(s, 1.0f);
    return _kickPower * share;
}

void BotKicker::OnTriggerEnter(engine::Collider& other) {
    if (!IsEnabled()) return;
    engine::GameObject* touched = other.GetGameObject();
    // An equality, not a bit test: a mask with two layers set would match nothing.
    if (_botLayer.value != (1 << touched->GetLayer())) return;
    engine::Transform* root = touched->GetTransform()->GetRoot();
    BotAI* bot = root->GetGameObject()->GetComponent<BotAI>();
    // A bot knocked out this frame is still there until the frame ends; its other colliders do not count.
    if (!bot || root->GetGameObject()->IsDestroyRequested()) return;

    const engine::Transform* self = GetTransform();
    const Vector3 position = self->GetPosition();
    const Vector3 d = (root->GetPosition() - position).Normalized();
    if (Vector3::Dot(d, self->GetForward()) < BEHIND_LIMIT || Vector3::Dot(d, self->GetUp()) > ABOVE_LIMIT) return;
    // The push starts from the touched collider, while the limits above use the root. A collider
    // dead ahead gives (0, 1, 2) normalized.
    const Vector3 k =
        ((touched->GetTransform()->GetPosition() - position).Normalized() + self->GetForward() + Vector3::up())
            .Normalized();

    AudioManager* audio = AudioManager::Instance();
    if (root->GetGameObject()->GetComponent<BotKeyHolder>()) {
        if (ServiceLocator::HasService<BotKeyManager>())
            ServiceLocator::GetService<BotKeyManager>().OnBotWithKeyKicked(*bot);
        if (audio)
            audio->PlaySound(audio->GetClips().keyCollect, engine::Random::Range(0.9f, 1.1f), SoundChanel::First);
    }
    const BikeController* bike = _bikeController.Get();
    bot->Kick(k * KickStrength(bike ? bike->MaxHorizontalSpeedPercentage() : 0.0f));
    if (KickAnimator* animator = _animator.Get()) animator->Play(Vector3::Dot(k, self->GetRight()) < 0);
    // Only sounds are left from here on. PlayScream uses the audio manager without a check of its
    // own, so this return has to come before it.
    if (!audio) return;
    audio->PlaySound(audio->GetClips().kick, engine::Random::Range(0.95f, 1.05f), SoundChanel::First);
    if (_playScreamSound) PlayScream();
}

void BotKicker::PlayScream() {
    AudioManager* audio = AudioManager::Instance();
    // Any clip but the last one played; with a single clip that one plays every time, with none nothing does.
    std::vector<engine::AudioClip*> candidates;
    // The first usable clip, needed only when each usable entry is the one played last.
    engine::AudioClip* fallback = nullptr;
    for (engine::AudioClip* clip : audio->GetClips().screams) {
        if (!clip) continue;
        if (!fallback) fallback = clip;
        if (clip != _lastScreamSound.Get()) candidates.push_back(clip);
    }
    engine::AudioClip* scream =
        candidates.empty() ? fallback : candidates[engine::Random::Range(0, int(candidates.size()))];
    if (!scream) return;
    audio->PlaySound(scream, 1.0f, SoundChanel::First);
    _lastScreamSound = scream;
}

}  // namespace game
