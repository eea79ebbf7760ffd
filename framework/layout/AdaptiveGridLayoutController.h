#pragma once
// Fits a grid of items into the room its container has, picking two or three rows and, when neither fits at full
// size, a uniform scale of the grid. With two rows an optional placeholder child fills the odd slot, so the rows
// stay even; with three it is hidden. Refreshes on enabling and whenever this object's rectangle changes size,
// once per frame however many changes come; RefreshLayoutImmediate refreshes inside the call.
//
// The grid must have a fixed cell size; this component owns its constraint (fixed row count) and the grid
// rectangle's local scale. A refresh with the same container size and item count as the last one does nothing.
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class AdaptiveGridLayoutController : public engine::UIBehaviour {
    ENGINE_COMPONENT(AdaptiveGridLayoutController)
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    /// Asks for a refresh on the next frame (several asks in one frame make one refresh).
    void RefreshLayout();
    /// Refreshes now; `forceImmediateRebuild` also lays the grid out inside the call instead of in the next
    /// canvas update.
    void RefreshLayoutImmediate(bool forceImmediateRebuild);

private:
    engine::Routine RefreshNextFrame();
    /// Width and height that `rows` rows of `items` cells need, padding and spacing included.
    engine::Vector2 RequiredSize(int rows, int items) const;
    bool Fits(engine::Vector2 required, engine::Vector2 available) const;
    /// The uniform scale at which `required` fits `available` (1 when it already fits and upscaling is off).
    float FitScale(engine::Vector2 required, engine::Vector2 available) const;
    bool ApplyPlaceholder(bool use);
    bool ApplyRows(int rows);
    bool ApplyScale(float scale);

    engine::Ref<engine::RectTransform> _container;  ///< the room the grid has
    engine::Ref<engine::RectTransform> _gridRect;   ///< scaled to fit
    engine::Ref<engine::GridLayoutGroup> _grid;
    engine::Ref<engine::GameObject> _twoRowsPlaceholder;  ///< optional child of the grid
    bool _allowThreeRows = true;
    bool _allowScaling = true;
    bool _neverUpscale = true;
    float _epsilon = 0.5f;  ///< layout units of slack when testing a fit
    bool _debugLogs = false;
    RuntimeOnly<bool> _isUpdating;
    RuntimeOnly<engine::RoutineHandle> _refreshRoutine;
    RuntimeOnly<bool> _hasCachedInput;
    RuntimeOnly<engine::Vector2> _lastAvailable;
    RuntimeOnly<int> _lastBaseCount{-1};
    RuntimeOnly<int> _lastRows{-1};
    RuntimeOnly<float> _lastScale{-1.0f};
    RuntimeOnly<bool> _lastUsePlaceholder;
};

}  // namespace game
