/*
 * Moves an image between loading and settled. RequestLoad puts up the placeholder and asks
 * SpriteLoader, whose answer comes back through OnSpriteLoaded to ApplyLoadedSprite; a direct
 * sprite, clearing or disabling cancels the request and settles the image without that answer. The
 * loading look forces the aspect to be preserved, so the image's own setting is saved on the way
 * in and put back on the way out.
 */
#include "framework/assets/AsyncSpriteImage.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(AsyncSpriteImage, FW_BASE(engine::Image), FW_FIELD(_spriteReference),
                      FW_FIELD(_placeholderSprite), FW_FIELD(_rotateWhileLoading), FW_FIELD(SpriteLoaded))

AsyncSpriteImage::AsyncSpriteImage(const AsyncSpriteImage& other)
    : engine::Image(other),
      SpriteLoaded(other.SpriteLoaded),
      _spriteReference(other._spriteReference),
      _placeholderSprite(other._placeholderSprite),
      _rotateWhileLoading(other._rotateWhileLoading) {}

SpriteLoader& AsyncSpriteImage::Loader() {
    if (!_loader) _loader = &ServiceLocator::GetService<SpriteLoader>();
    return *_loader;
}

void AsyncSpriteImage::SetSpriteReference(const engine::AssetReferenceSprite& reference) {
    _spriteReference = reference;
    // Dropped before the enabled check: OnEnable prefers a kept sprite, so a disabled image would
    // otherwise come back with the old one instead of loading `reference`.
    _loadedSprite = nullptr;
    if (!IsActiveAndEnabled()) return;
    CancelCurrentRequest();
    if (reference.RuntimeKeyIsValid())
        RequestLoad(reference);
    else
        EnterLoadingState();
}

void AsyncSpriteImage::SetDirectSprite(engine::Sprite* sprite) {
    CancelCurrentRequest();
    _isLoading = false;
    _loadedSprite = sprite;
    RestoreVisualState();
    SetSprite(sprite);
    ResetRotation();
    if (sprite) SpriteLoaded.Invoke();
}

void AsyncSpriteImage::Clear() {
    CancelCurrentRequest();
    _isLoading = false;
    _loadedSprite = nullptr;
    RestoreVisualState();
    SetSprite(_placeholderSprite.Get());
}

void AsyncSpriteImage::OnEnable() {
    engine::Image::OnEnable();
    // A sprite kept while the image was disabled is shown again without a load and without raising
    // SpriteLoaded.
    if (engine::Sprite* loaded = _loadedSprite.Get()) {
        RestoreVisualState();
        SetSprite(loaded);
        ResetRotation();
        return;
    }
    if (_spriteReference.RuntimeKeyIsValid())
        RequestLoad(_spriteReference);
    else if (_rotateWhileLoading)
        EnterLoadingState();
}

void AsyncSpriteImage::OnDisable() {
    engine::Image::OnDisable();
    CancelCurrentRequest();
    _isLoading = false;
    RestoreVisualState();
}

void AsyncSpriteImage::OnDestroy() {
    CancelCurrentRequest();
}

void AsyncSpriteImage::Update() {
    if (!_isLoading || !_rotateWhileLoading) return;
    // A frame of 1/60 s turns the image by -180 / 60 = -3 degrees.
    engine::Transform* transform = GetTransform();
    // Unscaled, so the spinner keeps turning while the game is paused.
    transform->SetLocalRotation(transform->GetLocalRotation() *
                                engine::Quaternion::Euler(0, 0, ROTATION_SPEED * engine::Time::unscaledDeltaTime()));
}

void AsyncSpriteImage::RequestLoad(const engine::AssetReferenceSprite& reference) {
    // This has to come before Request: a cached sprite is applied inside that call, and entering
    // the loading state afterwards would cover it with the placeholder.
    EnterLoadingState();
    const engine::Ref<AsyncSpriteImage> self(this);
    // A cached sprite arrives inside Request; the handle it returns then names nothing.
    _currentRequest = Loader().Request(reference, [self](engine::Sprite* sprite) {
        if (AsyncSpriteImage* image = self.Get()) image->OnSpriteLoaded(sprite);
    });
}

void AsyncSpriteImage::EnterLoadingState() {
    _isLoading = true;
    ApplyLoadingVisualState();
    SetSprite(_placeholderSprite.Get());
}

void AsyncSpriteImage::ApplyLoadingVisualState() {
    // Saved once per loading spell. With an own setting of false, a second reference set mid-load
    // would otherwise save the forced true, and RestoreVisualState would leave the aspect
    // preserved for good.
    if (!_hasLoadingVisualState) {
        _preserveAspectBeforeLoading = GetPreserveAspect();
        _hasLoadingVisualState = true;
    }
    SetPreserveAspect(true);
}

void AsyncSpriteImage::RestoreVisualState() {
    if (!_hasLoadingVisualState) return;
    SetPreserveAspect(_preserveAspectBeforeLoading);
    _hasLoadingVisualState = false;
}

void AsyncSpriteImage::CancelCurrentRequest() {
    if (!_currentRequest.IsValid()) return;
    Loader().Cancel(_currentRequest);
    _currentRequest = SpriteRequestHandle::Invalid;
}

void AsyncSpriteImage::OnSpriteLoaded(engine::Sprite* sprite) {
    ApplyLoadedSprite(sprite);
}

void AsyncSpriteImage::ApplyLoadedSprite(engine::Sprite* sprite) {
    _loadedSprite = sprite;
    _isLoading = false;
    _currentRequest = SpriteRequestHandle::Invalid;
    RestoreVisualState();
    SetSprite(sprite);
    ResetRotation();
    // Raised last, so listeners find the sprite shown, the aspect restored and the rotation reset.
    SpriteLoaded.Invoke();
}

void AsyncSpriteImage::ResetRotation() {
    GetTransform()->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace game
