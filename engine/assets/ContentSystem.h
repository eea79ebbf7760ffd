#pragma once
// The content layer of one application: where content lives, the loaded files and resources, the running asset
// catalogue and the translation tables. It joins the frame to notice catalogue instances destroyed by other
// means, and frees everything it loaded when the application shuts down.
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"

namespace engine {

class AssetDatabase;
class CatalogRuntime;
class LocalizationTables;

class ContentSystem : public EngineSystem {
public:
    ContentSystem();
    ~ContentSystem() override;

    /// The running application's content system (added on first use).
    static ContentSystem& Get();

    ///@name Content root (FW_CONTENT_DIR unless set)
    const std::filesystem::path& Root() const;
    /// Points the content layer at another folder: the catalogue and translations start over there; files
    /// already loaded stay loaded. Set it before loading anything.
    void SetRoot(std::filesystem::path root);

    ///@name Parts
    AssetDatabase& Assets() { return *assets_; }
    CatalogRuntime& Catalog() { return *catalog_; }
    LocalizationTables& Texts() { return *texts_; }

    ///@name Frame
    void EndOfFrame() override;
    void Shutdown() override;

private:
    std::unique_ptr<AssetDatabase> assets_;
    std::shared_ptr<CatalogRuntime> catalog_;
    std::unique_ptr<LocalizationTables> texts_;
};

}  // namespace engine
