/*
 * Moves the loading panel between its shown place and a place above the screen, with one tween at
 * a time in `_transition`. Three flags carry the state: shown, revealing, and a hide that waits.
 * Each change of direction sets the flags, kills the running tween, and then sets touch blocking
 * and the canvas. When a reveal completes, it starts the hide that was asked for meanwhile.
 */
#include "framework/loading/LoadingScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

FW_REGISTER_COMPONENT(LoadingScreenManager, FW_FIELD(_screenRoot), FW_FIELD(_canvas), FW_FIELD(_canvasGroup),
                      FW_FIELD(_showOnAwake), FW_FIELD(_revealDuration), FW_FIELD(_hideDuration),
                      FW_FIELD(_offscreenPadding))

void LoadingScreenManager::SetPanel(engine::RectTransform* screenRoot, engine::Canvas* canvas,
                                    engine::CanvasGroup* canvasGroup, bool showOnAwake) {
    _screenRoot = screenRoot;
    _canvas = canvas;
    _canvasGroup = canvasGroup;
    _showOnAwake = showOnAwake;
}

void LoadingScreenManager::OnSingletonAwake() {
    // Read before the panel is moved, since both the shown and the hidden place are worked out
    // from it.
    if (engine::RectTransform* root = _screenRoot.Get()) _shownPosition = root->GetAnchoredPosition();
    // Shown at creation, the panel covers the start-up until the first scene load hides it.
    if (_showOnAwake)
        ShowInstant();
    else
        HideInstant();
}

float LoadingScreenManager::GetHiddenY() const {
    const engine::RectTransform* root = _screenRoot.Get();
    // A panel 1080 high with a padding of 240 lies 1320 above its shown place.
    return (root ? root->GetRect().height : 0.0f) + _offscreenPadding;
}

engine::Vector2 LoadingScreenManager::HiddenPosition() const {
    return _shownPosition + engine::Vector2(0, GetHiddenY());
}

void LoadingScreenManager::RevealLoadingScreen() {
    engine::GameObject* object = GetGameObject();
    // Comes before the shown check, so an inactive object is activated even if its panel already
    // counts as shown.
    if (!object->IsActiveSelf()) object->SetActive(true);
    if (_isShown) return;
    _isShown = true;
    _isRevealing = true;
    _hideRequested = false;
    // A hide still running would otherwise switch the canvas off when it completes, in the middle
    // of this reveal.
    _transition.Kill();

    SetCanvasEnabled(true);
    SetBlocking(true);
    engine::RectTransform* root = _screenRoot.Get();
    if (!root) {
        // Nothing to slide: the reveal is over at once.
        OnRevealCompleted();
        return;
    }
    root->SetLocalScale(engine::Vector3::one());
    // Also taken when a hide was under way, so the slide begins at the top and not from where the
    // panel was.
    root->SetAnchoredPosition(HiddenPosition());
    _transition = engine::DOAnchorPos(root, _shownPosition, _revealDuration)
                      .SetEase(engine::Ease::OutCubic)
                      .SetUpdate(true)
                      .SetLink(object)
                      .OnComplete([this] { OnRevealCompleted(); });
}

void LoadingScreenManager::OnRevealCompleted() {
    // Cleared first, because HideLoadingScreen would otherwise only note the request again.
    _isRevealing = false;
    if (_hideRequested) HideLoadingScreen();
}

void LoadingScreenManager::HideLoadingScreen() {
    if (!_isShown) return;
    if (_isRevealing) {
        _hideRequested = true;
        return;
    }
    _isShown = false;
    _hideRequested = false;
    _transition.Kill();
    // Touches reach the new scene at once, while the panel is still leaving.
    SetBlocking(false);
    engine::RectTransform* root = _screenRoot.Get();
    if (!root) {
        SetCanvasEnabled(false);
        return;
    }
    // The canvas stays on until the slide completes, or the panel would vanish instead of leaving.
    _transition = engine::DOAnchorPos(root, HiddenPosition(), _hideDuration)
                      .SetEase(engine::Ease::InCubic)
                      .SetUpdate(true)
                      .SetLink(GetGameObject())
                      .OnComplete([this] { SetCanvasEnabled(false); });
}

void LoadingScreenManager::ShowInstant() {
    _isShown = true;
    _isRevealing = false;
    _hideRequested = false;
    _transition.Kill();
    SetCanvasEnabled(true);
    SetBlocking(true);
    if (engine::RectTransform* root = _screenRoot.Get()) {
        root->SetLocalScale(engine::Vector3::one());
        root->SetAnchoredPosition(_shownPosition);
    }
}

void LoadingScreenManager::HideInstant() {
    _isShown = false;
    _isRevealing = false;
    _hideRequested = false;
    _transition.Kill();
    SetBlocking(false);
    if (engine::RectTransform* root = _screenRoot.Get()) root->SetAnchoredPosition(HiddenPosition());
    SetCanvasEnabled(false);
}

void LoadingScreenManager::SetBlocking(bool blocking) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(blocking);
        group->SetBlocksRaycasts(blocking);
    }
}

void LoadingScreenManager::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(enabled);
}

}  // namespace game
