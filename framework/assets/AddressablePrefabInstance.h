#pragma once
// Places one clone of a catalogue template at its own pose when it is created, as its child or its sibling, and
// destroys the clone and lets go of the template when it is destroyed (also when that happens mid-load).
//
// In LoadAsync mode it loads the template through AssetProvider and owes one release; in RequirePreloaded mode it
// takes a template that its mode's label preloaded and owes nothing. A failed load is logged with the component as
// context, and the scene goes on without the clone.
#include <cstdint>

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EnumNames.h"

namespace engine {
class GameObject;
}

namespace game {

class AssetProvider;

class AddressablePrefabInstance : public engine::Component {
    ENGINE_COMPONENT(AddressablePrefabInstance)

public:
    /// How the template is reached.
    enum class PrefabLoadMode : int32_t { RequirePreloaded = 0, LoadAsync = 1 };

    AddressablePrefabInstance() = default;
    /// A copy takes the settings only: the clone and the count belong to the original.
    AddressablePrefabInstance(const AddressablePrefabInstance& other);

    /// The clone, once made.
    engine::GameObject* Instance() const { return _instance.Get(); }
    /// Loads the template and places the clone; errors are logged, not thrown.
    engine::Task<void> LoadAndInstantiateAsync();
    /// The template, loaded as the load mode says.
    engine::Task<engine::GameObject*> LoadPrefabAsync();
    /// Gives back the template's count when this component owes one.
    void ReleaseLoadedPrefab();

    void Awake() override;
    void OnDestroy() override;

private:
    AssetProvider& Provider();

    engine::AssetReferenceGameObject _prefab;
    PrefabLoadMode _loadMode = PrefabLoadMode::LoadAsync;
    bool _parentInstanceToThis = true;
    AssetProvider* _assetProvider = nullptr;  // a service: it outlives every scene
    engine::Ref<engine::GameObject> _instance;
    bool _loadedByThisInstance = false;
    bool _destroyed = false;
};

FW_ENUM_NAMES(AddressablePrefabInstance::PrefabLoadMode, RequirePreloaded, LoadAsync)

}  // namespace game
