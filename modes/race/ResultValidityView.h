#pragma once
// The HUD's leaderboard icon: one image while the result is valid, another once it is not; pressing it
// (ShowMessage, bound in the scene) says which in a short message.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "framework/ui/MessageController.h"
#include "modes/race/ResultValidity.h"

namespace game {

class ResultValidityView : public engine::Component {
    ENGINE_COMPONENT(ResultValidityView)

public:
    static constexpr const char* VALID_TEXT_KEY = "Messages/Included in leaderboard";
    static constexpr const char* INVALID_TEXT_KEY = "Messages/not Included in leaderboard";

    void Start() override;
    void OnDestroy() override;
    /// Shows the translated valid or invalid message in its colour.
    void ShowMessage();

private:
    void Refresh();

    engine::Ref<engine::GameObject> _validImage;
    engine::Ref<engine::GameObject> _invalidImage;
    engine::Ref<MessageController> _messageController;
    engine::Ref<ResultValidity> _resultValidity;
    engine::Color _validColor = engine::Color::green();
    engine::Color _invalidColor = engine::Color::red();
};

}  // namespace game
