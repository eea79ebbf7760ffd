#pragma once
// A sparkle that keeps popping up somewhere new: the sparkle image appears at a random point of its parent's
// rectangle at a random size and shrinks away (easing in) over a random time, then appears again elsewhere. It
// starts when created; disabling the component pauses it where it is.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class SparkleGenerator : public engine::Component {
    ENGINE_COMPONENT(SparkleGenerator)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Puts the sparkle at a new random point and size and starts it shrinking.
    void EmitInRandomPoint();

private:
    engine::Ref<engine::RectTransform> _sparkle;
    engine::Ref<engine::RectTransform> _parent;  ///< the area it appears in
    float _maxScale = 0;
    float _minScale = 0;
    float _maxDuration = 0;
    float _minDuration = 0;
    bool _unscaledTime = false;
    RuntimeOnly<engine::Tween> _tweener;
};

}  // namespace game
