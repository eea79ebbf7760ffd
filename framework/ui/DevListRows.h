#pragma once
// The rows of the developer scenes' code-built lists (the skin and store test panels): a striped row per entry under
// the list, its label at the left and its buttons at the right end.
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::devlist {

/// The name of every label the helpers make, for finding a row's label again.
inline constexpr const char* LABEL = "Label";

/// Row `index` of `list`, `height` tall from the list's top, named `name`, striped by its index.
engine::RectTransform* Row(const std::string& name, engine::RectTransform* list, size_t index, float height);
/// A white label filling `parent` but for 8 at the left and `rightInset` at the right.
engine::Text* Label(engine::Transform* parent, const std::string& text, int fontSize, engine::TextAnchor anchor,
                    float rightInset = 8);
/// A coloured button at the right end of a row: its right edge `right` from the row's, `width` wide.
engine::Button* Button(const std::string& name, engine::Transform* row, float right, float width,
                       const std::string& caption, int fontSize, engine::Color colour);

}  // namespace game::devlist
