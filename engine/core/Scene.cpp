/*
 * Removes root objects from a scene and empties it on unload, repeating until objects made by
 * destroy callbacks are gone too.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::DestroyAllObjects() {
    constexpr int kRounds = 8;  // an OnDestroy that always makes another object must not hang the unload
    for (int round = 0; !roots_.empty(); ++round) {
        if (round > 0) {
            std::string names;
            for (GameObject* go : roots_)
                names += (names.empty() ? "" : ", ") + go->GetName();
            Debug::LogWarning("Some objects were not cleaned up when closing the scene '" + name_ +
                              "'. (Did you spawn new GameObjects from OnDestroy?) They go with it: " + names);
        }
        // Rounds 0 to 7 still accept new objects; from round 8 on, IsClosed() is true.
        if (round == kRounds) closed_ = true;
        // Destroying a root changes roots_, so the loop walks a copy of Refs and skips objects
        // already gone.
        std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
        for (auto& r : roots)
            if (GameObject* go = r.Get()) Object::DestroyImmediate(go);
    }
}

}  // namespace engine
