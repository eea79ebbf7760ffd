/*
 * Loads a template and clones it at this component's pose, in coroutines that may outlive the
 * component. Awake starts LoadAndInstantiateAsync, which awaits LoadPrefabAsync and then
 * instantiates. _loadedByThisInstance records an owed release, and ReleaseLoadedPrefab settles it
 * once, whichever path gets there first. OnDestroy ends both the clone and the debt.
 */
#include "framework/assets/AddressablePrefabInstance.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(AddressablePrefabInstance, FW_FIELD(_prefab), FW_FIELD(_loadMode),
                      FW_FIELD(_parentInstanceToThis))

AddressablePrefabInstance::AddressablePrefabInstance(const AddressablePrefabInstance& other)
    : engine::Component(other),
      _prefab(other._prefab),
      _loadMode(other._loadMode),
      _parentInstanceToThis(other._parentInstanceToThis) {}

void AddressablePrefabInstance::Awake() {
    LoadAndInstantiateAsync();
}

AssetProvider& AddressablePrefabInstance::Provider() {
    // Looked up on first use and kept, so the release goes to the provider that did the load.
    if (!_assetProvider) _assetProvider = &ServiceLocator::GetService<AssetProvider>();
    return *_assetProvider;
}

engine::Task<engine::GameObject*> AddressablePrefabInstance::LoadPrefabAsync() {
    if (!_prefab.RuntimeKeyIsValid())
        throw engine::InvalidOperationError("AddressablePrefabInstance has an invalid prefab reference.");
    AssetProvider& provider = Provider();
    // The preloaded path leaves _loadedByThisInstance false, so no release follows.
    if (_loadMode == PrefabLoadMode::RequirePreloaded)
        co_return provider.GetRequiredLoaded<engine::GameObject>(_prefab);

    // This component may be gone when the load ends: keep what the ending needs in the frame.
    const engine::Ref<AddressablePrefabInstance> self(this);
    // A copy in the coroutine frame, since _prefab dies with the component and the release below
    // still needs it.
    const engine::AssetReferenceGameObject prefab = _prefab;
    engine::Task<engine::GameObject*> load = provider.Load<engine::GameObject>(prefab);
    engine::GameObject* loaded = co_await load;
    // The debt is recorded only after the load succeeds; a load that throws skips this and owes
    // nothing.
    if (AddressablePrefabInstance* alive = self.Get())
        alive->_loadedByThisInstance = true;
    else
        provider.Release(prefab);  // nobody is left to owe it
    co_return loaded;
}

engine::Task<void> AddressablePrefabInstance::LoadAndInstantiateAsync() {
    try {
        engine::Task<engine::GameObject*> load = LoadPrefabAsync();
        // Dropped here once this component is gone (its template went back as the load ended).
        engine::GameObject* prefab = co_await load.BoundTo(this);
        // Covers a component that OnDestroy has marked but that can still be reached. If OnDestroy
        // already released, the cleared flag makes this call do nothing.
        if (_destroyed) {
            ReleaseLoadedPrefab();
            co_return;
        }
        if (!prefab) throw engine::InvalidOperationError("AddressablePrefabInstance: the template is gone.");
        engine::Transform* own = GetTransform();
        // As a sibling, the clone is outside this object's hierarchy and would outlive it without
        // the explicit Destroy in OnDestroy.
        engine::Transform* parent = _parentInstanceToThis ? own : own->GetParent();
        _instance = engine::GameObject::Instantiate(*prefab, own->GetPosition(), own->GetRotation(), parent);
    } catch (const engine::OperationCanceledError&) {
        // The app is shutting down.
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
}

void AddressablePrefabInstance::ReleaseLoadedPrefab() {
    if (!_loadedByThisInstance) return;
    // Cleared before the release, so a repeated call cannot give the count back twice.
    _loadedByThisInstance = false;
    if (_assetProvider) _assetProvider->Release(_prefab);
}

void AddressablePrefabInstance::OnDestroy() {
    // Set first, so a load that resumes later does not place a clone.
    _destroyed = true;
    if (engine::GameObject* instance = _instance.Get()) engine::Object::Destroy(instance);
    ReleaseLoadedPrefab();
}

}  // namespace game
