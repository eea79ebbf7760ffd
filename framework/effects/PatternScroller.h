#pragma once
// A repeating pattern behind a screen: the raw image on this object stretches over its parent and draws its
// texture through its own material of the pattern shader, tiled every `_tileSize` units and scrolling along
// `_directionAngle` at `_scrollSpeed`, on real time so it keeps moving while the game is paused. The texture must
// wrap (repeat); one that clamps is reported and scrolls anyway.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/RawImage.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class PatternScroller : public engine::Component {
    ENGINE_COMPONENT(PatternScroller)
public:
    static constexpr int TilingXID = engine::Shader::PropertyToID("_TilingX");
    static constexpr int TilingYID = engine::Shader::PropertyToID("_TilingY");
    static constexpr int AngleID = engine::Shader::PropertyToID("_Angle");
    static constexpr int ScrollID = engine::Shader::PropertyToID("_Scroll");
    /// The engine's pattern shader, used when the scene names none.
    static constexpr const char* kDefaultShader = "UI/Pattern";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateTiling(bool force);

    engine::Ref<engine::Shader> _shader;
    float _scrollSpeed = 5;       ///< pattern repeats per second along the angle
    float _directionAngle = 250;  ///< degrees
    float _tileSize = 2;          ///< layout units per repeat
    RuntimeOnly<engine::Ref<engine::Material>> _material;
    float _scroll = 0;
    engine::Vector2 _lastRectSize;
};

}  // namespace game
