#pragma once
// Stand-in controls of the network the connectivity check probes: which prober answers and which addresses it
// probes.
//
// Settings: "connectivity.mode" is "online" (every probe answers), "offline" (none does), "http" (real HEAD
// requests through libcurl) or "auto" (online in headless runs and tests, http in a window run);
// "connectivity.probeUrls" lists the probe addresses in the order they are tried. Until Configure runs, the mode
// is auto and the addresses are the defaults below, which content/settings.json repeats.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/net/IConnectivityProber.h"

namespace sdk {

class Settings;

/// Which prober answers the connectivity check.
enum class ConnectivityMode { Auto, Online, Offline, Http };

/// The mode's settings name ("auto", "online", "offline", "http").
const char* ToString(ConnectivityMode mode);

class Connectivity {
public:
    Connectivity() = delete;

    /// Public endpoints that answer anyone: two with an empty 204, one with a small success page.
    static std::vector<std::string> DefaultProbeUrls();

    ///@name What the game reads
    /// A new prober for the configured mode; auto picks online when the running application is headless (or none
    /// runs) and http otherwise.
    static std::unique_ptr<IConnectivityProber> CreateProber();
    /// The addresses to probe, in order.
    static const std::vector<std::string>& ProbeUrls() { return probeUrls_; }

    ///@name Stand-in controls
    /// Reads "connectivity.mode" (an unknown name is logged and read as auto) and "connectivity.probeUrls" (a
    /// list of texts; anything else is logged and the defaults kept).
    static void Configure(const Settings& settings);
    /// Sets the mode of later probers.
    static void SetMode(ConnectivityMode mode) { mode_ = mode; }
    static ConnectivityMode GetMode() { return mode_; }
    /// Sets the addresses to probe.
    static void SetProbeUrls(std::vector<std::string> urls) { probeUrls_ = std::move(urls); }

private:
    static inline ConnectivityMode mode_ = ConnectivityMode::Auto;
    static inline std::vector<std::string> probeUrls_ = DefaultProbeUrls();
};

}  // namespace sdk
