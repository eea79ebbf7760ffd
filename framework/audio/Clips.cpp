/*
 * Registers the catalogue's fields for loading and builds the name table from them. The table
 * copies the pointers as they are at the call, so a field changed later shows up only after
 * another call.
 */
#include "framework/audio/Clips.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

// The four private clips are registered with their leading underscore, so their data keys differ
// from the accessor names.
FW_REGISTER_ASSET(Clips, FW_FIELD(backgroundMusic), FW_FIELD(horrorMusic), FW_FIELD(jump), FW_FIELD(checkpoint),
                  FW_FIELD(death), FW_FIELD(winSound), FW_FIELD(trampolineBounce), FW_FIELD(speedBoost),
                  FW_FIELD(coinCollect), FW_FIELD(rampSpawn), FW_FIELD(kick), FW_FIELD(greenLight), FW_FIELD(redLight),
                  FW_FIELD(turretShot), FW_FIELD(tick), FW_FIELD(heavyHit), FW_FIELD(kill), FW_FIELD(slap),
                  FW_FIELD(_pressButton), FW_FIELD(_tubeIn), FW_FIELD(_tubeOut), FW_FIELD(_tubeMovement),
                  FW_FIELD(keyCollect), FW_FIELD(openChest), FW_FIELD(cashRegister), FW_FIELD(screams),
                  FW_FIELD(skinPurchase), FW_FIELD(inAppPurchase), FW_FIELD(bonusPurchase), FW_FIELD(questComplete))

const Clips::NameTable& Clips::AllClips() {
    // The rarer clips (hits, chests, tubes...) are reached through their fields only.
    allClips = NameTable{
        {"backgroundMusic", backgroundMusic},
        {"horrorMusic", horrorMusic},
        {"jump", jump},
        {"checkpoint", checkpoint},
        {"death", death},
        {"winSound", winSound},
        {"trampolineBounce", trampolineBounce},
        {"speedBoost", speedBoost},
        {"skinPurchase", skinPurchase},
        {"inAppPurchase", inAppPurchase},
        {"bonusPurchase", bonusPurchase},
        {"questComplete", questComplete},
        {"coinCollect", coinCollect},
        {"rampSpawn", rampSpawn},
        {"kick", kick},
        {"greenLight", greenLight},
        {"redLight", redLight},
        {"turretShot", turretShot},
        {"tick", tick},
    };
    // This refers to the member, so the next call invalidates iterators into the table. A null
    // field still gets its entry: finding a name does not prove there is a clip.
    return allClips;
}

}  // namespace game
