#pragma once
// Places a UI element per build on its first frame: the anchored position for the web build, the phone build or
// iOS. Needs a rectangle transform on its object.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RectTransfromPositionByTargetPlatform : public engine::Component {
    ENGINE_COMPONENT(RectTransfromPositionByTargetPlatform)
protected:
    void Start() override;

private:
    engine::Vector2 _webglAnchoredPosition{0, 0};
    engine::Vector2 _mobileAnchoredPosition{0, 0};
    engine::Vector2 _iOSAnchoredPosition{0, 0};
    engine::Ref<engine::RectTransform> _transform;
};

}  // namespace game
