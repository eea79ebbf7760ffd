/*
 * Looks `key` up once at start, so changing `key` afterwards leaves the label as it is; an object
 * without a Text is skipped.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/assets/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

FW_REGISTER_COMPONENT(LocalizedText, FW_FIELD(key))

void LocalizedText::Start() {
    if (Text* text = GetComponent<Text>()) text->SetText(Localization::Get(key));
}

}  // namespace engine
