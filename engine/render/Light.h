#pragma once
// A light. The renderer lights the world with the first enabled directional light (shining along its object's
// forward axis) plus the ambient colour of the render system; other types are kept but not drawn. No shadows.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    ///@name Settings
    LightType GetType() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float GetIntensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    /// Kept for content; shadows are not drawn.
    LightShadows GetShadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    LightShadows shadows_ = LightShadows::None;
    bool registered_ = false;
};

}  // namespace engine
