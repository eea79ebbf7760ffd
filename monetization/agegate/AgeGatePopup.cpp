#include "monetization/agegate/AgeGatePopup.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"

namespace game {

// The age gate's template carries it.
FW_REGISTER_COMPONENT(AgeGatePopup, FW_FIELD(under13), FW_FIELD(between13and15), FW_FIELD(over16), FW_FIELD(over18))

bool AgeGatePopup::HasSelection() {
    return engine::PlayerPrefs::HasKey(Key);
}

void AgeGatePopup::Awake() {
    Wire(under13.Get(), "under13", "age_under13");
    Wire(between13and15.Get(), "between13and15", "age_13_15");
    Wire(over16.Get(), "over16", "age_16_17");
    Wire(over18.Get(), "over18", "age_18");
}

void AgeGatePopup::Wire(engine::Button* button, const char* field, std::string value) {
    if (!button) {
        engine::Debug::LogError(std::string("AgeGatePopup: the button '") + field + "' is not set; its group '" +
                                value + "' cannot be chosen");
        return;
    }
    // Bound to the popup: a button that outlives it presses nothing.
    button->onClick.Add(this, [this, value = std::move(value)] { Select(value); });
}

void AgeGatePopup::Select(const std::string& value) {
    if (_chosen) return;
    _chosen = true;
    // Straight to the store: the answer is not part of the game's save.
    engine::PlayerPrefs::SetString(Key, value);
    OnAgeChosen.Invoke(value);
    engine::Object::Destroy(GetGameObject());
}

}  // namespace game
