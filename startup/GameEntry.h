#pragma once
// The one call the app makes to start the game on a running engine application.
#include <string>

namespace engine {
class Application;
}

namespace game {

/// What the command line chooses about a run.
struct GameOptions {
    /// The remote configuration's values file, "off" for a service that never answers, or empty for
    /// content/remote-config.json.
    std::string remoteConfig;
    /// A scene to open after the start-up in place of the first scene (empty: the usual choice).
    std::string sceneOverride;
    /// A settings file laid over content/settings.json (empty: the defaults alone).
    std::string settingsFile;
    /// "desktop" or "mobile" in place of the settings' device type (empty: the settings decide).
    std::string device;
};

/// Configures the outside services' stand-ins from the settings, registers the start-up scenes, installs the hook
/// that runs before the first scene, loads the boot scene and runs Bootstrapper::Initiailze, in that order. Call
/// it once, before the first frame.
void StartGame(engine::Application& application, const GameOptions& options);

}  // namespace game
