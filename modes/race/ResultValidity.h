#pragma once
// Whether the run's result counts for the leaderboard: skips, bonuses and a restored run mark it invalid. It does
// not stop the best time from being stored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class ResultValidity : public engine::Component {
    ENGINE_COMPONENT(ResultValidity)

public:
    /// Raised when the flag changes through DontIncludeResult, and on every Setup.
    engine::Event<> onValidityChanged;

    bool ResultIsInvalid() const { return _resultIsInvalid; }
    /// Marks the result invalid; raises onValidityChanged only when it was valid.
    void DontIncludeResult();
    /// Sets the flag and always raises onValidityChanged.
    void Setup(bool resultIsInvalid);

private:
    bool _resultIsInvalid = false;
};

}  // namespace game
