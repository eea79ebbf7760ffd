#pragma once
// Turns the window's SDL events into input state.
union SDL_Event;

namespace engine {

class InputSystem;

/// Feeds one SDL event (keys, mouse buttons, motion, wheel, touch fingers) into `input`. Screen positions are
/// flipped so y grows upward from the bottom-left corner, as the game expects.
void FeedSdlEvent(InputSystem& input, const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace engine
