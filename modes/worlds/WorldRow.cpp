/*
 * Fills the row's widgets from a world number and a status, skipping a widget that is not set.
 */
#include "modes/worlds/WorldRow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Localization.h"
#include "engine/core/StringFormat.h"

namespace game {

FW_REGISTER_COMPONENT(WorldRow, FW_FIELD(_world), FW_FIELD(_buttonText), FW_FIELD(_buttonImage), FW_FIELD(_button),
                      FW_FIELD(_statusColors))

void WorldRow::SetWorld(int world) {
    if (engine::Text* text = _world.Get())
        text->SetText(engine::Format("{0} {1}", engine::Localization::Get("World/World"), world));
}

void WorldRow::SetStatus(WorldButtonStatus status) {
    if (engine::Text* text = _buttonText.Get()) text->SetText(engine::Localization::Get(ToString(status)));
    // The status number is the index, so Locked is 2; with two colours min(2, 1) picks entry 1.
    // The empty check matters because size() - 1 would wrap round.
    if (engine::Image* image = _buttonImage.Get(); image && !_statusColors.empty())
        image->SetColor(_statusColors[std::min(size_t(status), _statusColors.size() - 1)]);
    if (engine::Button* button = _button.Get()) button->SetInteractable(status == WorldButtonStatus::Teleport);
}

}  // namespace game
