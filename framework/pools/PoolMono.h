#pragma once
// A pool of scene objects cloned from one template (T: a component on the template's root). An instance is free
// while its object is inactive in the hierarchy; GetFreeElement hands out the first free one in creation order
// and, with growth on (the default), clones one more when none is free. Instances are reused, never destroyed by
// the pool; one destroyed by its scene is skipped. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace game {

template <class T>
class PoolMono {
public:
    /// Clones `count` inactive instances of `prefab` under `container` (at the scene root when it is null).
    PoolMono(T* prefab, int count, engine::Transform* container) : _prefab(prefab), _container(container) {
        CratePool(count);
    }

    ///@name Growth
    /// Whether a pool without a free instance clones one more (else GetFreeElement raises an error).
    bool GetAutoExpand() const { return _autoExpand; }
    void SetAutoExpand(bool autoExpand) { _autoExpand = autoExpand; }

    ///@name Instances
    /// Clones the template under the container, sets the clone's active state and adds it to the pool. Throws an
    /// invalid-operation error when the template is gone.
    T* CreateElement(bool isActiveByDefault = false) {
        const T* prefab = _prefab.Get();
        if (!prefab) throw engine::InvalidOperationError("The pool's template of type " + TypeLabel() + " is gone.");
        T* element = engine::GameObject::Instantiate(*prefab, _container.Get());
        element->GetGameObject()->SetActive(isActiveByDefault);
        _pool.push_back(element);
        return element;
    }
    /// The first instance, in creation order, whose object is inactive in the hierarchy; false when none is.
    bool HasFreeElement(T*& element) const {
        for (const engine::Ref<T>& instance : _pool)
            if (T* candidate = instance.Get(); candidate && !candidate->GetGameObject()->IsActiveInHierarchy()) {
                element = candidate;
                return true;
            }
        element = nullptr;
        return false;
    }
    /// A free instance set to `active`, else a new one when the pool may grow; else throws an invalid-operation
    /// error "There is no element in pool of type {0}".
    T* GetFreeElement(bool active = true) {
        T* element = nullptr;
        if (HasFreeElement(element)) {
            element->GetGameObject()->SetActive(active);
            return element;
        }
        if (_autoExpand) return CreateElement(active);
        throw engine::InvalidOperationError(engine::Format("There is no element in pool of type {0}", TypeLabel()));
    }
    /// Every instance the pool made, in creation order (a destroyed one reads as null).
    const std::vector<engine::Ref<T>>& GetElements() const { return _pool; }
    /// Number of instances made.
    size_t Count() const { return _pool.size(); }

private:
    void CratePool(int count) {
        _pool.clear();
        _pool.reserve(size_t(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i)
            CreateElement(false);
    }
    static std::string TypeLabel() { return std::string(engine::TypeName<T>()); }

    engine::Ref<T> _prefab;
    bool _autoExpand = true;
    engine::Ref<engine::Transform> _container;
    std::vector<engine::Ref<T>> _pool;
};

}  // namespace game
