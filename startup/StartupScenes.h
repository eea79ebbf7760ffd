#pragma once
// The boot scene, built in code: it holds the persistent components that belong in the first scene (the ads layer,
// the audio manager, the loading panel, the no-internet blocker, attribution, the update check and, on a mobile
// device, the on-screen controls). The menu and the mode scenes are content files.
namespace game {

struct StartupScenes {
    /// The first scene the engine loads.
    static constexpr const char* BOOT = "Boot";
    /// The menu, opened by the start-up.
    static constexpr const char* MAIN_MENU = "Main Menu";

    /// Registers the boot scene with the running application. With `qaTools` the boot scene also carries the
    /// testers' console and every "Classic Obby World" gets a stage timer.
    static void Register(bool qaTools = false);
    /// The testers' console template.
    static constexpr const char* QA_CONSOLE = "QA/QA Console";
};

}  // namespace game
