#pragma once
// The engine's renderer, as an engine system: it knows every enabled camera, light and renderer, owns the shaders,
// the built-in meshes and materials and the backend, advances particles after LateUpdate and draws the frame in
// the render phase.
//
// With a Window system in the application it draws through OpenGL and presents; without one it is headless: all
// state is kept (cameras convert points with the screen size set here, 1920 × 1080 by default, particles
// simulate) and nothing is drawn.
//
// Order of a drawn frame: cameras by increasing depth (each clears, draws opaque batches, then transparent items
// back to front, then its full-screen passes), then the overlay passes (the UI) on the screen, last.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;

/// The materials the engine makes itself.
enum class BuiltinMaterial { Lit, Unlit, Sprite, Particle, Line, UI };

class RenderSystem : public EngineSystem {
public:
    /// A draw hook run after every camera, on the screen (the UI).
    using OverlayPass = std::function<void(RenderContext&)>;

    RenderSystem();
    ~RenderSystem() override;

    /// The running application's render system, added on first use; throws without an application.
    static RenderSystem& Get();
    /// The running application's render system, or null when there is none (yet).
    static RenderSystem* Find();

    ///@name Backend and screen
    /// True while nothing is drawn (no window).
    bool IsHeadless();
    /// Screen size in pixels: the window's drawable size, or the headless size.
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    /// The screen size used without a window.
    void SetHeadlessScreenSize(int width, int height);
    /// Dots per inch the screen reports (96, a desktop's, unless set; 0 or less: the screen reports none).
    float GetScreenDpi() const { return screenDpi_; }
    void SetScreenDpi(float dpi) { screenDpi_ = dpi; }
    /// The area free of notches and rounded corners, in pixels: the whole screen unless set (a phone's settings).
    Rect GetSafeArea() const;
    void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }
    /// Counts of the last drawn frame (all zero headless).
    RenderStats GetStats();

    ///@name Cameras, lights and renderers (the components register themselves while enabled)
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& GetCameras() const { return cameras_; }
    /// Enabled cameras by increasing depth (equal depths in enabling order).
    std::vector<Camera*> GetCamerasByDepth() const;
    /// The first enabled camera tagged "MainCamera", or null.
    Camera* GetMainCamera() const;
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    /// The first enabled directional light, or null.
    Light* GetSun() const;
    /// Light added to every lit surface (also without a sun).
    Color GetAmbientLight() const { return ambient_; }
    void SetAmbientLight(Color color) { ambient_ = color; }
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    /// Enabled renderers (any order).
    const std::vector<Renderer*>& GetRenderers() const { return renderers_; }
    void AddParticleSystem(ParticleSystem* system);
    void RemoveParticleSystem(ParticleSystem* system);

    ///@name Shaders, meshes and materials
    /// The shader with this name, or null.
    Shader* FindShader(std::string_view name) const;
    /// Adds a shader, replacing one of the same name (materials holding the old one then read a null shader).
    Shader* AddShader(ShaderDesc desc);
    /// The shared mesh of a built-in shape.
    Mesh* GetPrimitiveMesh(PrimitiveType type);
    /// A material the engine makes itself (shared: do not edit it, copy it).
    Material* GetBuiltinMaterial(BuiltinMaterial which);

    ///@name Render textures
    RenderTexture* GetActiveRenderTexture() const { return active_.Get(); }
    void SetActiveRenderTexture(RenderTexture* texture) { active_ = texture; }
    /// A pooled texture of that size and depth (made when none is free).
    RenderTexture* GetTemporary(int width, int height, int depth, RenderTextureFormat format);
    void ReleaseTemporary(RenderTexture* texture);

    ///@name Hooks
    /// Adds an overlay pass; passes run by increasing `order`, equal orders as added. Returns an id for removal.
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int id);
    /// Runs the overlay passes into `context` (the backend calls this).
    void RunOverlayPasses(RenderContext& context);

    ///@name Drawing now
    /// Draws one camera into its target (Camera::Render).
    void RenderCamera(Camera& camera);
    /// Draws the frame again without presenting it and reads it back, top row first. False headless.
    bool CaptureFrame(int& width, int& height, std::vector<Color32>& pixels);
    /// Reads pixels of a render texture, or of the screen for null, bottom row first (see RenderBackend).
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out);

    ///@name Frame
    void LateUpdate() override;
    void Render() override;
    void Shutdown() override;

private:
    struct Overlay {
        int id;
        int order;
        OverlayPass pass;
    };
    struct Temporary {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    RenderBackend& Backend();
    void BuildBuiltinMaterials();

    std::unique_ptr<RenderBackend> backend_;
    bool shutDown_ = false;
    bool glFailed_ = false;
    int headlessWidth_ = 1920;
    int headlessHeight_ = 1080;
    float screenDpi_ = 96.0f;
    std::optional<Rect> safeArea_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    Color ambient_{0.42f, 0.44f, 0.48f, 1.0f};
    std::vector<std::unique_ptr<Shader>> shaders_;
    std::unique_ptr<Mesh> primitives_[6];
    std::vector<std::unique_ptr<Material>> builtinMaterials_;
    Ref<RenderTexture> active_;
    std::vector<Temporary> temporaries_;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
};

}  // namespace engine
