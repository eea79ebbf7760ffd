#pragma once
// Object-template loads by reference from the label-addressed catalogue, behind a small interface so that a
// cache built over it can be driven load by load (see engine/testing/FakeTemplateCatalog.h).
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"

namespace engine {

class GameObject;

class ITemplateCatalog {
public:
    virtual ~ITemplateCatalog() = default;
    /// Starts the load of the template `reference` names; the handle counts on the template until released.
    virtual AsyncOperationHandle<GameObject*> LoadTemplateAsync(const AssetReference& reference) = 0;
    /// Gives back what the handle holds (an unfinished load is cancelled).
    virtual void Release(const AsyncOperationHandle<GameObject*>& handle) = 0;

    /// The running game's catalogue (Addressables).
    static ITemplateCatalog& Default();
};

}  // namespace engine
