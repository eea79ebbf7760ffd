#include "engine/assets/ContentSystem.h"

#include "SourcePaths.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CatalogRuntime.h"
#include "engine/assets/LocalizationTables.h"

namespace engine {

ContentSystem::ContentSystem()
    : assets_(std::make_unique<AssetDatabase>(FW_CONTENT_DIR)),
      catalog_(std::make_shared<CatalogRuntime>(*assets_)),
      texts_(std::make_unique<LocalizationTables>()) {}

ContentSystem::~ContentSystem() {
    // The catalogue's assets first: it borrows the database.
    catalog_.reset();
    assets_.reset();
}

ContentSystem& ContentSystem::Get() {
    return Application::Require().GetOrAddSystem<ContentSystem>();
}

const std::filesystem::path& ContentSystem::Root() const {
    return assets_->Root();
}

void ContentSystem::SetRoot(std::filesystem::path root) {
    catalog_->UnloadAll();
    assets_->SetRoot(std::move(root));
    texts_->Reset();
}

void ContentSystem::EndOfFrame() {
    catalog_->SweepInstances();
}

void ContentSystem::Shutdown() {
    // Templates go while the systems they were made for still run; sprites, textures and configuration assets
    // stay until the scenes (whose objects may point at them) are gone.
    catalog_->DestroyTemplates();
    assets_->Shutdown();
}

}  // namespace engine
