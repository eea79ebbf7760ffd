#pragma once
// The shared clip catalogue: one clip per game sound, set on the asset (content/resources/Audio/Clips.json), plus
// the name table through which scenes and name-based calls reach the common ones. Game code takes clips from the
// fields (AudioManager::Instance()->GetClips().jump); a clip missing from content is null.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class Clips : public engine::ScriptableObject {
    ENGINE_ASSET(Clips)
public:
    /// Clip by name, looked up with any string type.
    using NameTable = std::map<std::string, engine::AudioClip*, std::less<>>;

    ///@name Clips, each under its own field
    engine::AudioClip* backgroundMusic = nullptr;   ///< music of the menu and the obby worlds
    engine::AudioClip* horrorMusic = nullptr;       ///< music of the chase modes
    engine::AudioClip* jump = nullptr;              ///< the bike leaves the ground
    engine::AudioClip* checkpoint = nullptr;        ///< a new checkpoint reached
    engine::AudioClip* death = nullptr;             ///< the rider died
    engine::AudioClip* winSound = nullptr;          ///< finish of a world
    engine::AudioClip* trampolineBounce = nullptr;  ///< a launch pad threw the bike
    engine::AudioClip* speedBoost = nullptr;        ///< a speed surface or boost
    engine::AudioClip* coinCollect = nullptr;       ///< a coin picked up
    engine::AudioClip* rampSpawn = nullptr;         ///< a ramp placed
    engine::AudioClip* kick = nullptr;              ///< a rider kicked a bot
    engine::AudioClip* greenLight = nullptr;        ///< red light, green light: go
    engine::AudioClip* redLight = nullptr;          ///< red light, green light: stop
    engine::AudioClip* turretShot = nullptr;        ///< a turret fired
    engine::AudioClip* tick = nullptr;              ///< a countdown second
    engine::AudioClip* heavyHit = nullptr;          ///< a heavy obstacle hit
    engine::AudioClip* kill = nullptr;              ///< a runner knocked out
    engine::AudioClip* slap = nullptr;              ///< the slap ability
    engine::AudioClip* keyCollect = nullptr;        ///< a chest key picked up
    engine::AudioClip* openChest = nullptr;         ///< a chest opened
    engine::AudioClip* cashRegister = nullptr;      ///< a sale
    std::vector<engine::AudioClip*> screams;        ///< screams of kicked bots, one drawn at random
    engine::AudioClip* skinPurchase = nullptr;      ///< a skin bought
    engine::AudioClip* inAppPurchase = nullptr;     ///< a store purchase granted
    engine::AudioClip* bonusPurchase = nullptr;     ///< a bonus bought
    engine::AudioClip* questComplete = nullptr;     ///< a quest completed

    ///@name Clips kept behind read-only accessors
    engine::AudioClip* pressButton() const { return _pressButton; }    ///< a UI button pressed
    engine::AudioClip* tubeIn() const { return _tubeIn; }              ///< entering a tube
    engine::AudioClip* tubeOut() const { return _tubeOut; }            ///< leaving a tube
    engine::AudioClip* tubeMovement() const { return _tubeMovement; }  ///< riding through a tube

    ///@name Names
    /// Builds the name table afresh from the fields (the 19 common clips under their field names), keeps it as
    /// allClips and returns it.
    const NameTable& AllClips();

private:
    engine::AudioClip* _pressButton = nullptr;
    engine::AudioClip* _tubeIn = nullptr;
    engine::AudioClip* _tubeOut = nullptr;
    engine::AudioClip* _tubeMovement = nullptr;
    NameTable allClips;
};

}  // namespace game
