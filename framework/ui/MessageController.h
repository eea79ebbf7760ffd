#pragma once
// Shows a short message with a fade: in over 0.2 s, 5 s on screen, out over 0.2 s. A new message restarts the
// fade from transparent with the new text. The fade is bound to the component's object.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class MessageController : public engine::Component {
    ENGINE_COMPONENT(MessageController)
public:
    ///@name Timing of the fade, seconds of game time
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float SHOW_SECONDS = 5.0f;

    MessageController() = default;
    /// A copy shares the elements but not the running fade.
    MessageController(const MessageController& other);

    /// Shows `message` in `color`; a missing text or fade group is logged and nothing is shown.
    void ShowMessage(const std::string& message, engine::Color color);

    ///@name Set-up (content sets these)
    void SetElements(engine::Text* message, engine::CanvasGroup* canvasGroup);

private:
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Sequence _sequence;
};

}  // namespace game
