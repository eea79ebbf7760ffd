/*
 * Turns a transform and lens settings into matrices and point conversions, and keeps the camera
 * listed with the render system while it is enabled. World points pass through the view and
 * projection matrices to viewport space and then to pixels; the way back rebuilds the view-space
 * point from its distance instead of inverting the projection. Both ways read the pixel rectangle
 * and aspect afresh on each call, so a new screen size, target or rectangle takes effect at once.
 * Drawing itself is handed to the render system.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// The full-screen passes and registered_ are left out on purpose of the copy: passes belong to
// owners that added them to the source, and the new camera is not listed until its own OnEnable. A
// new setting has to be added to this list by hand.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographic_(other.orthographic_),
      fieldOfView_(other.fieldOfView_),
      orthographicSize_(other.orthographicSize_),
      near_(other.near_),
      far_(other.far_),
      aspect_(other.aspect_),
      clearFlags_(other.clearFlags_),
      background_(other.background_),
      rect_(other.rect_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      target_(other.target_) {}

// Covers a camera destroyed while still listed, which would leave a dangling pointer there. Find
// may give null, so the render system can be gone first.
Camera::~Camera() {
    if (registered_)
        if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCamera(this);
}

Camera* Camera::main() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetMainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetCameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    RenderSystem::Get().AddCamera(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCamera(this);
    registered_ = false;
}

RenderTexture* Camera::GetTargetTexture() const {
    return target_.Get();
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    target_ = texture;
}

Vector2 Camera::TargetSize() const {
    if (RenderTexture* t = target_.Get()) return {float(t->GetWidth()), float(t->GetHeight())};
    RenderSystem& rs = RenderSystem::Get();
    return {float(rs.GetScreenWidth()), float(rs.GetScreenHeight())};
}

// Clamps the edges, not the size: Rect(-1, -1, 5, 5) has edges -1 and 4, which become 0 and 1, the
// whole target. The max keeps a rectangle of negative size from producing a negative width or
// height.
Rect Camera::GetPixelRect() const {
    Vector2 size = TargetSize();
    float x0 = Mathf::Clamp01(rect_.xMin()), y0 = Mathf::Clamp01(rect_.yMin());
    float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
    return Rect::MinMaxRect(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x, std::max(y0, y1) * size.y);
}

int Camera::GetPixelWidth() const {
    return int(std::lround(GetPixelRect().width));
}
int Camera::GetPixelHeight() const {
    return int(std::lround(GetPixelRect().height));
}

// Zero or less means not set. An empty pixel rectangle gives 1 to avoid dividing by zero.
float Camera::GetAspect() const {
    if (aspect_ > 0) return aspect_;
    Rect r = GetPixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Objects face +Z but view space looks down -Z, hence the flip. The transform's scale is left out
// so that a scaled parent doesn't distort the view.
Matrix4x4 Camera::GetCameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4x4::TRS(t->GetPosition(), t->GetRotation(), Vector3::one()) * Matrix4x4::Scale({1, 1, -1});
}

// Inverse of the matrix above: the flip is its own inverse, so only the order changes. Edit the
// two together.
Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t->GetPosition(), t->GetRotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    float aspect = GetAspect();
    if (orthographic_)
        return Matrix4x4::Ortho(-orthographicSize_ * aspect, orthographicSize_ * aspect, -orthographicSize_,
                                orthographicSize_, near_, far_);
    return Matrix4x4::Perspective(fieldOfView_, aspect, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 view = GetWorldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = GetProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    float w = clip.w != 0 ? clip.w : 1e-7f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    Rect r = GetPixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    Rect r = GetPixelRect();
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

// Half the view's height grows with distance in perspective: at 60° and z = 10 it is tan(30°) ×
// 10, about 5.77, so viewport y = 1 lands 5.77 above the axis. At z = 0 every perspective point
// falls on the camera itself.
Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f) * p.z;
    float halfW = halfH * GetAspect();
    Vector3 view{(p.x * 2 - 1) * halfW, (p.y * 2 - 1) * halfH, -p.z};
    return GetCameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// Perspective rays fan out from the camera's position, orthographic ones all run along its forward
// axis. The perspective direction needs a near distance other than zero, as the origin would
// otherwise be the camera's position.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 origin = ViewportToWorldPoint({position.x, position.y, near_});
    const Transform* t = GetTransform();
    return Ray(origin, orthographic_ ? t->GetForward() : origin - t->GetPosition());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Render() {
    RenderSystem::Get().RenderCamera(*this);
}

// Keeps the owner's id, not its pointer, so that a destroyed owner can be recognised later.
void Camera::AddFullScreenPass(const Object* owner, Material* material) {
    passes_.push_back(Pass{owner ? owner->GetObjectId() : ObjectId{}, Ref<Material>(material)});
}

void Camera::RemoveFullScreenPasses(const Object* owner) {
    ObjectId id = owner ? owner->GetObjectId() : ObjectId{};
    std::erase_if(passes_, [&](const Pass& p) { return p.owner == id; });
}

std::vector<Material*> Camera::GetFullScreenPasses() const {
    std::vector<Material*> out;
    for (const Pass& p : passes_) {
        // Passes of dead owners are only skipped, since this method is const; they stay stored
        // until removed by id.
        if (p.owner && !IsAlive(p.owner)) continue;
        if (Material* m = p.material.Get()) out.push_back(m);
    }
    return out;
}

}  // namespace engine
