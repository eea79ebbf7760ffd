#pragma once
// The scenes the start-up needs before the content's scene files exist, built in code: the boot scene, which
// holds the persistent components that belong in the first scene (the ads layer, the audio manager, the loading
// panel, the no-internet blocker, attribution, the update check and, on a mobile device, the on-screen controls),
// and a placeholder "Main Menu". A scene the content provides under the same name wins over the placeholder.
namespace game {

struct StartupScenes {
    /// The first scene the engine loads.
    static constexpr const char* BOOT = "Boot";
    /// The menu, opened by the start-up.
    static constexpr const char* MAIN_MENU = "Main Menu";

    /// Registers the boot scene with the running application, and the placeholder menu unless one exists.
    static void Register();
};

}  // namespace game
