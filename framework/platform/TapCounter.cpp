/*
 * A tap takes one point from the referenced PostLevelPoints and adds one to the count; without
 * that reference, or at zero points or below, neither number changes.
 */
#include "framework/platform/TapCounter.h"

namespace game {

FW_REGISTER_COMPONENT(TapCounter, FW_FIELD(_postLevelPoints), FW_FIELD(_tapCount), FW_METHOD(Tap))

void TapCounter::Tap() {
    PostLevelPoints* points = _postLevelPoints.Get();
    if (!points || points->Points <= 0) return;
    ++_tapCount;
    --points->Points;
}

}  // namespace game
