#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// The engine's components as content names them, with the original engine's property names. Their state sits
// behind setters, so every field goes through its accessors.
FW_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate)
FW_ENUM_NAMES(LightType, Directional, Point, Spot)
FW_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

FW_REGISTER_COMPONENT(Rigidbody, FW_PROPERTY("mass", &Rigidbody::GetMass, &Rigidbody::SetMass),
                      FW_PROPERTY("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag),
                      FW_PROPERTY("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag),
                      FW_PROPERTY("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity),
                      FW_PROPERTY("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic),
                      FW_PROPERTY("interpolation", &Rigidbody::GetInterpolation, &Rigidbody::SetInterpolation),
                      FW_PROPERTY("maxAngularVelocity", &Rigidbody::GetMaxAngularVelocity,
                                  &Rigidbody::SetMaxAngularVelocity),
                      FW_PROPERTY("sleepThreshold", &Rigidbody::GetSleepThreshold, &Rigidbody::SetSleepThreshold),
                      FW_PROPERTY(
                          "constraints", [](const Rigidbody& b) { return int(b.GetConstraints()); },
                          [](Rigidbody& b, int flags) { b.SetConstraints(RigidbodyConstraints(flags)); }))

FW_REGISTER_COMPONENT(Collider, FW_PROPERTY("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger),
                      FW_PROPERTY("friction", &Collider::GetFriction, &Collider::SetFriction),
                      FW_PROPERTY("bounciness", &Collider::GetBounciness, &Collider::SetBounciness))
FW_REGISTER_COMPONENT(BoxCollider, FW_BASE(Collider),
                      FW_PROPERTY("center", &BoxCollider::GetCenter, &BoxCollider::SetCenter),
                      FW_PROPERTY("size", &BoxCollider::GetSize, &BoxCollider::SetSize))
FW_REGISTER_COMPONENT(SphereCollider, FW_BASE(Collider),
                      FW_PROPERTY("center", &SphereCollider::GetCenter, &SphereCollider::SetCenter),
                      FW_PROPERTY("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius))
FW_REGISTER_COMPONENT(CapsuleCollider, FW_BASE(Collider),
                      FW_PROPERTY("center", &CapsuleCollider::GetCenter, &CapsuleCollider::SetCenter),
                      FW_PROPERTY("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius),
                      FW_PROPERTY("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight),
                      FW_PROPERTY("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection))
FW_REGISTER_COMPONENT(CylinderCollider, FW_BASE(Collider),
                      FW_PROPERTY("center", &CylinderCollider::GetCenter, &CylinderCollider::SetCenter),
                      FW_PROPERTY("radius", &CylinderCollider::GetRadius, &CylinderCollider::SetRadius),
                      FW_PROPERTY("height", &CylinderCollider::GetHeight, &CylinderCollider::SetHeight),
                      FW_PROPERTY("direction", &CylinderCollider::GetDirection, &CylinderCollider::SetDirection))

FW_REGISTER_COMPONENT(Camera, FW_PROPERTY("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView),
                      FW_PROPERTY("nearClipPlane", &Camera::GetNearClipPlane, &Camera::SetNearClipPlane),
                      FW_PROPERTY("farClipPlane", &Camera::GetFarClipPlane, &Camera::SetFarClipPlane),
                      FW_PROPERTY("orthographic", &Camera::IsOrthographic, &Camera::SetOrthographic),
                      FW_PROPERTY("orthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize),
                      FW_PROPERTY("clearFlags", &Camera::GetClearFlags, &Camera::SetClearFlags),
                      FW_PROPERTY("backgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor),
                      FW_PROPERTY("depth", &Camera::GetDepth, &Camera::SetDepth))
FW_REGISTER_COMPONENT(Light, FW_PROPERTY("type", &Light::GetType, &Light::SetType),
                      FW_PROPERTY("color", &Light::GetColor, &Light::SetColor),
                      FW_PROPERTY("intensity", &Light::GetIntensity, &Light::SetIntensity))

FW_REGISTER_COMPONENT(AudioListener)
FW_REGISTER_COMPONENT(AudioSource, FW_PROPERTY("clip", &AudioSource::GetClip, &AudioSource::SetClip),
                      FW_PROPERTY("volume", &AudioSource::GetVolume, &AudioSource::SetVolume),
                      FW_PROPERTY("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch),
                      FW_PROPERTY("mute", &AudioSource::GetMute, &AudioSource::SetMute),
                      FW_PROPERTY("loop", &AudioSource::GetLoop, &AudioSource::SetLoop),
                      FW_PROPERTY("playOnAwake", &AudioSource::GetPlayOnAwake, &AudioSource::SetPlayOnAwake),
                      FW_PROPERTY("spatialBlend", &AudioSource::GetSpatialBlend, &AudioSource::SetSpatialBlend),
                      FW_PROPERTY("minDistance", &AudioSource::GetMinDistance, &AudioSource::SetMinDistance),
                      FW_PROPERTY("maxDistance", &AudioSource::GetMaxDistance, &AudioSource::SetMaxDistance))

namespace {
// At start-up, so templates loaded as assets are built by the scene loader from the first load on.
[[maybe_unused]] const bool sceneLayerInstalled =
    (AssetRegistry::SetTemplateBuilder(&SceneLoader::BuildTemplate), true);
}  // namespace

}  // namespace engine
