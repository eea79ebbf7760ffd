/*
 * Chooses between two and three rows for a grid, and a scale when neither fits its container at
 * full size. Enabling, resizing and RefreshLayout all lead to one routine that waits a frame and
 * then measures. The measurement compares container size and child count with the last ones, picks
 * rows, placeholder and scale, and applies only what differs. The cached inputs and last applied
 * values carry over between refreshes, and a busy flag keeps a refresh from starting inside
 * another.
 */
#include "framework/layout/AdaptiveGridLayoutController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace game {

FW_REGISTER_COMPONENT(AdaptiveGridLayoutController, FW_FIELD(_container), FW_FIELD(_gridRect), FW_FIELD(_grid),
                      FW_FIELD(_twoRowsPlaceholder), FW_FIELD(_allowThreeRows), FW_FIELD(_allowScaling),
                      FW_FIELD(_neverUpscale), FW_FIELD(_epsilon), FW_FIELD(_debugLogs), FW_METHOD(RefreshLayout))

namespace {

constexpr float kRelativeTolerance = 0.000001f;
constexpr float kMinScale = 0.01f;
constexpr float kMaxScale = 10.0f;
constexpr float kScaleMatch = 0.0001f;  // squared distance of the grid's scale from the wanted one

// The tolerance grows with the values: around 1000 a difference of about 0.001 still counts as
// equal. Two zeros are equal as well.
bool Near(float a, float b) {
    return std::fabs(a - b) <= kRelativeTolerance * std::max(std::fabs(a), std::fabs(b));
}

// Clears the busy flag however the refresh ends.
struct UpdatingScope {
    bool& flag;
    explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
    ~UpdatingScope() { flag = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
};

}  // namespace

void AdaptiveGridLayoutController::OnEnable() {
    RefreshLayout();
}

void AdaptiveGridLayoutController::OnDisable() {
    // A refresh still waiting for its frame is cancelled. The cached inputs are dropped too, so
    // enabling again measures afresh even if nothing changed size.
    if (_refreshRoutine->IsRunning()) StopRoutine(*_refreshRoutine);
    _refreshRoutine = engine::RoutineHandle();
    *_hasCachedInput = false;
}

void AdaptiveGridLayoutController::OnRectTransformDimensionsChange() {
    RefreshLayout();
}

void AdaptiveGridLayoutController::RefreshLayout() {
    // Requests made while one is waiting join it, so several size changes in a frame cost one
    // refresh.
    if (!IsActiveAndEnabled() || _refreshRoutine->IsRunning()) return;
    _refreshRoutine = StartRoutine(RefreshNextFrame());
}

engine::Routine AdaptiveGridLayoutController::RefreshNextFrame() {
    co_await engine::NextFrame{};
    // Cleared before the refresh, since this routine is still running: a size change raised by the
    // work below can then schedule another one.
    _refreshRoutine = engine::RoutineHandle();
    RefreshLayoutImmediate(false);
}

void AdaptiveGridLayoutController::RefreshLayoutImmediate(bool forceImmediateRebuild) {
    // Applying rows or scale can raise callbacks that lead back here; the busy flag turns such a
    // nested call away.
    if (!IsActiveAndEnabled() || *_isUpdating) return;
    engine::RectTransform* container = _container.Get();
    engine::RectTransform* gridRect = _gridRect.Get();
    engine::GridLayoutGroup* grid = _grid.Get();
    if (!container || !gridRect || !grid) {
        if (_debugLogs)
            engine::Debug::LogWarning("[AdaptiveGrid] Not configured: Container/GridRect/Grid references are missing.",
                                      this);
        return;
    }

    const engine::Vector2 available = container->GetRect().size();
    engine::GameObject* placeholder = _twoRowsPlaceholder.Get();
    // The placeholder is left out, so showing or hiding it does not alter the count that decides
    // about it.
    int count = 0;
    for (engine::Transform* child : grid->GetTransform()->GetChildren())
        if (child->GetGameObject() != placeholder && child->GetGameObject()->IsActiveInHierarchy()) ++count;

    // Only container size and child count are compared. A new cell size, spacing or option alone
    // does not get past this test until the cache is cleared, as disabling the component does.
    if (*_hasCachedInput && Near(available.x, _lastAvailable->x) && Near(available.y, _lastAvailable->y) &&
        count == *_lastBaseCount)
        return;
    _lastAvailable = available;
    _lastBaseCount = count;
    _hasCachedInput = true;
    UpdatingScope updating(*_isUpdating);

    // Two rows keep a slot for the placeholder, so an odd count still makes even rows.
    const int placeholderSlot = placeholder ? 1 : 0;
    // With five items and a placeholder, two rows need 6 / 2 = 3 columns, while three rows hold
    // the five items in 2 columns.
    const engine::Vector2 twoRows = RequiredSize(2, count + placeholderSlot);
    const engine::Vector2 threeRows = RequiredSize(3, count);
    int rows = 2;
    bool usePlaceholder = true;
    float scale = 1;
    if (Fits(twoRows, available)) {
        if (_debugLogs) engine::Debug::Log("[AdaptiveGrid] Using 2 rows @ scale=1", this);
    } else if (_allowThreeRows && Fits(threeRows, available)) {
        rows = 3;
        usePlaceholder = false;
        if (_debugLogs) engine::Debug::Log("[AdaptiveGrid] Using 3 rows @ scale=1", this);
    } else {
        const float twoRowScale = FitScale(twoRows, available);
        // FitScale never returns less than kMinScale, so 0 makes three rows lose whenever they are
        // not allowed.
        const float threeRowScale = _allowThreeRows ? FitScale(threeRows, available) : 0.0f;
        float chosen = twoRowScale;
        // The layout that shrinks less wins: 0.6 for two rows against 0.75 for three gives three
        // rows. A tie stays with two.
        if (threeRowScale > twoRowScale) {
            rows = 3;
            usePlaceholder = false;
            chosen = threeRowScale;
        }
        const float capped = _neverUpscale ? std::min(chosen, 1.0f) : chosen;
        // Without scaling the row choice still stands but the scale stays 1, so the grid may
        // extend past its container.
        if (_allowScaling) {
            scale = capped;
            if (_debugLogs)
                engine::Debug::Log(engine::Format(rows == 2 ? "[AdaptiveGrid] Using 2 rows @ scale={0:0.###}"
                                                            : "[AdaptiveGrid] Using 3 rows @ scale={0:0.###}",
                                                  chosen),
                                   this);
        } else if (_debugLogs) {
            engine::Debug::Log(
                engine::Format("[AdaptiveGrid] Scaling disabled; picking rows={0} with theoretical scale={1:0.###}",
                               rows, capped),
                this);
        }
    }

    // Each step is applied even when an earlier one changed something.
    bool changed = false;
    if (placeholder) changed |= ApplyPlaceholder(usePlaceholder);
    changed |= ApplyRows(rows);
    changed |= ApplyScale(scale);
    // An unchanged result requests no layout pass.
    if (!changed) return;
    // The immediate path finishes the layout before returning; the routine passes false and leaves
    // it to the next layout pass.
    if (forceImmediateRebuild) {
        engine::Canvas::ForceUpdateCanvases();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    } else {
        engine::LayoutRebuilder::MarkLayoutForRebuild(gridRect);
    }
}

engine::Vector2 AdaptiveGridLayoutController::RequiredSize(int rows, int items) const {
    const engine::GridLayoutGroup& grid = *_grid;
    const engine::Vector2 cell = grid.GetCellSize();
    const engine::Vector2 spacing = grid.GetSpacing();
    const engine::RectOffset padding = grid.GetPadding();
    rows = std::max(rows, 1);
    // Division rounded up: 5 items in 2 rows give (5 + 1) / 2 = 3 columns. Three cells 100 wide
    // with a spacing of 10 and no padding then need 320. No items give no columns, and the max
    // below keeps the gap count from going negative.
    const int columns = (items + rows - 1) / rows;
    return {float(columns) * cell.x + float(padding.horizontal()) + float(std::max(columns - 1, 0)) * spacing.x,
            float(rows) * cell.y + float(padding.vertical()) + float(std::max(rows - 1, 0)) * spacing.y};
}

bool AdaptiveGridLayoutController::Fits(engine::Vector2 required, engine::Vector2 available) const {
    return required.x <= available.x + _epsilon && required.y <= available.y + _epsilon;
}

float AdaptiveGridLayoutController::FitScale(engine::Vector2 required, engine::Vector2 available) const {
    // An empty axis never limits the scale.
    auto along = [this](float room, float need) {
        if (room <= 0) return 1.0f;
        return need > 0 ? (room - _epsilon) / need : std::numeric_limits<float>::infinity();
    };
    // The tighter axis decides: 600 of 800 across gives about 0.75 and 400 of 500 down about 0.8,
    // so the result is about 0.75.
    const float s = std::min(along(available.x, required.x), along(available.y, required.y));
    if (_neverUpscale && s >= 1) return 1;
    // Room smaller than _epsilon makes the ratio negative; the lower bound turns that into a small
    // positive scale.
    return std::min(std::max(s, kMinScale), kMaxScale);
}

bool AdaptiveGridLayoutController::ApplyPlaceholder(bool use) {
    engine::GameObject* placeholder = _twoRowsPlaceholder.Get();
    // The object's real state is checked along with the remembered one, so a placeholder switched
    // from elsewhere is set right again.
    if (use == *_lastUsePlaceholder && placeholder->IsActiveSelf() == use) return false;
    placeholder->SetActive(use);
    _lastUsePlaceholder = use;
    // The child set changed: the next refresh must count again.
    _hasCachedInput = false;
    return true;
}

bool AdaptiveGridLayoutController::ApplyRows(int rows) {
    if (rows <= 0) rows = 2;
    engine::GridLayoutGroup& grid = *_grid;
    // The grid's own settings are compared too, so a constraint changed from elsewhere is put
    // back.
    if (*_lastRows == rows && grid.GetConstraint() == engine::GridLayoutGroup::Constraint::FixedRowCount &&
        grid.GetConstraintCount() == rows)
        return false;
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid.SetConstraintCount(rows);
    _lastRows = rows;
    return true;
}

bool AdaptiveGridLayoutController::ApplyScale(float scale) {
    scale = std::max(scale, kMinScale);
    engine::RectTransform& gridRect = *_gridRect;
    const engine::Vector3 wanted(scale, scale, 1);
    // Both the last applied scale and the transform's actual one must match. The second test is
    // looser: it accepts a distance of up to 0.01, the root of kScaleMatch.
    if (Near(scale, *_lastScale) && (gridRect.GetLocalScale() - wanted).SqrMagnitude() <= kScaleMatch) return false;
    gridRect.SetLocalScale(wanted);
    _lastScale = scale;
    return true;
}

}  // namespace game
