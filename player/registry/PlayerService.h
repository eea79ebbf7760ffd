#pragma once
// The one live player: its transform, body, bonus holder, checkpoint and life-state components and controller.
// Each player object registers itself when it is created (PlayerRegistrar); the service then points at the most
// recent one for the rest of the run and tells listeners, who re-bind on onPlayerChanged.
//
// Every property is a weak handle: it reads null while nothing has registered, when the registering object lacked
// that component, and once the player object is destroyed (there is no unregistration).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BikeController;
class BonusInteractorsHolder;
class CheckpointInteractor;
class DangerZoneDetector;

class PlayerService : public IGameService {
public:
    /// Raised after every registration.
    engine::Event<> onPlayerChanged;

    /// Built without arguments.
    PlayerService() = default;
    /// Reports ready at once.
    void Initialize() override;

    /// Takes `player` and its components (the bonus holder from its children, the rest from the object itself,
    /// each null when missing), then raises onPlayerChanged.
    void RegisterPlayer(engine::Transform* player);

    ///@name The registered player (null when absent or destroyed)
    engine::Transform* PlayerTransform() const;
    engine::Rigidbody* Rigidbody() const;
    game::BonusInteractorsHolder* BonusInteractorsHolder() const;
    game::CheckpointInteractor* CheckpointInteractor() const;
    game::DangerZoneDetector* DangerZoneDetector() const;
    game::BikeController* BikeController() const;

private:
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<game::BonusInteractorsHolder> _bonusInteractorsHolder;
    engine::Ref<game::CheckpointInteractor> _checkpointInteractor;
    engine::Ref<game::DangerZoneDetector> _dangerZoneDetector;
    engine::Ref<game::BikeController> _bikeController;
};

}  // namespace game
