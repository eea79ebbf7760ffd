#pragma once
// Base of the controls (buttons, toggles, sliders, input fields): interactable or not (also through canvas
// groups above it), a look per state (normal, highlighted under the pointer, pressed, selected, disabled) shown
// by tinting its target graphic or swapping its sprite, and selection by the event system when pressed.
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;

/// Tints of the states (multiplied by the multiplier), faded over `fadeDuration` unscaled seconds.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};                                        ///< resting
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};        ///< under the pointer
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};            ///< held down
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};           ///< selected
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};  ///< not interactable
    float colorMultiplier = 1;                                            ///< multiplies every tint
    float fadeDuration = 0.1f;                                            ///< seconds of each fade
};

/// Sprites shown in the states (none: the image's own sprite).
struct SpriteState {
    Ref<Sprite> highlightedSprite;  ///< under the pointer
    Ref<Sprite> pressedSprite;      ///< held down
    Ref<Sprite> selectedSprite;     ///< selected
    Ref<Sprite> disabledSprite;     ///< not interactable
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// How states are shown.
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    /// The state shown.
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    /// Whether pressing selects the control.
    enum class NavigationMode { None = 0, Automatic = 3 };

    Selectable() = default;
    Selectable(const Selectable& other);
    ~Selectable() override;

    ///@name Interaction
    /// The control's own switch.
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Its switch, and no canvas group above it forbids interaction.
    bool IsInteractable() const;
    /// None keeps the control from being selected by presses.
    NavigationMode GetNavigationMode() const { return navigation_; }
    void SetNavigationMode(NavigationMode mode) { navigation_ = mode; }
    /// Makes it the event system's selection.
    void Select();

    ///@name Look
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    /// Tints of the states.
    const ColorBlock& GetColors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    /// Sprites of the states.
    const SpriteState& GetSpriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    /// The graphic tinted by transitions (the graphic on the same object unless set).
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    /// The target graphic as an image (for sprite swaps), or null.
    Image* GetImage() const;
    /// The state now.
    SelectionState GetCurrentSelectionState() const;
    /// Internal (the canvas update): shows the state again when it changed without an event (a canvas group).
    void UpdateSelectionState();

    ///@name Events
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Shows `state`; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Shows the current state (with a fade).
    void EvaluateAndTransitionToSelectionState();
    bool IsPressed() const { return IsActive() && isPointerDown_; }
    /// Holds the pressed look until the unscaled time `until` (a submit's short press).
    void HoldPressedUntil(double until);

private:
    void Show(SelectionState state, bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;
    NavigationMode navigation_ = NavigationMode::Automatic;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    int shownState_ = -1;
    double holdPressedUntil_ = 0;
};

}  // namespace engine
