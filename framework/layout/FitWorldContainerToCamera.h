#pragma once
// Brings a group of world objects (a 3D reward, a showcase model) into a camera's view: the container moves so
// the centre of everything it draws sits on the camera's forward axis (at its own depth, kept within a range for
// perspective cameras) and scales so that the drawn box fills the view less `_padding` on each side. Fits when
// enabled and, with `_autoUpdate`, whenever the screen size changes.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace game {

class FitWorldContainerToCamera : public engine::Component {
    ENGINE_COMPONENT(FitWorldContainerToCamera)
public:
    void OnEnable() override;
    void Update() override;
    /// Moves and scales the container into the camera's view now.
    void FitNow();

private:
    /// The union of the world bounds of every renderer under the container, inactive ones too; false when none.
    bool TryGetBounds(engine::Bounds& bounds) const;
    void CentreOnAxis(const engine::Bounds& bounds, float depth);
    void ScaleToViewport(const engine::Bounds& bounds);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _container;  ///< this object's transform when not set
    float _padding = 0.05f;                     ///< viewport fraction kept free on each side
    float _minZFromCamera = 0.3f;
    float _maxZFromCamera = 50;
    float _minScale = 0.01f;
    float _maxScale = 100;
    bool _autoUpdate = false;
    engine::Vector3 _initialLocalScale;
    engine::Vector2Int _lastScreen;
};

}  // namespace game
