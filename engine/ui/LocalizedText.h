#pragma once
// Sets the Text on its object from the translation table on its first frame, so a scene's labels are written as keys
// ("menu_play") and shown in the current language.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

class LocalizedText : public Component {
    ENGINE_COMPONENT(LocalizedText)
public:
    /// The key of the text in the translation table.
    std::string key;

    void Start() override;
};

}  // namespace engine
