/*
 * UpdateButtonView derives the whole display from the store's count, the _inRace flag and the
 * count seen last time. It runs from Awake, on the store's change event and whenever a caller
 * applies a new SetCanSkip value. Comparing the two counts is how a spent skip is told from a
 * gained one.
 */
#include "modes/deathscreen/SkipButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/SkipStoreService.h"

namespace game {

FW_REGISTER_COMPONENT(SkipButton, FW_FIELD(_toggle), FW_FIELD(_button), FW_FIELD(_skipNumberText), FW_FIELD(_reload),
                      FW_FIELD(_reloadTime))

void SkipButton::Awake() {
    if (ServiceLocator::HasService<SkipStoreService>()) {
        _skipStore = &ServiceLocator::GetService<SkipStoreService>();
        _lastFreeSkipCount = (*_skipStore)->FreeSkips();
        (*_skipStore)->onSkipNumberChanged.Add(this, &SkipButton::UpdateButtonView);
    }
    GetGameObject()->SetActive(false);
    UpdateButtonView();
}

void SkipButton::OnDestroy() {
    // The store outlives this component, so a subscription left behind would call a destroyed
    // object.
    if (*_skipStore) (*_skipStore)->onSkipNumberChanged.Remove(this, &SkipButton::UpdateButtonView);
}

void SkipButton::UpdateButtonView() {
    const int count = *_skipStore ? (*_skipStore)->FreeSkips() : 0;
    // Only a drop starts the reload: 3 to 2 does, while 2 to 5 or a refresh with the same count
    // does not.
    if (engine::Image* reload = _reload.Get(); reload && count < *_lastFreeSkipCount) {
        // A skip was just spent: presses are caught until the fill has run out.
        _reloadTween->Kill();
        reload->SetRaycastTarget(true);
        reload->SetFillAmount(1);
        _reloadTween = engine::DOFillAmount(reload, 0.0f, _reloadTime)
                           .SetLink(GetGameObject())
                           .OnComplete([image = engine::Ref<engine::Image>(reload)] {
                               if (engine::Image* target = image.Get()) target->SetRaycastTarget(false);
                           });
    }
    // Stored after the comparison, so the next refresh does not count the same spend again.
    _lastFreeSkipCount = count;
    if (engine::Button* button = _button.Get()) button->GetGameObject()->SetActive(count > 0);
    if (engine::GameObject* toggle = _toggle.Get()) toggle->SetActive(count == 0);
    GetGameObject()->SetActive(*_inRace);
    if (engine::Text* text = _skipNumberText.Get()) {
        // The badge is the text's parent object; at zero it is hidden and the old number is left
        // in the text.
        if (engine::Transform* badge = text->GetTransform()->GetParent()) badge->GetGameObject()->SetActive(count > 0);
        if (count > 0) text->SetText(std::to_string(count));
    }
}

}  // namespace game
