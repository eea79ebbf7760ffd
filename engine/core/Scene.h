#pragma once
// A loaded scene: a name and its root objects. Scenes own their objects; SceneManager owns the scenes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }
    /// Position in the build list, or -1 for a scene made in code at run time.
    int GetBuildIndex() const { return buildIndex_; }
    int GetHandle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int GetRootCount() const { return int(roots_.size()); }

    ///@name Internal (scene manager, hierarchy)
    void AddRoot(GameObject* object) { roots_.push_back(object); }
    void RemoveRoot(GameObject* object);
    /// Destroys every object of the scene now (unload). Objects made meanwhile (in an OnDisable or OnDestroy) land
    /// in this scene and go with it, as in the original engine; after a few such rounds it takes no new objects.
    void DestroyAllObjects();
    /// True once the scene takes no new objects (the end of an unload whose callbacks kept making them).
    bool IsClosed() const { return closed_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    friend class Transform;

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    bool closed_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
