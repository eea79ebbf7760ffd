#pragma once
// Builds the loading panel of the first scene in code: a screen-space canvas drawn over every other one, holding a
// full-screen panel with its canvas group, and the LoadingScreenManager that slides it. The panel starts shown,
// so it covers the start-up until the first scene load hides it.
namespace engine {
class Scene;
}

namespace game {

class LoadingScreenManager;

struct LoadingPanel {
    /// Name of the panel's root object.
    static constexpr const char* OBJECT_NAME = "LoadingScreen";
    /// Sorting order of its canvas: above every canvas of the game.
    static constexpr int SORTING_ORDER = 1000;

    /// Creates the panel at the root of `scene`; the manager keeps it across scene loads.
    static LoadingScreenManager* Create(engine::Scene& scene);
};

}  // namespace game
