#pragma once
// A trigger volume at the front of the player's bike that knocks out the bots it touches from ahead or aside: the
// bot gets an impulse forward, up and away, from 0.3 of the kick power at standstill to the whole of it at the
// bike's top speed, and leaves the scene; a bot carrying the chest key hands it to the key manager first. The
// rider kicks with the foot on the bot's side, with a kick sound and, when the remote configuration turns them on,
// a scream that never repeats the one before.
//
// Only while the component is enabled (modes that must not kick turn it off). Bots are recognised by their layer
// (exactly `_botLayer`) and the BotAI at the root of the touching collider's hierarchy; anything else is ignored.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace game {

class BikeController;
class IRemoteConfig;
class KickAnimator;

class BotKicker : public engine::Component {
    ENGINE_COMPONENT(BotKicker)

public:
    /// Remote switch of the screams.
    static constexpr const char* PLAY_SCREAM_SOUND_KEY = "play_scream_sound";
    /// Bots further behind (d · forward) or above (d · up) than this are not kicked.
    static constexpr float BEHIND_LIMIT = -0.7f;
    static constexpr float ABOVE_LIMIT = 0.7f;
    /// Share of the kick power at standstill.
    static constexpr float MIN_STRENGTH = 0.3f;

    ///@name The kick
    /// The strength of a kick at `speedPercentage` of the bike's top speed, in impulse units.
    float KickStrength(float speedPercentage) const;
    /// Whether screams play (false until the remote configuration says otherwise).
    bool PlayScreamSound() const { return _playScreamSound; }

    ///@name Lifecycle and contacts
    /// Reads the remote switch, now or once the configuration has loaded.
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ReadRemoteConfig();
    void PlayScream();

    engine::LayerMask _botLayer;
    float _kickPower = 0;
    engine::Ref<KickAnimator> _animator;
    engine::Ref<BikeController> _bikeController;
    engine::Ref<engine::AudioClip> _lastScreamSound;
    bool _playScreamSound = false;
    IRemoteConfig* _remoteConfig = nullptr;  // services live for the whole run
};

}  // namespace game
