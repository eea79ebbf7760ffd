/*
 * Measures how bright a sprite's pixels are on average and turns that into the grey level for
 * whatever draws the sprite. Start fills in missing targets and runs Recalculate, which obtains
 * the average, maps it linearly and hands the result to Apply. The averages sit in one static map
 * shared by all instances, so a sprite measured for one object is not read again for another.
 */
#include "framework/effects/SpriteLuminosityNormalizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace game {

FW_REGISTER_COMPONENT(SpriteLuminosityNormalizer, FW_FIELD(targetLuminosity), FW_FIELD(luminosityForBlack),
                      FW_FIELD(luminosityForWhite), FW_FIELD(spriteRenderer), FW_FIELD(image), FW_METHOD(Recalculate))

std::unordered_map<int64_t, float> SpriteLuminosityNormalizer::LuminosityCache;

namespace {
constexpr float kUnknownLuminosity = 0.5f;
constexpr float kMinAlpha = 0.1f;  // fainter pixels are edge fringe, not the sprite's look
}  // namespace

void SpriteLuminosityNormalizer::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!image) image = GetComponent<engine::Image>();
    Recalculate();
}

void SpriteLuminosityNormalizer::Recalculate() {
    engine::Sprite* sprite = spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
    if (!sprite && image) sprite = image->GetSprite();
    if (!sprite) return;
    const float luminosity = GetAverageLuminosity(*sprite);
    // Clamping keeps the grey between the two ends. With the defaults 1.5 and -0.5, L = 0.25 gives
    // 1.5 + 0.25 * -2 = 1.0.
    Apply(luminosityForBlack + engine::Mathf::Clamp01(luminosity) * (luminosityForWhite - luminosityForBlack));
}

float SpriteLuminosityNormalizer::GetAverageLuminosity(const engine::Sprite& sprite) {
    const int64_t key = sprite.GetInstanceID();
    // A hit returns before the texture is looked at, so pixels changed after the first measurement
    // do not alter the result.
    if (auto it = LuminosityCache.find(key); it != LuminosityCache.end()) return it->second;
    const engine::Texture2D* texture = sprite.GetTexture();
    if (!texture) return kUnknownLuminosity;
    if (!texture->IsReadable()) {
        engine::Debug::LogWarning("[LuminosityNormalizer] Texture '" + texture->GetName() +
                                  "' is not readable! Enable Read/Write in the texture import settings.");
        return kUnknownLuminosity;
    }

    // The sprite's rectangle, kept inside the texture.
    const engine::Rect& rect = sprite.GetRect();
    const int x0 = std::clamp(int(std::floor(rect.xMin())), 0, texture->GetWidth());
    const int y0 = std::clamp(int(std::floor(rect.yMin())), 0, texture->GetHeight());
    // The start is the lower bound here, so the size cannot go negative; a rectangle wholly
    // outside the texture becomes empty.
    const int x1 = std::clamp(int(std::floor(rect.xMax())), x0, texture->GetWidth());
    const int y1 = std::clamp(int(std::floor(rect.yMax())), y0, texture->GetHeight());
    double sum = 0;
    int counted = 0;
    if (x1 > x0 && y1 > y0)
        for (const engine::Color& c : texture->GetPixels(x0, y0, x1 - x0, y1 - y0)) {
            if (c.a < kMinAlpha) continue;
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
            ++counted;
        }
    // With nothing counted this avoids a division by zero, and unlike the early returns above the
    // 0.5 is cached.
    const float average = counted > 0 ? float(sum / counted) : kUnknownLuminosity;
    LuminosityCache[key] = average;
    return average;
}

void SpriteLuminosityNormalizer::Apply(float grey) {
    // The renderer wins when both targets are set.
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        if (!*propertyBlock) propertyBlock->emplace();
        engine::MaterialPropertyBlock& block = **propertyBlock;
        // Starts from the renderer's current block so that writing it back keeps its other
        // properties.
        renderer->GetPropertyBlock(block);
        block.SetFloat(GreyscaleLuminosityID, grey);
        renderer->SetPropertyBlock(block);
        return;
    }
    engine::Image* target = image.Get();
    if (!target) return;
    for (engine::Material* material : {target->GetMaterial(), target->GetMaterialForRendering()})
        if (material && material->HasProperty(GreyscaleLuminosityID)) material->SetFloat(GreyscaleLuminosityID, grey);
}

}  // namespace game
