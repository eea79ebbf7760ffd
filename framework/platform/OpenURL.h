#pragma once
// Lets a button open a web address with the platform's link opener.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class OpenURL : public engine::Component {
    ENGINE_COMPONENT(OpenURL)
public:
    /// Opens `url`.
    void Open(const std::string& url);
};

}  // namespace game
