#pragma once
// Reports presses of the skin shop's buttons: each button wires its click to SendEvent with its own name
// ("open", "bikes", "riders", "close").
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class SkinShopEventComponent : public engine::Component {
    ENGINE_COMPONENT(SkinShopEventComponent)

public:
    /// Sends "skin_shop_button" with "button_type" = `buttonType`.
    void SendEvent(std::string buttonType);
};

}  // namespace game
