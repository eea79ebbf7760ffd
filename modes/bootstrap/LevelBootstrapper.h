#pragma once
// Builds the current world's level into a level scene when the scene is created: the level placed in the scene,
// or an instance of the template LevelService names under the level root. It numbers the level's checkpoints,
// hands the bots' path to the waypoint manager (generated first when a WayGenerator is set) and puts the player on
// the level's spawn point, now or when the player registers later. Everything that reads the checkpoints on its
// first frame (the race, the win screen) finds them set up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "modes/bootstrap/WayGenerator.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/levels/LevelContext.h"
#include "party/bots/WaypointManager.h"

namespace game {

class LevelService;
class PlayerService;

class LevelBootstrapper : public engine::Component {
    ENGINE_COMPONENT(LevelBootstrapper)

public:
    static constexpr const char* UNRESOLVED_LEVEL_ERROR =
        "LevelBootstrapper: unable to resolve current Level. Make sure LevelService is configured for this mode.";
    /// Logged when a level template holds no checkpoint: there is no finish to move the end of level to.
    static constexpr const char* NO_CHECKPOINTS_ERROR =
        "LevelBootstrapper: the level has no checkpoints; the end of level stays where it is.";

    /// The level's context once built (the scene's own or the instance's); null when no level could be built.
    LevelContext* Context() const { return _context.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetupManagers(LevelContext& context);
    void PlacePlayer(LevelContext& context);
    void OnPlayerChanged();
    void UnbindPlayer();
    static void Place(engine::Rigidbody& body, const engine::Transform& spawn);

    engine::Ref<engine::Transform> _endOfLevel;
    engine::Ref<engine::Transform> _levelRoot;
    engine::Ref<LevelContext> _sceneLevelContext;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<WaypointManager> _waypointManager;
    engine::Ref<WayGenerator> _wayGenerator;
    LevelService* _levelService = nullptr;    // services live for the whole run
    PlayerService* _playerService = nullptr;  // services live for the whole run
    engine::Ref<LevelContext> _pendingPositionContext;
    engine::Ref<LevelContext> _context;
    engine::EventToken _playerChangedToken{};
    bool _boundToPlayer = false;
};

}  // namespace game
