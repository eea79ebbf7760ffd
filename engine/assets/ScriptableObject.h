#pragma once
// Base of the game's configuration assets: data objects loaded from content (by resource path, by catalogue
// address, or inline in another file) and shared by identity: every load of one asset gives the same object.
// A type lists its fields with ENGINE_ASSET and FW_REGISTER_ASSET (see AssetRegistry.h).
#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
public:
    ScriptableObject() = default;
    ScriptableObject(const ScriptableObject&) = default;

    /// A new asset of type T made in code (not from a file), with Awake and OnEnable already called.
    template <class T>
    static T* CreateInstance() {
        T* asset = ObjectStore::Create<T>();
        asset->RunLoaded();
        return asset;
    }

    ///@name Callbacks, once each after the asset's fields were read (or after CreateInstance)
    virtual void Awake() {}
    virtual void OnEnable() {}

    /// Internal (loaders): runs Awake and OnEnable, logging what they throw.
    void RunLoaded();
};

}  // namespace engine
