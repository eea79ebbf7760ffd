#pragma once
// Feeds the quicksand shader where runners are sinking: after every frame each renderer of the sand gets, in its
// property block, the number of sinking runners ("_SinkCount") and one entry per runner ("_SinkData": x, surface
// height, z, and how far it has sunk toward the death depth, 0..1). At most `_maxSinkers` runners are passed; when
// the controller is switched off the count drops to 0, so the marks vanish. Nothing is allocated per frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "framework/uianim/RuntimeOnly.h"
#include "modes/levelobjects/QuicksandZone.h"

namespace game {

class QuicksandSinkEffectController : public engine::Component {
    ENGINE_COMPONENT(QuicksandSinkEffectController)

public:
    /// The most runners the shader takes.
    static constexpr int MAX_SINKERS = 8;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// The entries filled last (all `_maxSinkers` of them; the count says how many are used).
    const std::vector<engine::Vector4>& SinkData() const { return _sinkData; }

private:
    /// Fills the data and returns the count.
    int Fill();
    void Apply(int count);

    engine::Ref<QuicksandZone> _zone;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::string _sinkCountProperty = "_SinkCount";
    std::string _sinkDataProperty = "_SinkData";
    int _maxSinkers = MAX_SINKERS;
    RuntimeOnly<engine::MaterialPropertyBlock> _block;
    std::vector<engine::Vector4> _sinkData;
    int _sinkCountId = 0;
    int _sinkDataId = 0;
};

}  // namespace game
