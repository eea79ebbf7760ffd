#pragma once
// A named object in a scene: a Transform, components, an active flag, a layer and a tag.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;
struct Vector3;
struct Quaternion;
template <class T>
const struct ComponentType& ComponentTypeOf();

class GameObject : public Object {
public:
    /// Use GameObject::Create; the constructor is public only for the object store.
    explicit GameObject(std::string name);
    ~GameObject() override;

    ///@name Creation
    /// A new active object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    /// A new active object at the root of `scene`.
    static GameObject* Create(std::string name, Scene& scene);
    /// A copy of `original` and its hierarchy under `parent` (or at the root of the active scene). Every component
    /// of the copy is created before any of them is awoken. The copy's local pose is the original's, or, with
    /// `worldPositionStays`, its world pose is.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    /// A copy at a world pose.
    static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    /// Copy of the object holding `original`; returns the copy's component of the same place.
    template <class T>
    static T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);
    /// Moves a root object (and its hierarchy) to the persistent scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(const std::string& name);
    /// The first component of type T on an object in the loaded scenes (the persistent one included); only enabled
    /// components of active objects unless `includeInactive`.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    /// Every root object of the loaded scenes and the persistent scene, in scene order.
    static std::vector<GameObject*> AllRootObjects();

    ///@name Components
    /// Adds a component and runs its creation steps. Null when the object is being destroyed (refused with a logged
    /// error) or when the component's own Awake destroyed it.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// The first component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// On this object or its descendants, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// On this object or its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<Component*>& GetComponents() const { return components_; }
    Transform* GetTransform() const { return transform_; }
    ///@name Hierarchy shortcuts (see Transform for the full set)
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;

    ///@name State
    void SetActive(bool active);
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    int GetLayer() const { return layer_; }
    /// Layer 0-31; other values are refused with an argument error.
    void SetLayer(int layer);
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Scene* GetScene() const { return scene_; }

    ///@name Layer names (the engine's table; layer 0 is "Default")
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);

    /// Internal: attaches a component created by the store and runs its creation steps.
    void AttachComponent(Component* component, const ComponentType& type);
    /// Internal: false, with the error logged, while the object is being destroyed.
    bool AcceptsComponents() const;
    /// Internal: Awake for components not yet awoken, OnEnable for enabled ones, while the object stays active.
    void RunCreationSteps();
    /// Internal: removes a component from the list (when it is destroyed).
    void DetachComponent(Component* component);
    /// Internal: puts `replacement` (a Transform subclass owned by the object store) in place of the object's
    /// transform, keeping its local pose, parent, children and sibling place; the old transform is freed. This is
    /// how a UI object gets its rectangle transform.
    void ReplaceTransform(Transform* replacement, const ComponentType& type);

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Application;
    void SetSceneRecursive(Scene* scene);
    void UpdateActiveInHierarchy();

    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    if (!AcceptsComponents()) return nullptr;
    T* c = ObjectStore::Create<T>(std::forward<Args>(args)...);
    const Ref<Component> ref(c);
    AttachComponent(c, ComponentTypeOf<T>());
    return ref ? c : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyRequested()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyRequested()) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0, n = ChildCount(); i < n; ++i)
        if (T* t = ChildObject(i)->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0, n = ChildCount(); i < n; ++i)
        ChildObject(i)->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* root : AllRootObjects()) {
        found.clear();
        root->GetComponentsInChildren<T>(found, includeInactive);
        for (T* c : found)
            if (includeInactive || static_cast<const Component*>(c)->IsEnabled()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
    const GameObject* source = original.GetGameObject();
    GameObject* copy = Instantiate(*source, parent, worldPositionStays);
    // Same component index on the copy.
    const auto& from = source->GetComponents();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i] == &original && i < copy->components_.size()) return dynamic_cast<T*>(copy->components_[i]);
    return nullptr;
}

}  // namespace engine
