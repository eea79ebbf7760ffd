#pragma once
// Rotates the offer shortcut buttons. Idle for now: there are no buttons to rotate.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace game {

class UpdateContext;

class OfferShortcutRotationService : public IGameService {
public:
    /// Shortest rotation interval, in seconds.
    static constexpr float MIN_ROTATION_INTERVAL = 5.0f;

    /// Keeps the update context; an interval below 5 s is raised to 5 s.
    OfferShortcutRotationService(UpdateContext& updateContext, float rotationIntervalSeconds);
    /// Reports ready at once.
    void Initialize() override;
    /// Seconds between two rotations.
    float RotationIntervalSeconds() const { return _rotationIntervalSeconds; }

private:
    engine::Ref<UpdateContext> _updateContext;
    float _rotationIntervalSeconds;
};

}  // namespace game
