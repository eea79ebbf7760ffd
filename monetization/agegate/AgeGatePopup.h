#pragma once
// The one-time age question: four buttons, one per age group. A choice is stored under Key, straight in the
// preferences store, announced with OnAgeChosen, and closes the popup; there is no way to close it without one.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Button;
}

namespace game {

class AgeGatePopup : public engine::Component {
    ENGINE_COMPONENT(AgeGatePopup)

public:
    /// The preferences key of the chosen group.
    static constexpr const char* Key = "age_group";

    /// Raised with the chosen group ("age_under13", "age_13_15", "age_16_17", "age_18").
    static inline engine::Event<std::string> OnAgeChosen;

    /// True when a group has been chosen on this installation.
    static bool HasSelection();

    /// Stores `value`, raises OnAgeChosen and destroys the popup. Only the first choice counts: presses that
    /// reach the popup before it is gone change nothing.
    void Select(const std::string& value);

protected:
    void Awake() override;

private:
    void Wire(engine::Button* button, const char* field, std::string value);

    engine::Ref<engine::Button> under13;
    engine::Ref<engine::Button> between13and15;
    engine::Ref<engine::Button> over16;
    engine::Ref<engine::Button> over18;
    bool _chosen = false;
};

}  // namespace game
