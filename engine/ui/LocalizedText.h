#pragma once
// Sets the Text on its object from the translation table when created, so a scene's labels are written as keys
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

    void Awake() override;
};

}  // namespace engine
