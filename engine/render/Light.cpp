/*
 * Keeps a light on the render system's list while it is enabled; registered_ records this, so the
 * destructor can remove a light that is still listed, and a copy starts off unlisted.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Light::Light(const Light& other)
    : Component(other),
      type_(other.type_),
      color_(other.color_),
      intensity_(other.intensity_),
      shadows_(other.shadows_) {}

Light::~Light() {
    if (registered_)
        if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveLight(this);
}

void Light::OnEnable() {
    RenderSystem::Get().AddLight(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveLight(this);
    registered_ = false;
}

}  // namespace engine
