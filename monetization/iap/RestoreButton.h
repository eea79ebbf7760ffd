#pragma once
// A button's action that asks the store to restore earlier purchases (the App Store's restore). The outcome is
// logged; restored products are granted as they arrive.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IIAPService;

class RestoreButton : public engine::Component {
    ENGINE_COMPONENT(RestoreButton)

public:
    /// The button's press, wired in content.
    void Restore();

protected:
    void Start() override;

private:
    RuntimeOnly<IIAPService*> _iapService{nullptr};  // a service: lives for the whole run
};

}  // namespace game
