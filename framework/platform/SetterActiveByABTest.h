#pragma once
// Kept for scenes that still carry it: A/B cohorts are not used, so it changes nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class SetterActiveByABTest : public engine::Component {
    ENGINE_COMPONENT(SetterActiveByABTest)
protected:
    void Start() override {}

private:
    std::string _tag;
    std::string _activeCohort;
};

}  // namespace game
