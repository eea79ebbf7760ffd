/*
 * Moves each live tile left once per frame, keeping no state besides the tiles' own anchored
 * positions.
 */
#include "framework/effects/BackgroundScroller.h"

#include "engine/core/Time.h"

namespace game {

FW_REGISTER_COMPONENT(BackgroundScroller, FW_FIELD(_backs), FW_FIELD(_scrollSpeed))

void BackgroundScroller::Update() {
    const float step = _scrollSpeed * engine::Time::deltaTime();
    for (const auto& ref : _backs) {
        engine::RectTransform* back = ref.Get();
        if (!back) continue;
        engine::Vector2 position = back->GetAnchoredPosition();
        const float width = back->GetRect().width;
        // Tested before this frame's step; adding two widths rather than setting a fixed x keeps
        // the overshoot.
        if (position.x < -width) position.x += 2 * width;
        position.x -= step;
        back->SetAnchoredPosition(position);
    }
}

}  // namespace game
