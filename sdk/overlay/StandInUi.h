#pragma once
// The parts of the stand-ins' own screens (test ads, the consent form, the purchase dialog), built in code on an
// engine::OverlayCanvas of their own. Sizes and offsets are reference pixels of a 1920 x 1080 screen.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace sdk::ui {

/// A rectangle covering its parent: a backdrop that, with an image, takes every pointer.
engine::RectTransform* Cover(const std::string& name, engine::Transform* parent);
/// A rectangle anchored at the centre of its parent, `size` large, its centre moved by `offset`.
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 offset);
/// A centred label in its own box; it never takes pointers.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 size, engine::Vector2 offset, engine::Color color);
/// A coloured button with its text centred in a 44-pixel font.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Vector2 size, engine::Vector2 offset, engine::Color color, engine::Color textColor);

}  // namespace sdk::ui
