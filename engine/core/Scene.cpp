#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::DestroyAllObjects() {
    std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
    for (auto& r : roots)
        if (GameObject* go = r.Get()) Object::DestroyImmediate(go);
}

}  // namespace engine
