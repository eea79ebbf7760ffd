#pragma once
// A camera: a perspective (vertical field of view) or orthographic view of the world from its object, drawn into
// the screen or a render texture, with conversions between world, viewport and screen points.
//
// Spaces: viewport (0, 0) is the bottom left of the camera's rectangle and (1, 1) its top right; screen points are
// pixels with (0, 0) at the bottom left of the screen (or of the target texture). The z of a viewport or screen point
// is the distance in world units in front of the camera. All of this works headless, with the screen size of the
// render system (1920 × 1080 unless set).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {

class Material;
class RenderTexture;

/// What the camera does to its target before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    ///@name Finding cameras
    /// The first enabled camera (in the order they were enabled) whose object is tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    ///@name Projection
    bool IsOrthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    /// Vertical field of view in degrees (perspective).
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Half the view's height in world units (orthographic).
    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float GetNearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float GetFarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    /// Width / height of the view: of the pixel rectangle unless set.
    float GetAspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    /// Goes back to the aspect of the pixel rectangle.
    void ResetAspect() { aspect_ = 0; }

    ///@name Target and clearing
    CameraClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    /// The colour cleared to (solid colour and, without a sky, skybox).
    Color GetBackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    /// Normalised rectangle of the target drawn into.
    const Rect& GetRect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    /// The rectangle in target pixels.
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float GetDepth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Layers drawn (bit per layer; all by default).
    int GetCullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    /// The render texture drawn into instead of the screen, or null.
    RenderTexture* GetTargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);

    ///@name Matrices
    /// World to view space (right-handed view looking down -Z, as the GPU wants).
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetCameraToWorldMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;
    /// Projection × world-to-camera.
    Matrix4x4 GetViewProjectionMatrix() const { return GetProjectionMatrix() * GetWorldToCameraMatrix(); }

    ///@name Point conversions
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    /// A ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    ///@name Drawing
    /// Draws the camera now into its target (also while it is disabled); nothing is drawn headless except the
    /// clear colour into a render texture target.
    void Render();
    /// Adds a full-screen pass: once the camera has drawn, its image is copied to its target through `material`
    /// (the image is the material's "_MainTex"). Passes run in the order added; `owner` removes them.
    void AddFullScreenPass(const Object* owner, Material* material);
    void RemoveFullScreenPasses(const Object* owner);
    /// The passes whose owner and material are alive, in order.
    std::vector<Material*> GetFullScreenPasses() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pass {
        ObjectId owner;
        Ref<Material> material;
    };
    Vector2 TargetSize() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float aspect_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.53f, 0.81f, 0.98f, 1.0f};  // sky blue
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0;
    int cullingMask_ = -1;
    Ref<RenderTexture> target_;
    std::vector<Pass> passes_;
    bool registered_ = false;
};

}  // namespace engine
