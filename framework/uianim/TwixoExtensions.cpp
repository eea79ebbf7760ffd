/*
 * Builds a tween from a pair of callbacks that read and write one blend shape weight.
 */
#include "framework/uianim/TwixoExtensions.h"

#include "engine/tween/DOTween.h"

namespace game {

engine::Tween TwixoExtensions::DOMoveBlendShape(engine::SkinnedMeshRenderer* renderer, int index, float endValue,
                                                float duration) {
    // The callbacks outlive this call, so they hold a Ref and not the raw pointer: once the
    // renderer is gone, reading gives 0 and writing does nothing.
    engine::Ref<engine::SkinnedMeshRenderer> target(renderer);
    auto read = [target, index] {
        engine::SkinnedMeshRenderer* r = target.Get();
        return r ? r->GetBlendShapeWeight(index) : 0.0f;
    };
    auto write = [target, index](float weight) {
        if (engine::SkinnedMeshRenderer* r = target.Get()) r->SetBlendShapeWeight(index, weight);
    };
    return engine::DOTween::To(read, write, endValue, duration).SetTarget(renderer);
}

}  // namespace game
