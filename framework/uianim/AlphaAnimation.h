#pragma once
// Blinks a UI image: its alpha fades to 0 over `_duration` and back to 1 over `_duration`, endlessly, from the
// object's first frame until it goes.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace game {

class AlphaAnimation : public engine::Component {
    ENGINE_COMPONENT(AlphaAnimation)
public:
    void Start() override;

private:
    engine::Ref<engine::Image> _image;
    float _duration = 0;
};

}  // namespace game
