#pragma once
// What the connectivity check asks of the network: one HEAD request to an address, answered on the main thread.
//
// Three probers stand behind it (see Connectivity): one that always answers, one that never does, and one that
// sends real requests with libcurl. The time-out runs on the engine's clock, so a test steps through it.
#include <string>

#include "engine/core/Task.h"

namespace sdk {

/// What one HEAD request got back.
struct HeadResponse {
    bool responded = false;  ///< an HTTP response arrived before the time-out
    long status = 0;         ///< its status code; 0 without a response
};

class IConnectivityProber {
public:
    virtual ~IConnectivityProber() = default;

    /// Sends a HEAD request to `url`. The task completes on the main thread with the response, or with none when
    /// the request failed or `timeoutSeconds` of engine-clock time passed first; it never faults, and it is
    /// cancelled only when the prober goes away first.
    virtual engine::Task<HeadResponse> Head(const std::string& url, double timeoutSeconds) = 0;
};

}  // namespace sdk
