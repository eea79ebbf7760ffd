#pragma once
// Scenes from content/scenes/<name>.json, served to the scene manager, and the build list from
// content/scenes/build.json ({"scenes": ["Boot", "Main Menu", ...]}): the scene count and order.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Scene;

class SceneFiles {
public:
    /// Makes the scene manager load scene files by name (names registered in code still come first) and sets
    /// the build list from build.json, keeping scenes registered in code after the listed ones. Call once per
    /// application before the first scene loads; calling again re-reads the build list.
    static void Install();
    /// The file of scene `name` under the content root.
    static std::filesystem::path PathOf(std::string_view name);
    /// True when content has a file for scene `name`.
    static bool Exists(std::string_view name);
    /// Builds the file of scene `name` into `scene` (the scene manager's builder); false when it cannot be read.
    static bool Build(const std::string& name, Scene& scene);
    /// The scene to open first: `requested` (the developer's --scene flag) when it names a known scene, else the
    /// first scene of the build list. An unknown request is logged.
    static std::string StartScene(std::string_view requested = {});
};

}  // namespace engine
