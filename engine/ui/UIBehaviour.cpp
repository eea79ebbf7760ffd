/*
 * Ensures that a component's object has a rectangle transform, at Awake and again on lookup, so
 * GetRectTransform also works before Awake.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIBehaviour::~UIBehaviour() = default;

void UIBehaviour::Awake() {
    if (GameObject* go = GetGameObject()) RectTransform::Ensure(*go);
}

RectTransform* UIBehaviour::GetRectTransform() const {
    // Without an object the result is null.
    GameObject* go = GetGameObject();
    return go ? RectTransform::Ensure(*go) : nullptr;
}

Canvas* UIBehaviour::GetCanvas() const {
    return Canvas::FindFor(GetGameObject());
}

}  // namespace engine
