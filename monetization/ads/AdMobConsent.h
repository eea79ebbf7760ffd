#pragma once
// Asks the consent SDK whether ads may be requested before the ads SDK starts, showing the consent form when
// consent is required. It gives up after a time-out and never blocks the ads: its caller starts them whatever the
// outcome. Lives on the same persistent object as AdMobService.
//
// The SDK answers on its own threads; what its callbacks change is posted to the main thread first, where the
// routine polls it once per frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class AdMobConsent : public engine::Component {
    ENGINE_COMPONENT(AdMobConsent)

public:
    /// A consent run's outcome: an error text, or none.
    using CompleteHandler = std::function<void(const std::optional<std::string>& error)>;

    /// Calls `onComplete` once: at once with none when ads may be requested already; otherwise after a consent
    /// update (and the form, when consent is required) has finished, ads may be requested, or the time-out has
    /// passed ("timeout"). Each call is a run of its own. Main thread.
    void GatherConsent(CompleteHandler onComplete);

    /// The real-time limit of a run, in seconds: timeoutSec, at least 0.1.
    float TimeLimit() const;

private:
    // The routine state of one run, shared with the SDK's callbacks of that run only.
    struct Run {
        std::optional<std::string> err;
        bool finished = false;
    };
    engine::Routine ConsentRoutine(std::shared_ptr<Run> run, CompleteHandler onComplete);
    void RequestUpdate(std::shared_ptr<Run> run);

    float timeoutSec = 5;
};

}  // namespace game
