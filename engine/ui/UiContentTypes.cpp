// The UI toolk's components as scene and template files name them, with the original engine's property names.
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Nested values: a layout group's padding and a control's state looks.
FW_JSON_RECORD(RectOffset, left, right, top, bottom)
FW_JSON_RECORD(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
               fadeDuration)
FW_JSON_RECORD(SpriteState, highlightedSprite, pressedSprite, selectedSprite, disabledSprite)

FW_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
FW_ENUM_NAMES(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
FW_ENUM_NAMES(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)
FW_ENUM_NAMES(CanvasScaler::Unit, Centimeters, Millimeters, Inches, Points, Picas)
FW_ENUM_NAMES(Image::Type, Simple, Sliced, Tiled, Filled)
FW_ENUM_NAMES(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
FW_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
              LowerCenter, LowerRight)
FW_ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic)
FW_ENUM_NAMES(Text::HorizontalWrapMode, Wrap, Overflow)
FW_ENUM_NAMES(Text::VerticalWrapMode, Truncate, Overflow)
FW_ENUM_NAMES(Selectable::Transition, None, ColorTint, SpriteSwap, Animation)
FW_ENUM_NAMES(Selectable::NavigationMode, None, Automatic)
FW_ENUM_NAMES(Toggle::ToggleTransition, None, Fade)
FW_ENUM_NAMES(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
FW_ENUM_NAMES(InputField::ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric)
FW_ENUM_NAMES(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)
FW_ENUM_NAMES(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
FW_ENUM_NAMES(GridLayoutGroup::Axis, Horizontal, Vertical)
FW_ENUM_NAMES(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)
FW_ENUM_NAMES(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)
FW_ENUM_NAMES(Joystick::AxisOptions, Both, Horizontal, Vertical)

// Canvases and their helpers.
FW_REGISTER_COMPONENT(UIBehaviour)
FW_REGISTER_COMPONENT(Canvas, FW_PROPERTY("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode),
                      FW_PROPERTY("sortingOrder", &Canvas::GetSortingOrder, &Canvas::SetSortingOrder),
                      FW_PROPERTY("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting),
                      FW_PROPERTY("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera),
                      FW_PROPERTY("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance),
                      FW_PROPERTY("referencePixelsPerUnit", &Canvas::GetReferencePixelsPerUnit,
                                  &Canvas::SetReferencePixelsPerUnit))
FW_REGISTER_COMPONENT(
    CanvasScaler, FW_PROPERTY("uiScaleMode", &CanvasScaler::GetUiScaleMode, &CanvasScaler::SetUiScaleMode),
    FW_PROPERTY("scaleFactor", &CanvasScaler::GetScaleFactor, &CanvasScaler::SetScaleFactor),
    FW_PROPERTY("referenceResolution", &CanvasScaler::GetReferenceResolution, &CanvasScaler::SetReferenceResolution),
    FW_PROPERTY("screenMatchMode", &CanvasScaler::GetScreenMatchMode, &CanvasScaler::SetScreenMatchMode),
    FW_PROPERTY("matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight),
    FW_PROPERTY("referencePixelsPerUnit", &CanvasScaler::GetReferencePixelsPerUnit,
                &CanvasScaler::SetReferencePixelsPerUnit),
    FW_PROPERTY("physicalUnit", &CanvasScaler::GetPhysicalUnit, &CanvasScaler::SetPhysicalUnit),
    FW_PROPERTY("fallbackScreenDPI", &CanvasScaler::GetFallbackScreenDPI, &CanvasScaler::SetFallbackScreenDPI),
    FW_PROPERTY("defaultSpriteDPI", &CanvasScaler::GetDefaultSpriteDPI, &CanvasScaler::SetDefaultSpriteDPI))
FW_REGISTER_COMPONENT(GraphicRaycaster,
                      FW_PROPERTY("ignoreReversedGraphics", &GraphicRaycaster::GetIgnoreReversedGraphics,
                                  &GraphicRaycaster::SetIgnoreReversedGraphics))
FW_REGISTER_COMPONENT(CanvasGroup, FW_PROPERTY("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha),
                      FW_PROPERTY("interactable", &CanvasGroup::GetInteractable, &CanvasGroup::SetInteractable),
                      FW_PROPERTY("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts),
                      FW_PROPERTY("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups,
                                  &CanvasGroup::SetIgnoreParentGroups),
                      FW_METHOD(SetAlpha), FW_METHOD(SetInteractable))
FW_REGISTER_COMPONENT(EventSystem, FW_PROPERTY("pixelDragThreshold", &EventSystem::GetPixelDragThreshold,
                                               &EventSystem::SetPixelDragThreshold))

// Graphics.
FW_REGISTER_COMPONENT(Graphic, FW_PROPERTY("color", &Graphic::GetColor, &Graphic::SetColor),
                      FW_PROPERTY("material", &Graphic::GetMaterial, &Graphic::SetMaterial),
                      FW_PROPERTY("raycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget))
FW_REGISTER_COMPONENT(Image, FW_BASE(Graphic), FW_PROPERTY("sprite", &Image::GetSprite, &Image::SetSprite),
                      FW_PROPERTY("type", &Image::GetType, &Image::SetType),
                      FW_PROPERTY("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect),
                      FW_PROPERTY("fillCenter", &Image::GetFillCenter, &Image::SetFillCenter),
                      FW_PROPERTY("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod),
                      FW_PROPERTY("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount),
                      FW_PROPERTY("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise),
                      FW_PROPERTY("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin),
                      FW_PROPERTY("pixelsPerUnitMultiplier", &Image::GetPixelsPerUnitMultiplier,
                                  &Image::SetPixelsPerUnitMultiplier),
                      FW_METHOD(SetFillAmount))
FW_REGISTER_COMPONENT(RawImage, FW_BASE(Graphic),
                      FW_PROPERTY(
                          "texture", [](const RawImage& r) { return r.GetTexture().AsTexture2D(); },
                          [](RawImage& r, Texture2D* texture) { r.SetTexture(TextureRef(texture)); }),
                      FW_PROPERTY("uvRect", &RawImage::GetUvRect, &RawImage::SetUvRect))
// The mesh of a mesh graphic comes from code; content places it and sets its look.
FW_REGISTER_COMPONENT(MeshGraphic, FW_BASE(Graphic))
FW_REGISTER_COMPONENT(Text, FW_BASE(Graphic), FW_PROPERTY("text", &Text::GetText, &Text::SetText),
                      FW_PROPERTY("fontSize", &Text::GetFontSize, &Text::SetFontSize),
                      FW_PROPERTY("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle),
                      FW_PROPERTY("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing),
                      FW_PROPERTY("supportRichText", &Text::GetSupportRichText, &Text::SetSupportRichText),
                      FW_PROPERTY("alignment", &Text::GetAlignment, &Text::SetAlignment),
                      FW_PROPERTY("horizontalOverflow", &Text::GetHorizontalOverflow, &Text::SetHorizontalOverflow),
                      FW_PROPERTY("verticalOverflow", &Text::GetVerticalOverflow, &Text::SetVerticalOverflow),
                      FW_PROPERTY("resizeTextForBestFit", &Text::GetResizeTextForBestFit,
                                  &Text::SetResizeTextForBestFit),
                      FW_PROPERTY("resizeTextMinSize", &Text::GetResizeTextMinSize, &Text::SetResizeTextMinSize),
                      FW_PROPERTY("resizeTextMaxSize", &Text::GetResizeTextMaxSize, &Text::SetResizeTextMaxSize),
                      FW_METHOD(SetText))

// Effects and masks.
FW_REGISTER_COMPONENT(Shadow, FW_PROPERTY("effectColor", &Shadow::GetEffectColor, &Shadow::SetEffectColor),
                      FW_PROPERTY("effectDistance", &Shadow::GetEffectDistance, &Shadow::SetEffectDistance),
                      FW_PROPERTY("useGraphicAlpha", &Shadow::GetUseGraphicAlpha, &Shadow::SetUseGraphicAlpha))
FW_REGISTER_COMPONENT(Outline, FW_BASE(Shadow))
FW_REGISTER_COMPONENT(Mask, FW_PROPERTY("showMaskGraphic", &Mask::GetShowMaskGraphic, &Mask::SetShowMaskGraphic))
FW_REGISTER_COMPONENT(RectMask2D)

// Controls. Content sets values without raising the controls' events, as a loaded scene does not click.
FW_REGISTER_COMPONENT(Selectable,
                      FW_PROPERTY("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable),
                      FW_PROPERTY("transition", &Selectable::GetTransition, &Selectable::SetTransition),
                      FW_PROPERTY("colors", &Selectable::GetColors, &Selectable::SetColors),
                      FW_PROPERTY("spriteState", &Selectable::GetSpriteState, &Selectable::SetSpriteState),
                      FW_PROPERTY("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic),
                      FW_PROPERTY("navigation", &Selectable::GetNavigationMode, &Selectable::SetNavigationMode),
                      FW_METHOD(SetInteractable), FW_METHOD(Select))
FW_REGISTER_COMPONENT(Button, FW_BASE(Selectable), FW_FIELD(onClick), FW_METHOD(Press))
FW_REGISTER_COMPONENT(Toggle, FW_BASE(Selectable), FW_PROPERTY("isOn", &Toggle::GetIsOn, &Toggle::SetIsOnWithoutNotify),
                      FW_PROPERTY("graphic", &Toggle::GetGraphic, &Toggle::SetGraphic),
                      FW_PROPERTY("toggleTransition", &Toggle::GetToggleTransition, &Toggle::SetToggleTransition),
                      FW_FIELD(onValueChanged), FW_METHOD(SetIsOn))
// The range and the value are stored as written, in any order; the slider clamps them silently when enabled.
FW_REGISTER_COMPONENT(Slider, FW_BASE(Selectable),
                      FW_PROPERTY("minValue", &Slider::GetMinValue, [](Slider& s, float v) { s.minValue_ = v; }),
                      FW_PROPERTY("maxValue", &Slider::GetMaxValue, [](Slider& s, float v) { s.maxValue_ = v; }),
                      FW_PROPERTY("wholeNumbers", &Slider::GetWholeNumbers,
                                  [](Slider& s, bool v) { s.wholeNumbers_ = v; }),
                      FW_PROPERTY(
                          "value", [](const Slider& s) { return s.value_; }, [](Slider& s, float v) { s.value_ = v; }),
                      FW_PROPERTY("direction", &Slider::GetDirection, &Slider::SetDirection),
                      FW_PROPERTY("fillRect", &Slider::GetFillRect, &Slider::SetFillRect),
                      FW_PROPERTY("handleRect", &Slider::GetHandleRect, &Slider::SetHandleRect),
                      FW_FIELD(onValueChanged), FW_METHOD(SetValue))
FW_REGISTER_COMPONENT(InputField, FW_BASE(Selectable),
                      FW_PROPERTY("text", &InputField::GetText, &InputField::SetTextWithoutNotify),
                      FW_PROPERTY("contentType", &InputField::GetContentType, &InputField::SetContentType),
                      FW_PROPERTY("characterLimit", &InputField::GetCharacterLimit, &InputField::SetCharacterLimit),
                      FW_PROPERTY("readOnly", &InputField::GetReadOnly, &InputField::SetReadOnly),
                      FW_PROPERTY("textComponent", &InputField::GetTextComponent, &InputField::SetTextComponent),
                      FW_PROPERTY("placeholder", &InputField::GetPlaceholder, &InputField::SetPlaceholder),
                      FW_FIELD(onValueChanged), FW_FIELD(onEndEdit), FW_FIELD(onSubmit), FW_FIELD(onSelect),
                      FW_FIELD(onDeselect), FW_METHOD(ActivateInputField), FW_METHOD(DeactivateInputField))
FW_REGISTER_COMPONENT(ScrollRect, FW_PROPERTY("content", &ScrollRect::GetContent, &ScrollRect::SetContent),
                      FW_PROPERTY("viewport", &ScrollRect::GetViewport, &ScrollRect::SetViewport),
                      FW_PROPERTY("horizontal", &ScrollRect::GetHorizontal, &ScrollRect::SetHorizontal),
                      FW_PROPERTY("vertical", &ScrollRect::GetVertical, &ScrollRect::SetVertical),
                      FW_PROPERTY("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType),
                      FW_PROPERTY("elasticity", &ScrollRect::GetElasticity, &ScrollRect::SetElasticity),
                      FW_PROPERTY("inertia", &ScrollRect::GetInertia, &ScrollRect::SetInertia),
                      FW_PROPERTY("decelerationRate", &ScrollRect::GetDecelerationRate,
                                  &ScrollRect::SetDecelerationRate),
                      FW_PROPERTY("scrollSensitivity", &ScrollRect::GetScrollSensitivity,
                                  &ScrollRect::SetScrollSensitivity),
                      FW_FIELD(onValueChanged), FW_METHOD(SetVerticalNormalizedPosition),
                      FW_METHOD(SetHorizontalNormalizedPosition), FW_METHOD(StopMovement))
FW_REGISTER_COMPONENT(Joystick, FW_PROPERTY("background", &Joystick::GetBackground, &Joystick::SetBackground),
                      FW_PROPERTY("handle", &Joystick::GetHandle, &Joystick::SetHandle),
                      FW_PROPERTY("handleRange", &Joystick::GetHandleRange, &Joystick::SetHandleRange),
                      FW_PROPERTY("deadZone", &Joystick::GetDeadZone, &Joystick::SetDeadZone),
                      FW_PROPERTY("axisOptions", &Joystick::GetAxisOptions, &Joystick::SetAxisOptions),
                      FW_PROPERTY("floating", &Joystick::GetFloating, &Joystick::SetFloating), FW_FIELD(onValueChanged))

// Layout.
FW_REGISTER_COMPONENT(LayoutGroup, FW_PROPERTY("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding),
                      FW_PROPERTY("childAlignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment))
FW_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, FW_BASE(LayoutGroup),
                      FW_PROPERTY("spacing", &HorizontalOrVerticalLayoutGroup::GetSpacing,
                                  &HorizontalOrVerticalLayoutGroup::SetSpacing),
                      FW_PROPERTY("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::GetChildForceExpandWidth,
                                  &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth),
                      FW_PROPERTY("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::GetChildForceExpandHeight,
                                  &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight),
                      FW_PROPERTY("childControlWidth", &HorizontalOrVerticalLayoutGroup::GetChildControlWidth,
                                  &HorizontalOrVerticalLayoutGroup::SetChildControlWidth),
                      FW_PROPERTY("childControlHeight", &HorizontalOrVerticalLayoutGroup::GetChildControlHeight,
                                  &HorizontalOrVerticalLayoutGroup::SetChildControlHeight),
                      FW_PROPERTY("childScaleWidth", &HorizontalOrVerticalLayoutGroup::GetChildScaleWidth,
                                  &HorizontalOrVerticalLayoutGroup::SetChildScaleWidth),
                      FW_PROPERTY("childScaleHeight", &HorizontalOrVerticalLayoutGroup::GetChildScaleHeight,
                                  &HorizontalOrVerticalLayoutGroup::SetChildScaleHeight),
                      FW_PROPERTY("reverseArrangement", &HorizontalOrVerticalLayoutGroup::GetReverseArrangement,
                                  &HorizontalOrVerticalLayoutGroup::SetReverseArrangement))
FW_REGISTER_COMPONENT(HorizontalLayoutGroup, FW_BASE(HorizontalOrVerticalLayoutGroup))
FW_REGISTER_COMPONENT(VerticalLayoutGroup, FW_BASE(HorizontalOrVerticalLayoutGroup))
FW_REGISTER_COMPONENT(GridLayoutGroup, FW_BASE(LayoutGroup),
                      FW_PROPERTY("startCorner", &GridLayoutGroup::GetStartCorner, &GridLayoutGroup::SetStartCorner),
                      FW_PROPERTY("startAxis", &GridLayoutGroup::GetStartAxis, &GridLayoutGroup::SetStartAxis),
                      FW_PROPERTY("cellSize", &GridLayoutGroup::GetCellSize, &GridLayoutGroup::SetCellSize),
                      FW_PROPERTY("spacing", &GridLayoutGroup::GetSpacing, &GridLayoutGroup::SetSpacing),
                      FW_PROPERTY("constraint", &GridLayoutGroup::GetConstraint, &GridLayoutGroup::SetConstraint),
                      FW_PROPERTY("constraintCount", &GridLayoutGroup::GetConstraintCount,
                                  &GridLayoutGroup::SetConstraintCount))
FW_REGISTER_COMPONENT(ContentSizeFitter,
                      FW_PROPERTY("horizontalFit", &ContentSizeFitter::GetHorizontalFit,
                                  &ContentSizeFitter::SetHorizontalFit),
                      FW_PROPERTY("verticalFit", &ContentSizeFitter::GetVerticalFit,
                                  &ContentSizeFitter::SetVerticalFit))
FW_REGISTER_COMPONENT(
    LayoutElement, FW_PROPERTY("ignoreLayout", &LayoutElement::GetIgnoreLayout, &LayoutElement::SetIgnoreLayout),
    FW_PROPERTY("minWidth", &LayoutElement::GetMinWidth, &LayoutElement::SetMinWidth),
    FW_PROPERTY("minHeight", &LayoutElement::GetMinHeight, &LayoutElement::SetMinHeight),
    FW_PROPERTY("preferredWidth", &LayoutElement::GetPreferredWidth, &LayoutElement::SetPreferredWidth),
    FW_PROPERTY("preferredHeight", &LayoutElement::GetPreferredHeight, &LayoutElement::SetPreferredHeight),
    FW_PROPERTY("flexibleWidth", &LayoutElement::GetFlexibleWidth, &LayoutElement::SetFlexibleWidth),
    FW_PROPERTY("flexibleHeight", &LayoutElement::GetFlexibleHeight, &LayoutElement::SetFlexibleHeight),
    FW_PROPERTY("layoutPriority", &LayoutElement::GetLayoutPriority, &LayoutElement::SetLayoutPriority))

}  // namespace engine
