#pragma once
// Tells whether the device can reach the internet, by probing a few public endpoints in a loop for the whole run.
//
// It starts "connected" without a probe. The loop, a routine on the update context started by Initialize, waits
// 120 s of real time while connected and 3 s while not, then runs one probe: a HEAD request with a 3 s time-out to
// each address of urlsToCheck in turn, until one answers with a status below 400 (reachable) or all have failed
// (unreachable). A failed or timed-out address is not an error. OnInternetConnectionChanged is raised only when
// the answer differs from IsConnected, after IsConnected has taken it.
//
// The requests go through the SDK's connectivity prober (online, offline or real HTTP, by the settings).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/startup/IGameService.h"
#include "sdk/net/IConnectivityProber.h"

namespace game {

class UpdateContext;

class InternetConnectionChecker : public IGameService {
public:
    /// Raised with the new reachability when it changes (true: reachable).
    engine::Event<bool> OnInternetConnectionChanged;

    /// Real seconds between probes while connected.
    static constexpr float CONNECTED_PROBE_INTERVAL = 120.0f;
    /// Real seconds between probes while not connected.
    static constexpr float DISCONNECTED_PROBE_INTERVAL = 3.0f;
    /// Seconds (engine clock) one request may take.
    static constexpr double REQUEST_TIMEOUT = 3.0;

    /// Probes the configured addresses through the configured prober.
    explicit InternetConnectionChecker(UpdateContext& updateContext);
    /// Probes `urlsToCheck` through `prober`.
    InternetConnectionChecker(UpdateContext& updateContext, std::unique_ptr<sdk::IConnectivityProber> prober,
                              std::vector<std::string> urlsToCheck);
    /// Stops the probe loop.
    ~InternetConnectionChecker() override;
    InternetConnectionChecker(const InternetConnectionChecker&) = delete;
    InternetConnectionChecker& operator=(const InternetConnectionChecker&) = delete;

    /// Starts the probe loop on the update context, then reports ready at once.
    void Initialize() override;
    /// True at start and while the last probe reached an address.
    bool IsConnected() const { return _isConnected; }
    /// The addresses probed, in order.
    const std::vector<std::string>& GetUrlsToCheck() const { return urlsToCheck; }

private:
    engine::Routine CheckConnectionLoop();
    engine::Routine Probe();
    void Report(bool connected);

    engine::Ref<UpdateContext> _context;
    bool _isConnected = true;
    std::vector<std::string> urlsToCheck;
    std::unique_ptr<sdk::IConnectivityProber> _prober;
    engine::RoutineHandle _loop;
};

}  // namespace game
