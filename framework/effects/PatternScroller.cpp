/*
 * Start stretches the rectangle over its parent, gives the raw image a material created for this
 * component and writes the angle and first tiling to it. Each Update then refreshes the tiling if
 * the size changed and advances the scroll offset. The steps are linked by _material: Start fills
 * it only after finding a raw image, and Update returns early while it is empty.
 */
#include "framework/effects/PatternScroller.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace game {

FW_REGISTER_COMPONENT(PatternScroller, FW_FIELD(_shader), FW_FIELD(_scrollSpeed), FW_FIELD(_directionAngle),
                      FW_FIELD(_tileSize))

namespace {
// The offset only matters modulo one repeat; keep it small so float steps stay fine.
constexpr float kScrollWrap = 1000.0f;
// Compared with a squared length, so the limit is a change of about 0.00001 units.
constexpr float kMinSizeChange = 0.0000000001f;  // squared layout units
}  // namespace

void PatternScroller::Start() {
    engine::RectTransform* rect = engine::RectTransform::Ensure(*GetGameObject());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});

    engine::RawImage* rawImage = GetComponent<engine::RawImage>();
    if (!rawImage) {
        engine::Debug::LogWarning("[PatternScroller] No RawImage on '" + GetGameObject()->GetName() + "'.", this);
        return;
    }
    engine::TextureRef texture = rawImage->GetTexture();
    if (engine::Texture2D* texture2D = texture.AsTexture2D();
        texture2D && texture2D->GetWrapMode() != engine::TextureWrapMode::Repeat)
        engine::Debug::LogWarning(
            "[PatternScroller] Текстура '" + texture2D->GetName() + "' должна иметь Wrap Mode = Repeat.", this);

    engine::Shader* shader = _shader ? _shader.Get() : engine::Shader::Find(kDefaultShader);
    engine::Material* material = engine::Material::Create(shader, "PatternScroller");
    material->SetMainTexture(texture);
    rawImage->SetMaterial(material);
    // The shader gets radians: 250 degrees becomes about 4.363.
    material->SetFloat(AngleID, _directionAngle * engine::Mathf::Deg2Rad);
    _material = engine::Ref<engine::Material>(material);
    // Forced, so the new material gets its tiling whatever _lastRectSize holds. It must follow the
    // assignment above, because UpdateTiling reads _material.
    UpdateTiling(true);
}

void PatternScroller::Update() {
    engine::Material* material = _material->Get();
    if (!material) return;
    UpdateTiling(false);
    _scroll += _scrollSpeed * engine::Time::unscaledDeltaTime();
    // A loop, so that one long frame adding several thousand still ends at 1000 or below.
    while (_scroll > kScrollWrap)
        _scroll -= kScrollWrap;
    material->SetFloat(ScrollID, _scroll);
}

void PatternScroller::OnDestroy() {
    engine::Object::DestroyImmediate(_material->Get());
}

void PatternScroller::UpdateTiling(bool force) {
    engine::Material* material = _material->Get();
    if (!material || _tileSize <= 0) return;
    const engine::Vector2 size = engine::RectTransform::Ensure(*GetGameObject())->GetRect().size();
    // The stored size changes only when the tiling is written, so tiny changes add up until they
    // pass the limit.
    if (!force && (size - _lastRectSize).SqrMagnitude() < kMinSizeChange) return;
    _lastRectSize = size;
    material->SetFloat(TilingXID, size.x / _tileSize);
    material->SetFloat(TilingYID, size.y / _tileSize);
}

}  // namespace game
