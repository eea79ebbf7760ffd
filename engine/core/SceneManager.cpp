/*
 * Queues scene loads and unloads during the frame and carries them out in RunEndOfFrame, unloads
 * first. Queued loads end in Activate, which for a single load first empties and drops the listed
 * scenes through UnloadNow, then creates the new scene, runs its builder and raises the events;
 * LoadSceneImmediate goes there directly. The shared state is one State object held by the
 * Application and reached through S(). The persistent scene is kept outside the scene list, so
 * unloading and lookups by name or index pass it by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

struct SceneManager::State {
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        // False for LoadScene, whose op is null. Only async entries can be held back, and only
        // they count for IsLoading.
        bool async;
    };
    struct PendingUnload {
        // A handle rather than a pointer, since the scene may be gone by the time the request is
        // handled; handles are not reused, as nextHandle only grows.
        int handle;
        std::shared_ptr<AsyncOperation> op;
    };
    // Held by pointer so that a Scene keeps its address when the list grows or shrinks; active,
    // building and the references handed out rely on it.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    // Set only while Activate runs a builder, and then preferred over active by GetActiveScene.
    Scene* building = nullptr;
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::string> buildList;
    std::function<bool(const std::string&)> sourceExists;
    SceneBuilder sourceBuilder;
    std::vector<PendingLoad> loads;
    std::vector<PendingUnload> unloads;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloadedEvent;
    Event<Scene*, Scene&> activeChanged;
    int nextHandle = 1;

    State() {
        // The persistent scene gets handle 1 and "Untitled" gets 2, so the first loaded or created
        // scene gets 3.
        persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextHandle++);
        persistent->SetLoaded(true);
        // Like the original engine, there is always an active scene, even before the first load.
        scenes.push_back(std::make_unique<Scene>("Untitled", -1, nextHandle++));
        scenes.back()->SetLoaded(true);
        active = scenes.back().get();
    }
};

static SceneManager::State& S() {
    return Application::Require().Scenes();
}

SceneManager::StatePtr SceneManager::CreateState() {
    return StatePtr(std::make_unique<State>().release());
}
// Defined here because State is a complete type in this file, which default_delete requires.
void SceneManager::StateDeleter::operator()(State* state) const {
    std::default_delete<State>()(state);
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    State& s = S();
    // A name already in the list keeps its position: with the list {"Menu", "Game"}, registering
    // "Game" leaves its index at 1. Registering again replaces the builder only.
    if (!s.builders.count(name) && std::find(s.buildList.begin(), s.buildList.end(), name) == s.buildList.end())
        s.buildList.push_back(name);
    s.builders[name] = std::move(builder);
}

void SceneManager::SetSceneSource(std::function<bool(const std::string&)> exists, SceneBuilder builder) {
    State& s = S();
    s.sourceExists = std::move(exists);
    s.sourceBuilder = std::move(builder);
}

int SceneManager::sceneCountInBuildSettings() {
    return int(S().buildList.size());
}
const std::vector<std::string>& SceneManager::GetBuildList() {
    return S().buildList;
}
void SceneManager::SetBuildList(std::vector<std::string> names) {
    S().buildList = std::move(names);
}

bool SceneManager::SceneExists(const std::string& name) {
    State& s = S();
    return s.builders.count(name) || (s.sourceExists && s.sourceExists(name));
}

static void UnloadNow(SceneManager::State& s, Scene& scene) {
    scene.DestroyAllObjects();
    scene.SetLoaded(false);
    // Out of the list before the event: what its handlers create lands in a scene that stays.
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == &scene; });
    if (it == s.scenes.end()) {
        s.unloadedEvent.Invoke(scene);
        return;
    }
    // Keeps the scene alive until the handlers return, as they receive a reference to it.
    auto keep = std::move(*it);
    s.scenes.erase(it);
    // Falls back to the oldest scene left, or null when none is; GetActiveScene then makes a new
    // one on demand.
    if (s.active == &scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    s.unloadedEvent.Invoke(scene);
}

static Scene* Activate(SceneManager::State& s, const std::string& name, LoadSceneMode mode,
                       const std::shared_ptr<AsyncOperation>& op) {
    Application& app = Application::Require();
    Scene* old = s.active;
    if (mode == LoadSceneMode::Single) {
        // UnloadNow erases from s.scenes, so the loop needs its own list. Scenes created by
        // callbacks meanwhile are not in it and stay loaded.
        std::vector<Scene*> loaded;
        for (auto& sc : s.scenes)
            loaded.push_back(sc.get());
        for (Scene* sc : loaded)
            UnloadNow(s, *sc);
    }
    auto it = std::find(s.buildList.begin(), s.buildList.end(), name);
    int buildIndex = it == s.buildList.end() ? -1 : int(it - s.buildList.begin());
    s.scenes.push_back(std::make_unique<Scene>(name, buildIndex, s.nextHandle++));
    Scene* scene = s.scenes.back().get();
    scene->SetLoaded(true);
    // An additive load becomes active only when no scene is active.
    if (mode == LoadSceneMode::Single || !s.active) s.active = scene;

    SceneManager::SceneBuilder* builder = nullptr;
    // A registered builder wins over the scene source; with neither, the scene stays empty.
    if (auto b = s.builders.find(name); b != s.builders.end())
        builder = &b->second;
    else if (s.sourceBuilder)
        builder = &s.sourceBuilder;
    s.building = scene;
    app.BeginConstruction();
    try {
        // A builder that returns false or throws a std::exception is logged, and the load still
        // finishes: the scene stays in the list and sceneLoaded is raised.
        if (builder && !(*builder)(*scene)) Debug::LogError("Scene '" + name + "' could not be built.");
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    s.building = nullptr;
    app.EndConstruction();

    s.loaded.Invoke(*scene, mode);
    // The previous scene is gone after a single load, so it is passed as null then.
    if (old != s.active && s.active) s.activeChanged.Invoke(mode == LoadSceneMode::Additive ? old : nullptr, *s.active);
    // Completed last, after the event handlers have run.
    if (op) op->Complete();
    return scene;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the scene "
                        "source does not know it.");
        return;
    }
    S().loads.push_back({name, mode, nullptr, false});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the scene "
                        "source does not know it.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().loads.push_back({name, mode, op, true});
    return op;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: unknown scene.");
        return nullptr;
    }
    return Activate(S(), name, mode, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>();
    // Nothing is destroyed yet; the scene stays usable until the end of the frame.
    S().unloads.push_back({scene.GetHandle(), op});
    return op;
}

// The new scene does not become active, and no event is raised.
Scene& SceneManager::CreateScene(const std::string& name) {
    State& s = S();
    s.scenes.push_back(std::make_unique<Scene>(name, -1, s.nextHandle++));
    s.scenes.back()->SetLoaded(true);
    return *s.scenes.back();
}

Scene& SceneManager::GetActiveScene() {
    State& s = S();
    // Lets objects made by a builder land in the scene being built, even when an additive load
    // leaves another one active.
    if (s.building) return *s.building;
    if (!s.active) {
        s.scenes.push_back(std::make_unique<Scene>("Untitled", -1, s.nextHandle++));
        s.scenes.back()->SetLoaded(true);
        s.active = s.scenes.back().get();
    }
    return *s.active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    State& s = S();
    // The persistent scene can never be active.
    if (!scene.IsLoaded() || &scene == s.persistent.get()) return false;
    if (s.active == &scene) return true;
    Scene* old = s.active;
    s.active = &scene;
    s.activeChanged.Invoke(old, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& sc : S().scenes)
        if (sc->GetName() == name) return sc.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return int(S().scenes.size());
}
Scene& SceneManager::GetSceneAt(int index) {
    State& s = S();
    if (index < 0 || index >= int(s.scenes.size())) throw ArgumentError("Scene index out of range", "index");
    return *s.scenes[size_t(index)];
}
Scene& SceneManager::GetPersistentScene() {
    return *S().persistent;
}
bool SceneManager::IsLoading() {
    for (auto& l : S().loads)
        if (l.async) return true;
    return false;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().loaded;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    return S().unloadedEvent;
}
Event<Scene*, Scene&>& SceneManager::activeSceneChanged() {
    return S().activeChanged;
}

void SceneManager::RunEndOfFrame(State& s) {
    if (!s.unloads.empty()) {
        // Moved out first, so unloads requested by callbacks go to the next frame instead of
        // changing the list being walked.
        auto unloads = std::move(s.unloads);
        s.unloads.clear();
        for (auto& u : unloads) {
            for (auto& sc : s.scenes)
                if (sc->GetHandle() == u.handle) {
                    UnloadNow(s, *sc);
                    // UnloadNow has erased from s.scenes, so the loop's iterator is no longer
                    // valid.
                    break;
                }
            // Completes even when no scene has the handle, for example when the same scene was
            // queued twice.
            u.op->Complete();
        }
    }
    if (s.loads.empty()) return;
    // Taken after the unloads, so a load requested by an unload callback still runs in this frame.
    auto loads = std::move(s.loads);
    s.loads.clear();
    std::vector<State::PendingLoad> held;
    for (auto& l : loads) {
        if (l.async) {
            l.op->SetProgress(0.9f);
            if (!l.op->GetAllowSceneActivation()) {
                // Tried again each frame until activation is allowed; loads queued behind it are
                // not blocked. If A is held while B activates and requests C, the next queue is A,
                // C.
                held.push_back(std::move(l));
                continue;
            }
        }
        Activate(s, l.name, l.mode, l.op);
    }
    // Loads requested during activation wait for the next frame, behind the held ones.
    held.insert(held.end(), std::make_move_iterator(s.loads.begin()), std::make_move_iterator(s.loads.end()));
    s.loads = std::move(held);
}

// Drops the queued requests without completing their operations, and destroys objects without
// raising sceneUnloaded.
void SceneManager::DestroyAll(State& s) {
    s.loads.clear();
    s.unloads.clear();
    // Destroy callbacks may create scenes and so reallocate s.scenes; the copied pointers stay
    // valid.
    std::vector<Scene*> loaded;
    for (auto& sc : s.scenes)
        loaded.push_back(sc.get());
    for (Scene* sc : loaded)
        sc->DestroyAllObjects();
    // Last, so persistent objects are still there while the other scenes' objects are destroyed.
    s.persistent->DestroyAllObjects();
}

}  // namespace engine
