#pragma once
// Counts taps of a button while its PostLevelPoints have points left, spending one point per tap.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/platform/PostLevelPoints.h"

namespace game {

class TapCounter : public engine::Component {
    ENGINE_COMPONENT(TapCounter)
public:
    /// One tap: counted, and a point spent, only while points are left.
    void Tap();
    /// Taps counted so far.
    int GetTapCount() const { return _tapCount; }

private:
    engine::Ref<PostLevelPoints> _postLevelPoints;
    int _tapCount = 0;
};

}  // namespace game
