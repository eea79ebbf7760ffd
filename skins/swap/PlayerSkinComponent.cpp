/*
 * Registers the rider model's animator and rig constraints as fields of its component.
 */
#include "skins/swap/PlayerSkinComponent.h"

namespace game {

FW_REGISTER_COMPONENT(PlayerSkinComponent, FW_FIELD(_animator), FW_FIELD(Hip), FW_FIELD(LeftFoot), FW_FIELD(RightFoot),
                      FW_FIELD(LeftHand), FW_FIELD(RightHand))

}  // namespace game
