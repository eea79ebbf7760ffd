#pragma once
// A full-screen red flash on each death of the player: the image fades in to the vignette's alpha and back out,
// each half over the animation duration. The flash belongs to the vignette's object: it stops when that goes.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "framework/uianim/RuntimeOnly.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class HitVignette : public engine::Component {
    ENGINE_COMPONENT(HitVignette)

public:
    ///@name Lifecycle
    /// Follows the detector's deaths.
    void Start() override;

private:
    void OnDied();

    float _vignetteAlpha = 0.4f;
    float _animationDuration = 0.15f;
    engine::Ref<engine::Image> _image;
    engine::Ref<DangerZoneDetector> _detector;
    RuntimeOnly<engine::Sequence> _flash;
};

}  // namespace game
