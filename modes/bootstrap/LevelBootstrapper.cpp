/*
 * Gets a level ready when its scene wakes: it settles on one level context, feeds it to the
 * checkpoint and waypoint managers, then moves the player to its spawn point. Awake runs these
 * steps in that order and stops before the managers if no level is found. Placement may finish
 * later, in a handler on the player service that unbinds itself once the player has a body.
 */
#include "modes/bootstrap/LevelBootstrapper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "player/registry/PlayerService.h"

namespace game {

FW_REGISTER_COMPONENT(LevelBootstrapper, FW_FIELD(_endOfLevel), FW_FIELD(_levelRoot), FW_FIELD(_sceneLevelContext),
                      FW_FIELD(_checkpointsManager), FW_FIELD(_waypointManager), FW_FIELD(_wayGenerator))

void LevelBootstrapper::Awake() {
    _levelService = &ServiceLocator::GetService<LevelService>();
    _playerService = &ServiceLocator::GetService<PlayerService>();

    LevelContext* context = _sceneLevelContext.Get();
    if (!context) {
        LevelContext* level = _levelService->GetCurrentLevelContext();
        // Leaves _context null, so Context() reports the failure, and neither the managers nor the
        // player are touched.
        if (!level) {
            engine::Debug::LogError(UNRESOLVED_LEVEL_ERROR, this);
            return;
        }
        context = engine::GameObject::Instantiate(*level, _levelRoot.Get());
        context->GetGameObject()->SetName(level->GetGameObject()->GetName());
        // Only an instanced level moves the end marker; with a level already in the scene it stays
        // where it was placed. An empty list and an empty last entry both count as having no
        // finish, and setup still goes on after the error.
        const auto& checkpoints = context->Checkpoints();
        Checkpoint* last = checkpoints.empty() ? nullptr : checkpoints.back().Get();
        if (!last)
            engine::Debug::LogError(NO_CHECKPOINTS_ERROR, this);
        else if (engine::Transform* end = _endOfLevel.Get())
            end->SetPosition(last->GetTransform()->GetPosition());
    }
    _context = context;
    SetupManagers(*context);
    PlacePlayer(*context);
}

void LevelBootstrapper::OnDestroy() {
    UnbindPlayer();
}

void LevelBootstrapper::SetupManagers(LevelContext& context) {
    // Must come before Generate, which may hand its own checkpoints to a manager: in the reverse
    // order the level's list would be the last one set.
    if (CheckpointsManager* checkpoints = _checkpointsManager.Get())
        checkpoints->SetupCheckpoints(context.Checkpoints());
    WaypointManager* waypoints = _waypointManager.Get();
    // Generate runs even without a waypoint manager, since it also builds the stages and
    // checkpoints.
    if (WayGenerator* generator = _wayGenerator.Get()) {
        std::vector<engine::Ref<Waypoint>> path = generator->Generate();
        if (waypoints) waypoints->SetupWaypoints(path, generator->FirstWaypoints());
    } else if (waypoints) {
        waypoints->SetupWaypoints(context.Waypoints(), context.FirstWaypoints());
    }
}

void LevelBootstrapper::PlacePlayer(LevelContext& context) {
    const engine::Transform* spawn = context.PlayerSpawnPoint().Get();
    if (!spawn) return;
    if (engine::Rigidbody* body = _playerService->Rigidbody()) {
        Place(*body, *spawn);
        return;
    }
    _pendingPositionContext = &context;
    // There is one token, so a second Add would overwrite it and leave the first handler with no
    // way to be removed.
    if (!_boundToPlayer) {
        _playerChangedToken = _playerService->onPlayerChanged.Add(this, [this] { OnPlayerChanged(); });
        _boundToPlayer = true;
    }
}

void LevelBootstrapper::OnPlayerChanged() {
    LevelContext* context = _pendingPositionContext.Get();
    engine::Rigidbody* body = _playerService->Rigidbody();
    // No body yet: stay bound and keep the pending context for the next change.
    if (!body) return;
    if (context) {
        if (const engine::Transform* spawn = context->PlayerSpawnPoint().Get()) Place(*body, *spawn);
    }
    _pendingPositionContext = nullptr;
    UnbindPlayer();
}

void LevelBootstrapper::UnbindPlayer() {
    if (!_boundToPlayer) return;
    _playerService->onPlayerChanged.Remove(_playerChangedToken);
    _boundToPlayer = false;
}

void LevelBootstrapper::Place(engine::Rigidbody& body, const engine::Transform& spawn) {
    const engine::Vector3 position = spawn.GetPosition();
    const engine::Quaternion rotation = spawn.GetRotation();
    body.SetPosition(position);
    body.SetRotation(rotation);
    // The transform follows at once too, so what reads the player's pose on its first frame (the checkpoint
    // interactor's initial pose) sees the spawn.
    body.GetTransform()->SetPositionAndRotation(position, rotation);
}

}  // namespace game
