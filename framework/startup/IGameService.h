#pragma once
// The contract of every long-lived service the start-up registers.
//
// After Initialize is called a service raises onInitialized exactly once, when it is ready. All services report
// before Initialize returns except the asset service, which reports once its catalogue has started (some frames
// later). Subscribe before calling Initialize, or a report made inside the call is missed.
#include "engine/core/Event.h"

namespace game {

class IGameService {
public:
    virtual ~IGameService() = default;

    /// Raised once, when the service is ready.
    engine::Event<> onInitialized;
    /// Starts the service; readiness is reported through onInitialized, never by returning.
    virtual void Initialize() = 0;
};

}  // namespace game
