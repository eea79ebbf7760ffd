#pragma once
// A UI image whose sprite comes through SpriteLoader: while it loads the image shows its placeholder (spinning
// half a turn per second when `_rotateWhileLoading`, also while the game is paused) with its aspect kept, and
// SpriteLoaded is raised once the sprite is shown. Disabling the image cancels its load; enabling it starts the
// load again, answered from the loader's cache when the sprite has arrived meanwhile. A sprite that fails to load
// leaves the placeholder up until the image gets another reference or sprite.
#include "engine/assets/AssetReference.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Image.h"
#include "framework/assets/SpriteLoader.h"

namespace game {

class AsyncSpriteImage : public engine::Image {
    ENGINE_COMPONENT(AsyncSpriteImage)

public:
    /// Degrees per second the placeholder turns about Z while loading.
    static constexpr float ROTATION_SPEED = -180.0f;

    AsyncSpriteImage() = default;
    /// A copy takes the settings only; it loads its own sprite.
    AsyncSpriteImage(const AsyncSpriteImage& other);

    ///@name Showing a sprite
    /// Shows the sprite of `reference` once loaded (the placeholder until then). On a disabled image it only
    /// keeps the reference; the load starts when the image is enabled.
    void SetSpriteReference(const engine::AssetReferenceSprite& reference);
    /// Shows `sprite` at once (none for null), dropping any load.
    void SetDirectSprite(engine::Sprite* sprite);
    /// Back to the placeholder, not spinning, with no sprite kept.
    void Clear();
    const engine::AssetReferenceSprite& SpriteReference() const { return _spriteReference; }
    /// True when a loaded or direct sprite is kept.
    bool HasLoadedSprite() const { return _loadedSprite.Get() != nullptr; }
    /// Raised each time a sprite is shown; scene files wire it like a button's click.
    engine::SceneEvent<> SpriteLoaded;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RequestLoad(const engine::AssetReferenceSprite& reference);
    void EnterLoadingState();
    void ApplyLoadingVisualState();
    void RestoreVisualState();
    void CancelCurrentRequest();
    void OnSpriteLoaded(engine::Sprite* sprite);
    void ApplyLoadedSprite(engine::Sprite* sprite);
    void ResetRotation();
    SpriteLoader& Loader();

    engine::AssetReferenceSprite _spriteReference;
    engine::Ref<engine::Sprite> _placeholderSprite;
    bool _rotateWhileLoading = true;
    SpriteLoader* _loader = nullptr;  // a service: it outlives every scene
    SpriteRequestHandle _currentRequest;
    bool _isLoading = false;
    engine::Ref<engine::Sprite> _loadedSprite;
    bool _hasLoadingVisualState = false;
    bool _preserveAspectBeforeLoading = false;
};

}  // namespace game
