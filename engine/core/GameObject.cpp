/*
 * Builds, copies, switches, searches and tears down the objects of a scene hierarchy. Parent and
 * child links live in the Transforms, so walks over a subtree go from object to Transform and
 * back, while an object keeps its own component list and a cached activeInHierarchy_ flag.
 * Component callbacks can destroy objects midway, so the loops that run them work on snapshots of
 * Refs and resolve each one before use. While the Application is constructing, attaching a
 * component or changing the active state only links and sets flags; Instantiate relies on this to
 * complete a whole copy first.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The table is a function-local static, built on the first call and shared by the three layer name
// functions. Slots left empty, such as 3, count as unnamed.
std::array<std::string, 32>& LayerNames() {
    // The project's layer table; content may rename the free slots at start-up.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

// Pre-order list of an object and its descendants.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // The parent goes in before its children. UpdateActiveInHierarchy needs that order to read a
    // parent's new flag, and DestroyNow walks the list backwards to free children first.
    out.push_back(go);
    for (Transform* child : go->GetTransform()->GetChildren())
        CollectSubtree(child->GetGameObject(), out);
}

}  // namespace

// Works through a snapshot of the component list, because an Awake may add or remove components
// and so invalidate iterators into components_. A component added meanwhile is not in the
// snapshot; AttachComponent handles it.
void GameObject::RunCreationSteps() {
    Application& app = Application::Require();
    const Ref<GameObject> self(this);  // an Awake may destroy this object
    std::vector<Ref<Component>> components(components_.begin(), components_.end());
    for (auto& ref : components) {
        if (!self) return;
        Component* c = ref.Get();
        // Checked again for each component, since the one before it may have deactivated the
        // object, started its destruction or destroyed a sibling component.
        if (!c || c->IsDestroyRequested() || !activeInHierarchy_ || destroying_) continue;
        // Create and ReplaceTransform already mark the transform as awoken, so it takes no part in
        // these steps.
        if (dynamic_cast<Transform*>(c)) continue;
        app.MakeLive(*c);
    }
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return Create(std::move(name), SceneManager::GetActiveScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    Application& app = Application::Require();
    // Refused before anything is allocated, so a throw leaves no half-built object behind. The
    // name is still intact for the message because it is moved only afterwards.
    if (scene.IsClosed())
        throw InvalidOperationError("Cannot create the game object '" + name + "': its scene '" + scene.GetName() +
                                    "' is being unloaded.");
    GameObject* go = ObjectStore::Create<GameObject>(std::move(name));
    // The transform is wired by hand instead of through AttachComponent: it must exist before
    // AddRoot and hierarchy calls can use the object, and it needs no MakeLive. It becomes the
    // first entry of components_.
    Transform* t = ObjectStore::Create<Transform>();
    go->transform_ = t;
    t->gameObject_ = go;
    t->type_ = &ComponentTypeOf<Transform>();
    t->awoken_ = true;
    go->components_.push_back(t);
    go->scene_ = &scene;
    scene.AddRoot(go);
    // A new object is a root with activeSelf_ true, so its hierarchy flag is true without a call
    // to UpdateActiveInHierarchy.
    go->activeInHierarchy_ = true;
    if (app.IsConstructing()) app.NoteConstructed(*go);
    return go;
}

bool GameObject::AcceptsComponents() const {
    if (!destroying_) return true;
    Debug::LogError("Cannot add a component to the game object '" + GetName() + "' while it is being destroyed.", this);
    return false;
}

// Links the component first and makes it live last, so its callbacks already find their object and
// type. During construction, or on an inactive object, it is only linked. MakeLive can end with
// the component destroyed, which is why AddComponent checks a Ref afterwards.
void GameObject::AttachComponent(Component* c, const ComponentType& type) {
    c->gameObject_ = this;
    c->type_ = &type;
    components_.push_back(c);
    Application& app = Application::Require();
    if (app.IsConstructing() || !activeInHierarchy_) return;
    app.MakeLive(*c);
}

void GameObject::DetachComponent(Component* c) {
    // Only the list entry goes; the component itself is not freed here.
    std::erase(components_, c);
}

// Takes over every link that leads to the old transform before freeing it: the children's parent
// pointers, the parent's child entry, the component slot and transform_. Missing one would leave a
// dangling pointer. A null replacement, or the current transform, changes nothing.
void GameObject::ReplaceTransform(Transform* replacement, const ComponentType& type) {
    Transform* old = transform_;
    if (!replacement || replacement == old) return;
    replacement->gameObject_ = this;
    replacement->type_ = &type;
    replacement->awoken_ = true;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_ = std::move(old->children_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the old
    // transform is freed.
    old->children_.clear();
    for (Transform* child : replacement->children_)
        child->parent_ = replacement;
    // Replacing in place keeps the sibling index: with children X, old, Y the result is X,
    // replacement, Y.
    if (Transform* parent = old->parent_)
        std::replace(parent->children_.begin(), parent->children_.end(), old, replacement);
    old->parent_ = nullptr;
    std::replace(components_.begin(), components_.end(), static_cast<Component*>(old),
                 static_cast<Component*>(replacement));
    transform_ = replacement;
    replacement->MarkDirty();
    ObjectStore::Free(old);
}

int GameObject::ChildCount() const {
    return transform_->GetChildCount();
}
GameObject* GameObject::ChildObject(int index) const {
    return transform_->GetChild(index)->GetGameObject();
}
GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->GetParent();
    return p ? p->GetGameObject() : nullptr;
}

// Changes only this object's own flag. Under an inactive parent the object stays inactive in the
// hierarchy, and no callbacks follow until the parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

// Recomputes the cached flag for this object and its descendants, then runs callbacks on just
// those whose flag changed. A child with activeSelf_ false stays inactive when its parent is
// activated, so it never enters the changed list.
void GameObject::UpdateActiveInHierarchy() {
    GameObject* parent = ParentObject();
    bool now = activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (now == activeInHierarchy_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(this, subtree);
    // Flags first, so every callback sees the final state of the whole hierarchy.
    std::vector<Ref<GameObject>> changed;
    for (GameObject* go : subtree) {
        GameObject* p = go->ParentObject();
        // This object uses the value worked out above, as it may have no parent. For a descendant
        // the parent's flag is already up to date, because the list is in pre-order.
        bool h = go->activeSelf_ && (go == this ? now : p->activeInHierarchy_);
        if (h != go->activeInHierarchy_) {
            go->activeInHierarchy_ = h;
            changed.emplace_back(go);
        }
    }
    Application& app = Application::Require();
    // During construction the flags are enough; components must not be awoken while the copy is
    // incomplete.
    if (app.IsConstructing()) return;
    for (auto& ref : changed) {
        GameObject* go = ref.Get();
        if (!go || go->destroying_) continue;
        if (now) {
            // An earlier callback may have deactivated this object again, so its flag is read once
            // more.
            if (go->activeInHierarchy_) go->RunCreationSteps();
        } else {
            std::vector<Ref<Component>> components(go->components_.begin(), go->components_.end());
            for (auto& cref : components)
                if (Component* c = cref.Get()) {
                    if (c->live_) app.MakeUnlive(*c);
                    c->StopAllRoutines();
                }
        }
    }
}

void GameObject::SetLayer(int layer) {
    // The check comes before the assignment, so a refused value leaves the current layer as it
    // was.
    if (layer < 0 || layer > 31)
        throw ArgumentError("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                            "layer");
    layer_ = layer;
}

int GameObject::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}
std::string GameObject::LayerToName(int layer) {
    // Unlike SetLayerName, an index outside 0 to 31 does not throw here.
    return layer >= 0 && layer < 32 ? LayerNames()[layer] : "";
}
void GameObject::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) throw ArgumentError("Layer out of range [0...31]", "layer");
    LayerNames()[layer] = std::move(name);
}

// Updates scene_ alone. The scenes' root lists are the caller's job, as DontDestroyOnLoad shows.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->GetChildren())
        child->GetGameObject()->SetSceneRecursive(scene);
}

// Copies one object and then its children recursively, recording each original and its copy in the
// map and gathering the copied components for the remap pass. Instantiate calls it with
// construction open, so nothing is awoken on the way.
static GameObject* CloneTree(const GameObject& src, Transform* parent, Scene& scene, CloneMap& map,
                             std::vector<Component*>& copies) {
    GameObject* go = GameObject::Create(src.GetName(), scene);
    // A copied rectangle transform (or another Transform subclass) stays what it was.
    const ComponentType* transformType = src.GetTransform()->GetComponentType();
    if (transformType && transformType != &ComponentTypeOf<Transform>() && transformType->clone) {
        std::unique_ptr<Component> t = transformType->clone(*src.GetTransform());
        // The raw pointer is taken before Adopt receives the unique_ptr, which is empty after the
        // move.
        auto* raw = static_cast<Transform*>(t.get());
        ObjectStore::Adopt(std::move(t));
        go->ReplaceTransform(raw, *transformType);
    }
    // Recorded only after a possible ReplaceTransform, which frees the plain transform made by
    // Create; an earlier entry would point to freed memory.
    map.Add(&src, go);
    map.Add(src.GetTransform(), go->GetTransform());
    go->SetLayer(src.GetLayer());
    go->SetTag(src.GetTag());
    Transform* t = go->GetTransform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(src.GetTransform()->GetLocalPosition());
    t->SetLocalRotation(src.GetTransform()->GetLocalRotation());
    t->SetLocalScale(src.GetTransform()->GetLocalScale());
    for (Component* c : src.GetComponents()) {
        if (dynamic_cast<Transform*>(c) || c->IsDestroyRequested()) continue;
        const ComponentType* type = c->GetComponentType();
        if (!type || !type->clone) {
            Debug::LogError("Cannot copy component '" + c->GetTypeName() + "' of '" + src.GetName() + "'");
            continue;
        }
        std::unique_ptr<Component> copy = type->clone(*c);
        Component* raw = copy.get();
        ObjectStore::Adopt(std::move(copy));
        go->AttachComponent(raw, *type);
        map.Add(c, raw);
        copies.push_back(raw);
    }
    for (Transform* child : src.GetTransform()->GetChildren())
        CloneTree(*child->GetGameObject(), t, scene, map, copies);
    // Set last, when the children are attached, so an inactive original switches off its whole
    // copied subtree at once.
    go->SetActive(src.IsActiveSelf());
    return go;
}

// Every exit, including an exception, passes through EndConstruction, so the construction state
// cannot stay open. A parent decides the scene; without one the copy goes to the active scene.
GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Application& app = Application::Require();
    Scene& scene = parent ? *parent->GetGameObject()->GetScene() : SceneManager::GetActiveScene();
    app.BeginConstruction();
    GameObject* copy = nullptr;
    try {
        CloneMap map;
        std::vector<Component*> copies;
        copy = CloneTree(original, parent, scene, map, copies);
        // References into the copied hierarchy follow the copy, before any copy is awoken.
        for (Component* c : copies)
            if (auto remap = c->GetComponentType()->remapClone) remap(*c, map);
        copy->SetName(original.GetName() + "(Clone)");
        // CloneTree left the copy with the original's local pose. A copy without a parent takes
        // the world position and rotation instead: an unrotated, unscaled parent at x 10 and a
        // local x of 2 put the copy at 12. The scale stays the local one.
        if (!parent || worldPositionStays) {
            Transform* src = original.GetTransform();
            copy->GetTransform()->SetPositionAndRotation(src->GetPosition(), src->GetRotation());
        }
    } catch (...) {
        app.EndConstruction();
        throw;
    }
    app.EndConstruction();
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    Application& app = Application::Require();
    // Encloses the construction that the inner Instantiate opens and closes, so the requested pose
    // is set before the outer EndConstruction.
    app.BeginConstruction();
    GameObject* copy = nullptr;
    try {
        copy = Instantiate(original, parent, false);
        copy->GetTransform()->SetPositionAndRotation(position, rotation);
    } catch (...) {
        app.EndConstruction();
        throw;
    }
    app.EndConstruction();
    return copy;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->GetTransform()->GetParent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene& persistent = SceneManager::GetPersistentScene();
    // Stops a repeated call from moving the object again.
    if (object->scene_ == &persistent) return;
    // The object leaves its old root list before it joins the new one, so it is never a root of
    // two scenes.
    if (object->scene_) object->scene_->RemoveRoot(object);
    persistent.AddRoot(object);
    object->SetSceneRecursive(&persistent);
}

static GameObject* FindIn(GameObject* go, const std::string& name) {
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!go->IsActiveInHierarchy()) return nullptr;
    if (go->GetName() == name) return go;
    for (Transform* child : go->GetTransform()->GetChildren())
        if (GameObject* found = FindIn(child->GetGameObject(), name)) return found;
    return nullptr;
}

// Returns a copy of the lists, with the persistent scene's roots last.
std::vector<GameObject*> GameObject::AllRootObjects() {
    std::vector<GameObject*> roots;
    for (int i = 0, n = SceneManager::sceneCount(); i < n; ++i) {
        auto& r = SceneManager::GetSceneAt(i).GetRootGameObjects();
        roots.insert(roots.end(), r.begin(), r.end());
    }
    auto& p = SceneManager::GetPersistentScene().GetRootGameObjects();
    roots.insert(roots.end(), p.begin(), p.end());
    return roots;
}

// Searches depth first. When the name occurs more than once, an active match in a loaded scene
// wins over one in the persistent scene.
GameObject* GameObject::Find(const std::string& name) {
    for (int i = 0, n = SceneManager::sceneCount(); i < n; ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
            if (GameObject* found = FindIn(root, name)) return found;
    for (GameObject* root : SceneManager::GetPersistentScene().GetRootGameObjects())
        if (GameObject* found = FindIn(root, name)) return found;
    return nullptr;
}

void GameObject::DestroyNow() {
    // Callbacks below may destroy components or other objects of the subtree: everything is re-resolved after
    // each one. What the original engine refuses on an object being destroyed (adding components, re-parenting
    // into or out of it) is refused, so the subtree collected here stays the whole of it.
    std::vector<GameObject*> collected;
    CollectSubtree(this, collected);
    std::vector<Ref<GameObject>> subtree, others;
    subtree.reserve(collected.size());
    for (GameObject* go : collected) {
        // A descendant already going away is finished by the destruction that started it.
        if (go != this && go->destroying_) {
            others.emplace_back(go);
            continue;
        }
        // The whole subtree is flagged before the first callback runs, so AcceptsComponents
        // already refuses additions on each of these objects.
        go->destroying_ = true;
        go->destroyRequested_ = true;
        subtree.emplace_back(go);
    }
    // May be null. OnDestroy and the freeing still happen then; only the steps that need the
    // application are left out.
    Application* app = Application::Current();
    auto componentsOf = [](GameObject* go) {
        return std::vector<Ref<Component>>(go->components_.begin(), go->components_.end());
    };
    // OnDisable for everything still live, then OnDestroy, as one object going away.
    for (auto& ref : subtree)
        if (GameObject* go = ref.Get())
            for (auto& cref : componentsOf(go))
                if (Component* c = cref.Get(); c && c->live_ && app) app->MakeUnlive(*c);
    for (auto& ref : subtree) {
        GameObject* go = ref.Get();
        if (!go) continue;
        go->activeInHierarchy_ = false;
        for (auto& cref : componentsOf(go)) {
            Component* c = cref.Get();
            // A component already being destroyed is left alone, so its OnDestroy does not run a
            // second time from here.
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            c->destroyRequested_ = true;
            c->StopAllRoutines();
            // OnDestroy is paired with Awake: a component that was never awoken does not get it.
            // Transforms carry awoken_ from creation, so they are excluded by type.
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) {
                try {
                    c->OnDestroy();
                } catch (const std::exception& e) {
                    // An exception from one component is logged and the teardown goes on. The Ref
                    // is resolved again because OnDestroy may have freed the component.
                    Debug::LogException(e, cref.Get());
                }
            }
            if (cref && app) app->CancelInvokes(*c, nullptr);
        }
    }
    // Only the top object needs unlinking from outside; the links inside the subtree disappear
    // with it.
    if (Transform* parent = transform_->GetParent()) {
        std::erase(parent->children_, transform_);
        transform_->parent_ = nullptr;
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    // Descendants left to another destruction no longer point into what is freed here.
    for (auto& ref : others) {
        GameObject* go = ref.Get();
        Transform* parent = go ? go->transform_->parent_ : nullptr;
        if (!parent) continue;
        const Ref<GameObject> parentRef(parent->GetGameObject());
        // Only links that cross into this subtree are cut. If both parent and child belong to the
        // other destruction, their link stays for it to handle.
        if (std::find(subtree.begin(), subtree.end(), parentRef) == subtree.end()) continue;
        std::erase(parent->children_, go->transform_);
        go->transform_->parent_ = nullptr;
    }
    // Reverse pre-order frees descendants before their ancestors: Root, Child is freed as Child,
    // Root. Within an object the latest component goes first and the transform, at the front of
    // the list, last.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = it->Get();
        if (!go) continue;
        // The list is moved out first, so freeing a component cannot disturb the vector being
        // walked.
        auto components = std::move(go->components_);
        go->components_.clear();
        for (auto c = components.rbegin(); c != components.rend(); ++c)
            ObjectStore::Free(*c);
        ObjectStore::Free(go);
    }
}

}  // namespace engine
