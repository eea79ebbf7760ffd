/*
 * Builds the touch controls as a tree of UI objects under one root and wires them to a single
 * input component there. The canvas comes first, then an event system if none is found, then the
 * input component, since the joystick and both buttons take it as their listener. Each control is
 * an anchored square with an image that catches presses; decorations on top of it let presses
 * through. At run time values go from the control's event to the input component and on to
 * MobileInput.
 */
#include "framework/input/MobileControls.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/input/HoldButton.h"
#include "framework/input/MobileInputComponent.h"

namespace game {

namespace {

// A square control anchored to a bottom corner (`corner` 0 or 1 in x), its centre `offset` reference pixels in.
engine::RectTransform* Corner(const std::string& name, engine::Transform* parent, float corner, engine::Vector2 offset,
                              float size) {
    // Both anchors sit on the same corner point, so the size delta is the control's full size. The
    // offset's x must be positive for the left corner and negative for the right one to bring the
    // control onto the screen.
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({corner, 0});
    rect->SetAnchorMax({corner, 0});
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::Image* Fill(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

// A held button with its caption; reports to `onHeld` of the controls' input component.
HoldButton* Button(const std::string& name, engine::Transform* parent, engine::Vector2 offset, float size,
                   MobileInputComponent* input, void (MobileInputComponent::*onHeld)(bool)) {
    engine::RectTransform* rect = Corner(name, parent, 1, offset, size);
    Fill(rect, engine::Color(1, 1, 1, 0.35f), true);
    auto* button = rect->GetGameObject()->AddComponent<HoldButton>();
    button->onHoldChanged.AddListener(input, onHeld);

    // The caption is a child anchored to the button's corners, so it follows the button's place
    // and size.
    engine::RectTransform* captionRect = engine::RectTransform::CreateObject("Text", rect);
    captionRect->SetAnchorMin({0, 0});
    captionRect->SetAnchorMax({1, 1});
    auto* caption = captionRect->GetGameObject()->AddComponent<engine::Text>();
    caption->SetText(name);
    caption->SetFontSize(40);
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    caption->SetColor(engine::Color::white());
    // Text lies over the button's image; as a raycast target it would be hit in place of the image
    // that belongs to the HoldButton.
    caption->SetRaycastTarget(false);
    return button;
}

bool HasEventSystem(engine::Scene& scene) {
    std::vector<engine::EventSystem*> found;
    for (engine::GameObject* go : scene.GetRootGameObjects()) {
        go->GetComponentsInChildren<engine::EventSystem>(found, true);
        if (!found.empty()) return true;
    }
    return false;
}

}  // namespace

void MobileControls::Build(engine::GameObject& root) {
    engine::OverlayCanvas::Build(root, SORTING_ORDER);
    // Without an event system nothing would press the controls. One made in the same scene build is not enabled yet,
    // so the scene's objects are looked at too.
    if (!engine::EventSystem::current() && !HasEventSystem(*root.GetScene())) root.AddComponent<engine::EventSystem>();
    auto* input = root.AddComponent<MobileInputComponent>();

    // Centred 260 in from both edges with a size of 320, the ring covers 100 to 420 on each axis.
    engine::RectTransform* ring = Corner("Joystick", root.GetTransform(), 0, {260, 260}, 320);
    Fill(ring, engine::Color(1, 1, 1, 0.25f), true);
    engine::RectTransform* knob = engine::RectTransform::CreateObject("Handle", ring);
    knob->SetSizeDelta({130, 130});
    // The knob ignores raycasts, so a press on it lands on the ring, which carries the Joystick.
    Fill(knob, engine::Color(1, 1, 1, 0.6f), false);
    auto* joystick = ring->GetGameObject()->AddComponent<engine::Joystick>();
    joystick->SetHandle(knob);
    joystick->SetDeadZone(0.1f);
    joystick->onValueChanged.Add(input, &MobileInputComponent::SetInputVector);

    // Jump reaches from 110 to 330 above the bottom edge and Flip from 400 to 560, which leaves a
    // gap of 70 between them.
    Button("Jump", root.GetTransform(), {-220, 220}, 220, input, &MobileInputComponent::SetJump);
    Button("Flip", root.GetTransform(), {-220, 480}, 160, input, &MobileInputComponent::SetFlip);
}

}  // namespace game
