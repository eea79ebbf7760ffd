/*
 * Implements the template catalogue interface by passing loads and releases straight to
 * Addressables, so code written against ITemplateCatalog can be given another source.
 */
#include "engine/assets/TemplateCatalog.h"

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

class AddressablesTemplateCatalog final : public ITemplateCatalog {
public:
    AsyncOperationHandle<GameObject*> LoadTemplateAsync(const AssetReference& reference) override {
        return Addressables::LoadAssetAsync<GameObject>(reference);
    }
    void Release(const AsyncOperationHandle<GameObject*>& handle) override { Addressables::Release(handle); }
};

}  // namespace

// The instance is made on the first call and lives until the program ends; callers keep a
// reference and never own it.
ITemplateCatalog& ITemplateCatalog::Default() {
    static AddressablesTemplateCatalog catalog;  // stateless: every call goes straight to Addressables
    return catalog;
}

}  // namespace engine
