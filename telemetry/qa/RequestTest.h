#pragma once
// Checks the web platform's image download: on its first frame it shows the picture at `url` in `_image`.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace game {

class RequestTest : public engine::Component {
    ENGINE_COMPONENT(RequestTest)

public:
    void Start() override;

private:
    std::string url;
    engine::Ref<engine::Image> _image;
};

}  // namespace game
