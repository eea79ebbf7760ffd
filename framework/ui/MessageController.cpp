/*
 * Shows a message by setting text and colour at once and handing the fade to a tween sequence that
 * drives the canvas group's alpha. The sequence is kept in a member so that the next message can
 * stop it.
 */
#include "framework/ui/MessageController.h"

#include "engine/core/Debug.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(MessageController, FW_FIELD(_message), FW_FIELD(_canvasGroup))

MessageController::MessageController(const MessageController& other)
    : engine::Component(other), _message(other._message), _canvasGroup(other._canvasGroup) {}

void MessageController::SetElements(engine::Text* message, engine::CanvasGroup* canvasGroup) {
    _message = message;
    _canvasGroup = canvasGroup;
}

void MessageController::ShowMessage(const std::string& message, engine::Color color) {
    engine::Text* text = _message.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!text || !group) {
        engine::Debug::LogError("[MessageController] no text or canvas group to show a message on", this);
        return;
    }
    // The check above comes first, so a failed call leaves the alpha untouched. The fade-in tween
    // starts from the current alpha, hence the reset to 0.
    group->SetAlpha(0);
    text->SetText(message);
    text->SetColor(color);
    // Left running, the old sequence would go on changing the same alpha and could fade the new
    // message out early.
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = engine::DOTween::Sequence()
                    .Append(engine::DOFade(group, 1.0f, FADE_SECONDS))
                    .AppendInterval(SHOW_SECONDS)
                    .Append(engine::DOFade(group, 0.0f, FADE_SECONDS))
                    .SetLink(GetGameObject());
}

}  // namespace game
