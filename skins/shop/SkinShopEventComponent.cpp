/*
 * Forwards a button's name to analytics as the single parameter of the skin shop's button event.
 */
#include "skins/shop/SkinShopEventComponent.h"

#include "telemetry/analytics/Analytics.h"

namespace game {

FW_REGISTER_COMPONENT(SkinShopEventComponent, FW_METHOD(SendEvent))

void SkinShopEventComponent::SendEvent(std::string buttonType) {
    Analytics::EventWithParam(Analytics::SKIN_SHOP_BUTTON, Analytics::BUTTON_TYPE, buttonType);
}

}  // namespace game
