/*
 * Deactivates its object in the first frame that finds it strictly below the height; at exactly
 * that height it stays.
 */
#include "modes/levelobjects/FallOffDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

FW_REGISTER_COMPONENT(FallOffDisabler, FW_FIELD(disableYCoordinate))

void FallOffDisabler::Update() {
    if (GetTransform()->GetPosition().y < disableYCoordinate) GetGameObject()->SetActive(false);
}

}  // namespace game
