#pragma once
// Turns the window's SDL events into input state.
union SDL_Event;

namespace engine {

class InputSystem;

/// Feeds one SDL event (keys, typed text, mouse buttons, motion, wheel, touch fingers) into `input`. Screen positions
/// are flipped so y grows upward from the bottom-left corner, as the game expects.
void FeedSdlEvent(InputSystem& input, const SDL_Event& event, int windowWidth, int windowHeight);
/// Starts the window's text events (SDL_TEXTINPUT); from then on typed text comes from them rather than from
/// pressed keys. Call once the window is open.
void StartSdlTextInput(InputSystem& input);

}  // namespace engine
