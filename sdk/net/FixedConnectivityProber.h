#pragma once
// The network as a switch: while online every request answers at once with 204 (an empty success), while offline
// none is answered. Tests and headless runs use it instead of the real network.
#include "sdk/net/IConnectivityProber.h"

namespace sdk {

class FixedConnectivityProber : public IConnectivityProber {
public:
    /// Starts online or offline.
    explicit FixedConnectivityProber(bool online) : online_(online) {}

    /// A completed task: a 204 response while online, no response while offline.
    engine::Task<HeadResponse> Head(const std::string& url, double timeoutSeconds) override;

    ///@name Stand-in controls
    /// Switches the network on or off for later requests.
    void SetOnline(bool online) { online_ = online; }
    bool IsOnline() const { return online_; }

private:
    bool online_;
};

}  // namespace sdk
