#pragma once
// Sends an event to the handlers on an object, or to the first object up the hierarchy that has one. Only
// enabled components of active objects take events; a throwing handler is logged and the others still run.
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class ExecuteEvents {
public:
    /// Calls `method` on every handler H on `target`; true when there was one.
    template <class H, class P, class D>
    static bool Execute(GameObject* target, D& data, void (H::*method)(P&)) {
        if (!target || !target->IsActiveInHierarchy()) return false;
        std::vector<Ref<Component>> components(target->GetComponents().begin(), target->GetComponents().end());
        bool handled = false;
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            H* handler = dynamic_cast<H*>(c);
            if (!handler) continue;
            handled = true;
            try {
                (handler->*method)(data);
            } catch (const std::exception& e) {
                Debug::LogException(e, c);
            }
        }
        return handled;
    }

    /// True when `target` has an enabled handler H.
    template <class H>
    static bool CanHandle(const GameObject* target) {
        if (!target || !target->IsActiveInHierarchy()) return false;
        for (Component* c : target->GetComponents())
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return true;
        return false;
    }

    /// The first object at or above `root` with an enabled handler H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go; go = go->ParentObject())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    /// Sends to the first object at or above `root` that has a handler H; returns that object, or null.
    template <class H, class P, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*method)(P&)) {
        GameObject* target = GetEventHandler<H>(root);
        if (!target) return nullptr;
        Ref<GameObject> keep(target);
        Execute(target, data, method);
        return keep.Get();
    }
};

}  // namespace engine
