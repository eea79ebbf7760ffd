#pragma once
// Evens out how bright greyed-out sprites look: a sprite's average luminosity L picks the grey level the sprite
// effects shader adds ("_GreyscaleLuminosity"), from `luminosityForBlack` at L = 0 to `luminosityForWhite` at
// L = 1, so dark and light character cards grey to a similar tone. Works on a sprite renderer (through its property
// block) or a UI image (through its materials that have the property); the material must have the grey level on.
//
// Averages are cached per sprite for the life of the process: sprites cut from one atlas each get their own value.
// Textures must be readable; an unreadable one counts as mid-grey (0.5) with a warning, and is asked again next time.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class SpriteLuminosityNormalizer : public engine::Component {
    ENGINE_COMPONENT(SpriteLuminosityNormalizer)
public:
    static constexpr int GreyscaleLuminosityID = engine::Shader::PropertyToID("_GreyscaleLuminosity");

    void Start() override;
    /// Works the grey level out again from the shown sprite and applies it (call after changing the sprite).
    void Recalculate();

    float targetLuminosity = 0.5f;  ///< kept for the scenes; the grey level does not use it
    float luminosityForBlack = 1.5f;
    float luminosityForWhite = -0.5f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Image> image;

private:
    /// Average of 0.2126 R + 0.7152 G + 0.0722 B over the sprite's pixels with alpha at least 0.1.
    static float GetAverageLuminosity(const engine::Sprite& sprite);
    void Apply(float grey);

    /// Sprite instance id to its average luminosity.
    static std::unordered_map<int64_t, float> LuminosityCache;

    RuntimeOnly<std::optional<engine::MaterialPropertyBlock>> propertyBlock;
};

}  // namespace game
