/*
 * Turns pointer, selection and interactability changes into one visible state of a control. The
 * event handlers only update flags; GetCurrentSelectionState ranks them, Show records the result
 * in shownState_, and DoStateTransition tints the graphic or swaps its sprite.
 * UpdateSelectionState compares the current state with shownState_ to catch changes that came
 * without an event and to end a held pressed look. Setters that alter the look put -1 in
 * shownState_, which matches no state and so forces a redraw.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// Copies settings only; pointer, press and selection flags start cleared and shownState_ at -1, so
// the copy has shown nothing yet.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      targetGraphic_(other.targetGraphic_),
      navigation_(other.navigation_) {}

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A control that is switched off gives up the selection if it holds it. Interaction blocked by
    // a canvas group does not pass through here and leaves the selection alone.
    if (!interactable_ && EventSystem::current() &&
        EventSystem::current()->GetCurrentSelectedGameObject() == GetGameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es) es->SetSelectedGameObject(GetGameObject());
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // Evaluating does nothing on an inactive control; the -1 makes sure the state does not pass
    // for already shown later.
    shownState_ = -1;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    shownState_ = -1;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& state) {
    spriteState_ = state;
    shownState_ = -1;
    EvaluateAndTransitionToSelectionState();
}

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    // Only a reference that was never set falls back to the graphic on the same object. One that
    // was set but no longer yields a graphic gives null, so another graphic is not tinted in its
    // place.
    return targetGraphic_.IsUnset() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    // Nothing is drawn here; the next UpdateSelectionState finds the mismatch and shows the state
    // on the new graphic.
    shownState_ = -1;
}

Image* Selectable::GetImage() const {
    // Null also when the target is some other kind of graphic, in which case sprite swaps have no
    // effect.
    return dynamic_cast<Image*>(GetTargetGraphic());
}

// The order of the tests is the priority. A selected control held down under the pointer reads
// Pressed, and after release Selected rather than Highlighted, though the pointer is still inside.
Selectable::SelectionState Selectable::GetCurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Show(SelectionState state, bool instant) {
    shownState_ = int(state);
    DoStateTransition(state, instant);
}

// Does not compare with shownState_, so each call starts the transition anew, even into the same
// state.
void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    Show(GetCurrentSelectionState(), false);
}

// Changes the look only: isPointerDown_ stays as it was, so IsPressed does not report this press.
// UpdateSelectionState ends the hold.
void Selectable::HoldPressedUntil(double until) {
    holdPressedUntil_ = until;
    Show(SelectionState::Pressed, false);
}

void Selectable::UpdateSelectionState() {
    if (!IsActive()) return;
    // Zero means no hold. With a hold until 10.1, a call at 10.05 returns and leaves the pressed
    // look; one at 10.1 or later clears the hold and, through the -1, shows the actual state
    // again.
    if (holdPressedUntil_ > 0) {
        if (Time::unscaledTime() < holdPressedUntil_) return;
        holdPressedUntil_ = 0;
        shownState_ = -1;
    }
    const SelectionState state = GetCurrentSelectionState();
    if (int(state) != shownState_) Show(state, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetGameObject() || !GetGameObject()->IsActiveInHierarchy()) return;
    Color tint = colors_.normalColor;
    // Normal leaves this null, which removes the override and brings back the image's own sprite;
    // so does a state without a sprite.
    Sprite* sprite = nullptr;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = spriteState_.highlightedSprite.Get();
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = spriteState_.pressedSprite.Get();
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = spriteState_.selectedSprite.Get();
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = spriteState_.disabledSprite.Get();
            break;
    }
    // None and Animation change nothing here; a derived control can override this method to show
    // states its own way.
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = GetTargetGraphic())
            g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* image = GetImage()) image->SetOverrideSprite(sprite);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    EventSystem* es = eventData.GetEventSystem() ? eventData.GetEventSystem() : EventSystem::current();
    // Selection comes before the press flag, so the last look shown is Pressed even if selecting
    // the control showed Selected on the way.
    if (IsInteractable() && navigation_ != NavigationMode::None && es)
        es->SetSelectedGameObject(GetGameObject(), eventData);
    // Set even when the control is not interactable; it then reads Disabled, and turns to Pressed
    // if interaction is allowed while the button is still down.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Filtered to the left button as in OnPointerDown, so releasing another button does not end
    // the press.
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::current();
    // Asked from the event system, as the object may have become the selection while this control
    // was disabled and its flag cleared.
    hasSelection_ = es && es->GetCurrentSelectedGameObject() == GetGameObject();
    isPointerDown_ = false;
    // Instant, so the control appears in its proper look instead of fading into it.
    Show(GetCurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    // The matching exit, up or deselect events may not arrive while disabled, so the flags are
    // dropped here, along with any hold.
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    holdPressedUntil_ = 0;
    shownState_ = -1;
    // Back to the plain look, so a control shown again does not keep a stale tint.
    if (transition_ == Transition::ColorTint) {
        // Sets the renderer's colour at once, without a fade that would have to run on while the
        // control is disabled.
        if (Graphic* g = GetTargetGraphic()) g->SetCanvasRendererColor(Color::white());
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* image = GetImage()) image->SetOverrideSprite(nullptr);
    }
}

}  // namespace engine
