#pragma once
// The in-race skip button: the free-skip button with its count badge while free skips are owned, the `_toggle`
// element (a rewarded skip, bound in the scene) while none is. Spending a skip runs a reload fill that catches
// presses until it has emptied. Shown only while the run can still be skipped.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class SkipStoreService;

class SkipButton : public engine::Component {
    ENGINE_COMPONENT(SkipButton)

public:
    /// Whether the run can still be skipped; the button shows only then. Call UpdateButtonView to apply it.
    void SetCanSkip(bool canSkip) { _inRace = canSkip; }
    /// Shows the free-skip button or the toggle, the badge with the count, and starts the reload after a spend.
    void UpdateButtonView();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _toggle;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _skipNumberText;
    engine::Ref<engine::Image> _reload;
    float _reloadTime = 3;
    RuntimeOnly<SkipStoreService*> _skipStore{nullptr};  // a service: lives for the whole run
    RuntimeOnly<bool> _inRace{false};
    RuntimeOnly<int> _lastFreeSkipCount{0};
    RuntimeOnly<engine::Tween> _reloadTween;
};

}  // namespace game
