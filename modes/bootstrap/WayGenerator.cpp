/*
 * Lays stages end to end: each copy is placed at the end of the one before it, and the earlier
 * stage's end waypoints are pointed at the nearest start waypoint of the next. Generate drives the
 * work and keeps the growing path, while the helpers copy one stage or one checkpoint. It relies
 * on a stage's waypoint lists being filled by the time Instantiate returns, because it reads them
 * right away.
 */
#include "modes/bootstrap/WayGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace game {

FW_REGISTER_COMPONENT(WayGenerator, FW_FIELD(_checkpointPrefab), FW_FIELD(_finishPrefab), FW_FIELD(_stagePrefabs),
                      FW_FIELD(_startPoint), FW_FIELD(_checkpointsManager), FW_FIELD(_firstWaypoints),
                      FW_FIELD(_lastWaypoint), FW_FIELD(_stageNumber))

namespace {

// The start waypoint of `stage` nearest to `from`; the first one wins a tie.
Waypoint* NearestStart(const Stage& stage, const engine::Vector3& from) {
    Waypoint* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Waypoint>& ref : stage.StartWaypoints()) {
        Waypoint* start = ref.Get();
        if (!start) continue;
        const float distance = engine::Vector3::Distance(start->GetTransform()->GetPosition(), from);
        // Strictly less keeps the earlier of two equals: distances 4, 2, 2 pick the second start.
        if (distance < best) {
            best = distance;
            nearest = start;
        }
    }
    return nearest;
}

// Where the stage after `stage` goes; a stage without an end point ends where it starts.
engine::Vector3 EndOf(const Stage& stage) {
    const engine::Transform* end = stage.EndPoint();
    return (end ? end : stage.GetTransform())->GetPosition();
}

void Append(std::vector<engine::Ref<Waypoint>>& path, const std::vector<engine::Ref<Waypoint>>& waypoints) {
    path.insert(path.end(), waypoints.begin(), waypoints.end());
}

}  // namespace

std::vector<engine::Ref<Waypoint>> WayGenerator::Generate() {
    // A template reference that content left empty would be picked like any other.
    std::erase_if(_stagePrefabs, [](const engine::Ref<Stage>& prefab) { return !prefab; });
    // With 5 stages wanted, 5 templates are enough: each pick removes one, so the draws are from
    // 5, 4, 3, 2 and 1. With 3 templates they all stay and may repeat. Removal edits _stagePrefabs
    // itself, so a later call starts from what is left.
    _removeStagesAfterInstantiate = int(_stagePrefabs.size()) >= _stageNumber;
    _random =
        engine::RandomGenerator(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    _waypoints.clear();
    const int count = std::max(_stageNumber, 0);
    _stages.assign(size_t(count), nullptr);
    std::vector<engine::Ref<Checkpoint>> checkpoints(static_cast<size_t>(count));
    // Returns an empty path and hands over no checkpoints; _stages then still holds one empty
    // entry per stage wanted.
    if (count == 0 || _stagePrefabs.empty()) return {};

    const engine::Vector3 start = _startPoint ? _startPoint->GetPosition() : GetTransform()->GetPosition();
    Stage* previous = GetRandomStageInstance(start);
    _stages[0] = previous;
    for (const engine::Ref<Waypoint>& first : _firstWaypoints) {
        // The first waypoints lead to every start of the first stage, unlike later joins, which
        // choose one. An empty entry is not linked but keeps its place in the path.
        if (Waypoint* waypoint = first.Get()) waypoint->SetNextWaypoints(previous->StartWaypoints());
        _waypoints.push_back(first);
    }
    Append(_waypoints, previous->Waypoints());
    // The last stage's checkpoint is left to the end of the method: with 5 stages, index 0 is
    // filled here, 1 to 3 in the loop and 4 after it. With a single stage only that final step
    // makes one.
    if (_checkpointPrefab && count > 1) checkpoints[0] = CreateCheckpoint(EndOf(*previous));

    for (int k = 1; k < count; ++k) {
        if (_stagePrefabs.empty()) break;
        Stage* stage = GetRandomStageInstance(EndOf(*previous));
        _stages[size_t(k)] = stage;
        for (const engine::Ref<Waypoint>& end : previous->EndWaypoints()) {
            Waypoint* waypoint = end.Get();
            if (!waypoint) continue;
            // A stage with no start waypoint leaves the previous ends with no next waypoint.
            Waypoint* nearest = NearestStart(*stage, waypoint->GetTransform()->GetPosition());
            waypoint->SetNextWaypoints(nearest ? std::vector<engine::Ref<Waypoint>>{nearest}
                                               : std::vector<engine::Ref<Waypoint>>{});
        }
        Append(_waypoints, stage->Waypoints());
        if (_checkpointPrefab && k != count - 1) checkpoints[size_t(k)] = CreateCheckpoint(EndOf(*stage));
        previous = stage;
    }
    _lastStage = previous;

    _waypoints.push_back(_lastWaypoint);
    if (_lastWaypoint)
        for (const engine::Ref<Waypoint>& end : previous->EndWaypoints())
            if (Waypoint* waypoint = end.Get()) waypoint->SetNextWaypoints({_lastWaypoint});

    if (_checkpointPrefab) {
        checkpoints[size_t(count) - 1] = CreateCheckpoint(EndOf(*previous));
        if (CheckpointsManager* manager = _checkpointsManager.Get()) manager->SetupCheckpoints(checkpoints);
    }
    return _waypoints;
}

Stage* WayGenerator::GetRandomStageInstance(const engine::Vector3& position) {
    // Needs a non-empty list without empty entries; Generate ensures both before calling.
    const int index = _random.Next(int(_stagePrefabs.size()));
    const Stage* prefab = _stagePrefabs[size_t(index)].Get();
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab->GetGameObject(), position,
                                                               engine::Quaternion::identity(), GetTransform());
    if (_removeStagesAfterInstantiate) _stagePrefabs.erase(_stagePrefabs.begin() + index);
    return copy->GetComponent<Stage>();
}

Checkpoint* WayGenerator::CreateCheckpoint(const engine::Vector3& position) {
    // Callers check _checkpointPrefab first; without a manager the copy gets no parent.
    engine::Transform* parent = _checkpointsManager ? _checkpointsManager->GetTransform() : nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*_checkpointPrefab->GetGameObject(), position,
                                                               engine::Quaternion::identity(), parent);
    return copy->GetComponent<Checkpoint>();
}

}  // namespace game
