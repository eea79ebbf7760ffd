#pragma once
// The full-screen loading panel. It slides down over the screen when a scene change starts and back up once the
// new scene runs, on unscaled time so it also moves while the game is paused. While it is shown its canvas group
// takes every touch, so nothing reaches the game beneath. A hide asked for while the panel is still sliding in
// waits for the slide to end, so the panel always arrives fully before it leaves.
//
// One instance, placed in the first scene and kept across scene loads (Singleton). Only SceneLoadingService
// reveals and hides it. Hidden, it lies straight above its shown place, its own height plus `_offscreenPadding`
// higher, off the top of the screen.
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "framework/startup/Singleton.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class LoadingScreenManager : public Singleton<LoadingScreenManager> {
    ENGINE_COMPONENT(LoadingScreenManager)

public:
    /// Slides the panel in from its hidden place; nothing when it is shown or already sliding in.
    void RevealLoadingScreen();
    /// Slides the panel out, once a running reveal has ended; nothing when it is hidden or leaving.
    void HideLoadingScreen();
    /// Puts the panel on screen at once.
    void ShowInstant();
    /// Takes the panel off screen at once.
    void HideInstant();
    /// How far above its shown place the hidden panel lies, UI units.
    float GetHiddenY() const;

    /// The panel's parts and whether it starts shown, for a panel built in code; call before the panel's object
    /// is first activated.
    void SetPanel(engine::RectTransform* screenRoot, engine::Canvas* canvas, engine::CanvasGroup* canvasGroup,
                  bool showOnAwake);

    ///@name State
    /// From the start of a reveal until the start of a hide.
    bool IsShown() const { return _isShown; }
    /// While the reveal slide runs.
    bool IsRevealing() const { return _isRevealing; }
    /// A hide waits for the reveal to end.
    bool IsHideRequested() const { return _hideRequested; }

protected:
    void OnSingletonAwake() override;

private:
    engine::Vector2 HiddenPosition() const;
    void SetBlocking(bool blocking);
    void SetCanvasEnabled(bool enabled);
    void OnRevealCompleted();

    engine::Ref<engine::RectTransform> _screenRoot;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _showOnAwake = false;
    float _revealDuration = 0.45f;
    float _hideDuration = 0.28f;
    float _offscreenPadding = 240.0f;
    engine::Tween _transition;
    engine::Vector2 _shownPosition;
    bool _isShown = false;
    bool _isRevealing = false;
    bool _hideRequested = false;
};

}  // namespace game
