/*
 * Answers from the switch alone with an already completed task; address and time-out play no part.
 */
#include "sdk/net/FixedConnectivityProber.h"

namespace sdk {

engine::Task<HeadResponse> FixedConnectivityProber::Head(const std::string& /*url*/, double /*timeoutSeconds*/) {
    if (online_) return engine::Task<HeadResponse>::FromResult(HeadResponse{true, 204});
    return engine::Task<HeadResponse>::FromResult(HeadResponse{});
}

}  // namespace sdk
