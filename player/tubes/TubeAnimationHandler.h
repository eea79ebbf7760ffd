#pragma once
// The tweens of a tube: the draw-in of a bike at its entry, the scale-back at its exit and the wiggle of an end.
// It keeps the running tween of each bike so a new one (or a skip) can kill it first.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "engine/tween/Sequence.h"
#include "party/actors/ActorHandle.h"
#include "player/tubes/TubeSplineSettings.h"

namespace game {

class TubeAnimationHandler {
public:
    explicit TubeAnimationHandler(const TubeSplineSettings& settings) : _settings(settings) {}

    /// Moves and turns the body onto `sample` (turned about its up axis when riding backward) and shrinks the
    /// object to the entry scale; `onComplete` runs at the end. Nothing without the actor's object or body.
    void PlayEntryAnimation(const ActorHandle& actor, const engine::SplineSample& sample, bool isMovingForward,
                            std::function<void()> onComplete);
    /// Scales the object back to `targetScale`; `onComplete` (may be empty) runs at the end.
    void PlayExitAnimation(engine::GameObject* object, float targetScale, std::function<void()> onComplete);
    /// A short swell of an end object.
    void PlayEndWiggle(engine::GameObject* end);
    /// Kills the object's running tween, if any.
    void StopAnimation(const engine::GameObject* object);
    /// Kills and forgets every running tween.
    void Cleanup();

private:
    void Forget(int64_t key, const engine::Sequence& sequence);

    TubeSplineSettings _settings;
    std::map<int64_t, engine::Sequence> _activeAnimations;  // by the bike's instance id
};

}  // namespace game
