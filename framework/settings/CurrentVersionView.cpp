/*
 * Reads the version text, trims its end and writes it after a "v" when the component starts; with
 * no label set, nothing happens.
 */
#include "framework/settings/CurrentVersionView.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace game {

FW_REGISTER_COMPONENT(CurrentVersionView, FW_FIELD(_text))

std::string CurrentVersionView::GetVersion() {
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>("BuildVersion");
    if (!asset) return {};
    std::string version = asset->GetText();
    // Trims from the end only: "1.0.0\r\n" becomes "1.0.0".
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r' || version.back() == ' '))
        version.pop_back();
    return version;
}

void CurrentVersionView::Start() {
    if (engine::Text* text = _text.Get()) text->SetText("v" + GetVersion());
}

}  // namespace game
