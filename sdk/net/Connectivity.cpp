/*
 * Keeps two static values, a mode and a list of probe addresses, and builds probers from the mode.
 * Configure puts both back to their defaults before it applies the settings, so nothing of an
 * earlier call lingers. Auto is stored as it stands and resolved in CreateProber, so the same
 * setting can give different probers as the running application changes. Nothing here locks, so
 * configuring and reading must not overlap on different threads.
 */
#include "sdk/net/Connectivity.h"

#include <array>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "sdk/net/FixedConnectivityProber.h"
#include "sdk/net/HttpConnectivityProber.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {

constexpr std::array<std::pair<const char*, ConnectivityMode>, 4> kModes{{
    {"auto", ConnectivityMode::Auto},
    {"online", ConnectivityMode::Online},
    {"offline", ConnectivityMode::Offline},
    {"http", ConnectivityMode::Http},
}};

bool RunsHeadless() {
    const engine::Application* app = engine::Application::Current();
    return !app || app->GetSettings().headless;
}

}  // namespace

const char* ToString(ConnectivityMode mode) {
    for (const auto& [name, value] : kModes)
        if (value == mode) return name;
    return "auto";
}

std::vector<std::string> Connectivity::DefaultProbeUrls() {
    return {
        "https://www.google.com/generate_204",
        "https://cp.cloudflare.com/generate_204",
        "https://captive.apple.com/hotspot-detect.html",
    };
}

std::unique_ptr<IConnectivityProber> Connectivity::CreateProber() {
    ConnectivityMode mode = mode_;
    // Only the local copy is resolved, so GetMode still reports Auto afterwards.
    if (mode == ConnectivityMode::Auto) mode = RunsHeadless() ? ConnectivityMode::Online : ConnectivityMode::Http;
    switch (mode) {
        case ConnectivityMode::Offline:
            return std::make_unique<FixedConnectivityProber>(false);
        case ConnectivityMode::Http:
            return std::make_unique<HttpConnectivityProber>();
        default:
            return std::make_unique<FixedConnectivityProber>(true);
    }
}

void Connectivity::Configure(const Settings& settings) {
    const std::string mode = settings.GetString("connectivity.mode", "auto");
    mode_ = ConnectivityMode::Auto;
    bool known = false;
    // Names must match exactly, case included: "HTTP" counts as unknown.
    for (const auto& [name, value] : kModes)
        if (mode == name) {
            mode_ = value;
            known = true;
        }
    if (!known) engine::Debug::LogWarning("Connectivity stand-in: unknown mode '" + mode + "', using auto");

    // The defaults go in first, so every early return below leaves a usable list.
    probeUrls_ = DefaultProbeUrls();
    const engine::Json& root = settings.Root();
    const auto section = root.find("connectivity");
    if (section == root.end() || !section->is_object()) return;
    const auto urls = section->find("probeUrls");
    if (urls == section->end()) return;
    std::vector<std::string> read;
    bool valid = urls->is_array() && !urls->empty();
    if (valid)
        for (const engine::Json& url : *urls) {
            if (!url.is_string()) {
                valid = false;
                break;
            }
            read.push_back(url.get<std::string>());
        }
    if (!valid) {
        engine::Debug::LogWarning(
            "Connectivity stand-in: connectivity.probeUrls is not a list of texts; using the defaults");
        return;
    }
    probeUrls_ = std::move(read);
}

}  // namespace sdk
