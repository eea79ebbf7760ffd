#pragma once
// Tells the player that a purchase failed: shows its popup with "Error: " (translated) and the store's reason.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IIAPService;

class PurchaseFailedMessage : public engine::Component {
    ENGINE_COMPONENT(PurchaseFailedMessage)

public:
    /// Translation key of the message's first word.
    static constexpr const char* ERROR_KEY = "Error";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPurchaseFailed(const std::string& productId, const std::string& reason);

    engine::Ref<engine::GameObject> _popup;
    engine::Ref<engine::Text> _errorText;
    RuntimeOnly<IIAPService*> _iapService{nullptr};  // a service: lives for the whole run
};

}  // namespace game
