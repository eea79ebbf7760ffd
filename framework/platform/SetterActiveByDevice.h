#pragma once
// Shows its object only on one kind of device: active exactly when the web platform's desktop flag equals
// _activeOnDesktop (phones report no desktop). Decides once, when created.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class SetterActiveByDevice : public engine::Component {
    ENGINE_COMPONENT(SetterActiveByDevice)
protected:
    void Awake() override;

private:
    bool _activeOnDesktop = false;
};

}  // namespace game
