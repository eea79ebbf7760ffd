/*
 * Keeps the lists of cameras, lights, renderers and particle systems, owns the shared graphics
 * resources and passes drawing on to a backend. Components add and remove themselves through plain
 * pointers, which the lists do not own. In a frame, LateUpdate advances the particles and Render
 * then has the backend draw and present. The backend starts headless and is swapped for the OpenGL
 * one on the first use that finds a window; Shutdown swaps it back for good.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

// Starting headless lets the system exist before any window does; Backend() looks for one later.
RenderSystem::RenderSystem() : backend_(std::make_unique<HeadlessRenderBackend>()) {
    for (ShaderDesc& d : BuiltinShaders::All())
        shaders_.push_back(std::make_unique<Shader>(std::move(d)));
}

RenderSystem::~RenderSystem() {
    // Components that outlive the system (none should) must not find it any more.
    for (Renderer* r : renderers_)
        r->renderSlot = -1;
}

RenderSystem& RenderSystem::Get() {
    return Application::Require().GetOrAddSystem<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<RenderSystem>() : nullptr;
}

// Checks for a window on every call while still headless, so a window added late is picked up. A
// swap destroys the old backend, so do not keep the returned reference across calls. After
// Shutdown or a failed OpenGL start the flags hold it headless.
RenderBackend& RenderSystem::Backend() {
    if (backend_->IsHeadless() && !shutDown_ && !glFailed_) {
        Application* app = Application::Current();
        if (Window* window = app ? app->GetSystem<Window>() : nullptr) {
            try {
                backend_ = std::make_unique<GLRenderBackend>(*window);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Rendering stays headless: ") + e.what());
                backend_ = std::make_unique<HeadlessRenderBackend>();
                glFailed_ = true;  // do not retry every frame
            }
        }
    }
    return *backend_;
}

// Asks through Backend(), so this query can itself create the OpenGL backend.
bool RenderSystem::IsHeadless() {
    return Backend().IsHeadless();
}

int RenderSystem::GetScreenWidth() const {
    Application* app = Application::Current();
    if (Window* w = app ? app->GetSystem<Window>() : nullptr) return w->GetDrawableWidth();
    return headlessWidth_;
}

int RenderSystem::GetScreenHeight() const {
    Application* app = Application::Current();
    if (Window* w = app ? app->GetSystem<Window>() : nullptr) return w->GetDrawableHeight();
    return headlessHeight_;
}

Rect RenderSystem::GetSafeArea() const {
    return safeArea_ ? *safeArea_ : Rect(0, 0, float(GetScreenWidth()), float(GetScreenHeight()));
}

// Sizes below 1 become 1, so code that divides by the screen height never meets zero from here.
void RenderSystem::SetHeadlessScreenSize(int width, int height) {
    headlessWidth_ = std::max(1, width);
    headlessHeight_ = std::max(1, height);
}

// Reads backend_ directly, so asking for counts does not start OpenGL.
RenderStats RenderSystem::GetStats() {
    return backend_->GetStats();
}

// A camera added twice is kept once, or it would be drawn twice. New ones go to the end, which is
// the enabling order that GetMainCamera and GetCamerasByDepth rely on.
void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
    std::erase(cameras_, camera);
}

// Sorts a copy, so cameras_ keeps its enabling order; the stable sort carries that order over to
// cameras of equal depth.
std::vector<Camera*> RenderSystem::GetCamerasByDepth() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
    return out;
}

Camera* RenderSystem::GetMainCamera() const {
    for (Camera* c : cameras_)
        if (c->GetGameObject() && c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

void RenderSystem::AddLight(Light* light) {
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
}

void RenderSystem::RemoveLight(Light* light) {
    std::erase(lights_, light);
}

Light* RenderSystem::GetSun() const {
    for (Light* l : lights_)
        if (l->GetType() == LightType::Directional) return l;
    return nullptr;
}

// renderSlot is the renderer's index in renderers_, or -1 when it is not registered. It makes
// adding and removing constant in time, without a search.
void RenderSystem::AddRenderer(Renderer* renderer) {
    if (renderer->renderSlot >= 0) return;
    renderer->renderSlot = int(renderers_.size());
    renderers_.push_back(renderer);
}

// The last renderer fills the gap: removing A from [A, B, C] leaves [C, B] and gives C slot 0. The
// check that the slot really holds this renderer makes a second removal harmless.
void RenderSystem::RemoveRenderer(Renderer* renderer) {
    int slot = renderer->renderSlot;
    if (slot < 0 || size_t(slot) >= renderers_.size() || renderers_[size_t(slot)] != renderer) return;
    Renderer* last = renderers_.back();
    renderers_[size_t(slot)] = last;
    last->renderSlot = slot;
    renderers_.pop_back();
    // Must come last: when the renderer is itself the last one, the line that updates
    // last->renderSlot has just written its old slot back.
    renderer->renderSlot = -1;
}

void RenderSystem::AddParticleSystem(ParticleSystem* system) {
    if (std::find(particles_.begin(), particles_.end(), system) == particles_.end()) particles_.push_back(system);
}

void RenderSystem::RemoveParticleSystem(ParticleSystem* system) {
    std::erase(particles_, system);
}

Shader* RenderSystem::FindShader(std::string_view name) const {
    for (const auto& s : shaders_)
        if (s->GetName() == name) return s.get();
    return nullptr;
}

// A namesake is replaced in place, which destroys the old shader, so plain pointers to it dangle
// afterwards. The raw pointer is taken first because the unique_ptr is empty once moved.
Shader* RenderSystem::AddShader(ShaderDesc desc) {
    auto shader = std::make_unique<Shader>(std::move(desc));
    Shader* raw = shader.get();
    for (auto& s : shaders_)
        if (s->GetName() == raw->GetName()) {
            s = std::move(shader);
            return raw;
        }
    shaders_.push_back(std::move(shader));
    return raw;
}

// Built on first request and then shared. The enum value is the array index, so a new shape also
// needs room in primitives_.
Mesh* RenderSystem::GetPrimitiveMesh(PrimitiveType type) {
    auto& slot = primitives_[int(type)];
    if (!slot) slot = PrimitiveMesh::Build(type);
    return slot.get();
}

// A material's position is its enum value: Line is 4, so "Default-Line" must be the fifth call.
// Shaders are looked up by name at this moment, so one added earlier under a built-in name is the
// one used.
void RenderSystem::BuildBuiltinMaterials() {
    auto make = [&](const char* shader, const char* name) {
        auto m = std::make_unique<Material>(FindShader(shader));
        m->SetName(name);
        builtinMaterials_.push_back(std::move(m));
    };
    // In the order of BuiltinMaterial.
    make("Standard", "Default-Material");
    make("Unlit", "Default-Unlit");
    make("Sprites/Default", "Sprites-Default");
    make("Particles/Default", "Default-Particle");
    make("Sprites/Default", "Default-Line");
    make("UI/Default", "Default-UI");
}

Material* RenderSystem::GetBuiltinMaterial(BuiltinMaterial which) {
    if (builtinMaterials_.empty()) BuildBuiltinMaterials();
    return builtinMaterials_[size_t(which)].get();
}

// A free texture is reused only when size, depth and format all match. Otherwise every free one is
// destroyed: asking for 128 × 128 while a 64 × 64 one is free drops the latter, so a released
// pointer must not be used again. Textures in use survive, and their addresses hold when the
// vector grows, as each sits behind its own unique_ptr.
RenderTexture* RenderSystem::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    for (Temporary& t : temporaries_)
        if (!t.inUse && t.texture->GetWidth() == width && t.texture->GetHeight() == height &&
            t.texture->GetDepth() == depth && t.texture->GetFormat() == format) {
            t.inUse = true;
            return t.texture.get();
        }
    // Drop free ones of other sizes before growing, so odd sizes do not pile up.
    std::erase_if(temporaries_, [](const Temporary& t) { return !t.inUse; });
    temporaries_.push_back(Temporary{std::make_unique<RenderTexture>(width, height, depth, format), true});
    temporaries_.back().texture->SetName("TempBuffer");
    return temporaries_.back().texture.get();
}

// Only marks the texture free for the next match; a pointer the pool does not know, or null,
// changes nothing.
void RenderSystem::ReleaseTemporary(RenderTexture* texture) {
    for (Temporary& t : temporaries_)
        if (t.texture.get() == texture) t.inUse = false;
}

int RenderSystem::AddOverlayPass(OverlayPass pass, int order) {
    int id = nextOverlayId_++;
    Overlay o{id, order, std::move(pass)};
    // upper_bound finds the first pass with a greater order, so equal orders keep the order of
    // adding: with -5 and 10 present, 0 goes between them and another 10 goes last.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int value, const Overlay& e) { return value < e.order; });
    overlays_.insert(at, std::move(o));
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// Works on a copy of the list, so a pass removed during the run still runs this time and one added
// starts with the next run.
void RenderSystem::RunOverlayPasses(RenderContext& context) {
    std::vector<OverlayPass> passes;  // a pass may add or remove passes
    for (const Overlay& o : overlays_)
        passes.push_back(o.pass);
    for (auto& pass : passes) {
        // Caught for each pass, so one that throws does not stop those after it.
        try {
            pass(context);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void RenderSystem::RenderCamera(Camera& camera) {
    Backend().DrawCamera(*this, camera);
}

bool RenderSystem::CaptureFrame(int& width, int& height, std::vector<Color32>& pixels) {
    RenderBackend& backend = Backend();
    if (backend.IsHeadless()) return false;
    backend.DrawFrame(*this);
    width = GetScreenWidth();
    height = GetScreenHeight();
    std::vector<Color32> bottomUp;
    if (!backend.ReadPixels(nullptr, 0, 0, width, height, bottomUp)) return false;
    pixels.resize(bottomUp.size());
    // The backend returns the bottom row first, so the rows are turned over: with height 3, row 0
    // goes to row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + ptrdiff_t(y) * width, width, pixels.begin() + ptrdiff_t(height - 1 - y) * width);
    return true;
}

bool RenderSystem::ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                              std::vector<Color32>& out) {
    return Backend().ReadPixels(source, x, y, width, height, out);
}

void RenderSystem::LateUpdate() {
    if (particles_.empty()) return;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Held as Ref because a stop notice may destroy another system in this list; its Ref then
    // reads null and it is skipped.
    std::vector<Ref<ParticleSystem>> stopped;
    // Simulation touches nothing outside the systems; stop notices run after, as they may (de)activate objects.
    const std::vector<ParticleSystem*> systems = particles_;
    for (ParticleSystem* ps : systems)
        if (ps->Simulate(ps->main.useUnscaledTime ? unscaled : scaled)) stopped.emplace_back(ps);
    for (auto& ref : stopped)
        if (ParticleSystem* ps = ref.Get()) ps->RunStop();
}

void RenderSystem::Render() {
    RenderBackend& backend = Backend();
    // Headless frames end here, so overlay passes are not run either.
    if (backend.IsHeadless()) return;
    backend.DrawFrame(*this);
    backend.Present();
}

void RenderSystem::Shutdown() {
    // The GL objects go while the window's context still exists.
    shutDown_ = true;
    backend_ = std::make_unique<HeadlessRenderBackend>();
    temporaries_.clear();
}

}  // namespace engine
