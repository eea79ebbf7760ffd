#pragma once
// Scene loading, shaped like the original engine's SceneManager (a static facade over the application's scenes).
//
// Activation of a loaded scene, in order: the old scenes' objects are disabled and destroyed (persistent ones kept),
// the new scene's objects are created and enabled, `sceneLoaded` is raised, the load operation completes (its waiters
// resume on the next routine pass), and the new objects' Start calls run on the next frame. Loads finish in the
// end-of-frame phase; what the new objects' Awake destroyed is gone before that frame ends.
//
// Objects created while a scene is unloaded (from an OnDisable or OnDestroy of its objects) land in that scene and
// are destroyed with it, as the original engine does (a warning names them); only objects moved to the persistent
// scene survive. `sceneUnloaded` is raised once the scene is out of the list, so what its handlers create lands in
// a scene that stays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    /// Builds a scene's objects into the (new, empty) scene; returns false when the scene cannot be made.
    using SceneBuilder = std::function<bool(Scene&)>;

    ///@name Scene sources
    /// Registers a scene built in code, appended to the build list.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    /// A fallback source for names not registered in code (scene files); it also answers whether a name exists.
    static void SetSceneSource(std::function<bool(const std::string&)> exists, SceneBuilder builder);
    /// Number of scenes in the build list and their names in order.
    static int sceneCountInBuildSettings();
    static const std::vector<std::string>& GetBuildList();
    static void SetBuildList(std::vector<std::string> names);
    static bool SceneExists(const std::string& name);

    ///@name Loading
    /// Loads a scene; it is activated at the end of this frame. Unknown names are logged and ignored.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a scene over frames; progress holds at 0.9 while activation is not allowed. Returns null for an
    /// unknown name (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads and activates a scene inside the call (the first scene at start-up, tests).
    static Scene* LoadSceneImmediate(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a scene at the end of the frame.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    /// A new empty scene, loaded additively.
    static Scene& CreateScene(const std::string& name);

    ///@name Loaded scenes
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene& GetSceneAt(int index);
    /// The scene holding objects kept across loads ("DontDestroyOnLoad").
    static Scene& GetPersistentScene();
    /// True while an asynchronous load has not completed.
    static bool IsLoading();

    ///@name Events
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    /// Previous scene (null when it was unloaded by the load) and the new active one.
    static Event<Scene*, Scene&>& activeSceneChanged();

    /// Internal: the application's scene state.
    struct State;
    struct StateDeleter {
        void operator()(State* state) const;
    };
    using StatePtr = std::unique_ptr<State, StateDeleter>;
    static StatePtr CreateState();
    static void RunEndOfFrame(State& state);
    static void DestroyAll(State& state);
};

}  // namespace engine
