/*
 * Translates SDL events, one per call, into calls on the InputSystem passed in. Key symbols and
 * mouse buttons go through two small mapping functions first, while mouse and finger positions are
 * turned from SDL's downward y into upward y using the window height given with the event. No
 * state is kept here, so the caller must pass the current window size each time. Text input is
 * started separately, before SDL_TEXTINPUT events are relied on.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of these runs
// consecutive and in SDL's order. For example SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
// Keys outside the ranges and the switch become None.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, while the input state uses 0 left, 1 right,
// 2 middle. Other buttons, such as the side ones, give -1, which is still passed on to
// SetMouseButton.
int MouseButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
}

}  // namespace

void FeedSdlEvent(InputSystem& input, const SDL_Event& e, int width, int height) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat events of a held key are dropped, so holding a key reports one press.
            if (!e.key.repeat) input.SetKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input.AddText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            input.SetMousePosition(Vector2(float(e.motion.x), float(height - e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position is set before the button, so the press or release is recorded with the
            // pointer already where it happened.
            input.SetMousePosition(Vector2(float(e.button.x), float(height - e.button.y)));
            input.SetMouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            input.AddScroll(Vector2(float(e.wheel.x), float(e.wheel.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are scaled to pixels:
            // y = 0.25 in a window 600 high becomes 0.75 * 600 = 450.
            input.SetTouch(int(e.tfinger.fingerId), phase,
                           Vector2(e.tfinger.x * float(width), (1.0f - e.tfinger.y) * float(height)));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input.SetScreenSize(e.window.data1, e.window.data2);
            break;
        default:
            break;
    }
}

void StartSdlTextInput(InputSystem& input) {
    SDL_StartTextInput();
    input.SetKeysTypeText(false);
}

}  // namespace engine
