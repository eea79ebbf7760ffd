/*
 * Draws the scene with OpenGL 3.3: cameras in depth order, then the overlay, into the window or a
 * camera's render texture. SetPass stores the view, light and time values of a pass; each draw
 * then looks up its program, puts it in use, sets the fixed state and binds the material, in that
 * order. Meshes are drawn instanced from one shared buffer of matrices, while quads arrive through
 * a QuadBatch callback and are streamed. Members mirror the GL state last set so that repeated
 * calls can be skipped, so code that changes such state directly must update the mirror too. A
 * current GL context is needed throughout.
 */
#include "engine/render/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

// Position takes 12 bytes, texture coordinates 8 and colour 4; the constructor passes the offsets
// 0, 12 and 20 to GL as plain numbers.
static_assert(sizeof(QuadVertex) == 24 && offsetof(QuadVertex, uv) == 12 && offsetof(QuadVertex, color) == 20,
              "the dynamic vertex layout below assumes this packing");
static_assert(sizeof(Color32) == 4, "pixels are read straight into Color32");

namespace {

// Writes column by column, the order GL expects when its transpose flag is off; the translation
// lands in elements 12 to 14.
void PutMatrix(const Matrix4x4& m, float* out) {
    const float v[16] = {m.m00, m.m10, m.m20, m.m30, m.m01, m.m11, m.m21, m.m31,
                         m.m02, m.m12, m.m22, m.m32, m.m03, m.m13, m.m23, m.m33};
    std::copy(v, v + 16, out);
}

// A location of -1 means the program does not read the matrix, so the conversion is skipped.
void UploadMatrix(int location, const Matrix4x4& m) {
    if (location < 0) return;
    float v[16];
    PutMatrix(m, v);
    glUniformMatrix4fv(location, 1, GL_FALSE, v);
}

// Model matrix (16 floats) then the normal matrix, the inverse transpose of its 3 × 3 part (9 floats).
void PutInstance(const Matrix4x4& m, std::vector<float>& out) {
    size_t at = out.size();
    // 25 floats are 100 bytes, which has to stay equal to GLMeshCache::kInstanceStride.
    out.resize(at + 25);
    PutMatrix(m, &out[at]);
    const float a = m.m00, b = m.m01, c = m.m02, d = m.m10, e = m.m11, f = m.m12, g = m.m20, h = m.m21, i = m.m22;
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A flattened matrix, such as one with a zero scale, has determinant 0. The factor 0 then
    // writes nine zeros instead of infinities or NaN.
    const float k = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Columns of (M⁻¹)ᵀ: the cofactor matrix divided by the determinant.
    const float n[9] = {A * k,
                        B * k,
                        C * k,
                        -(b * i - c * h) * k,
                        (a * i - c * g) * k,
                        -(a * h - b * g) * k,
                        (b * f - c * e) * k,
                        -(a * f - c * d) * k,
                        (a * e - b * d) * k};
    std::copy(n, n + 9, &out[at + 16]);
}

}  // namespace

GLRenderBackend::GLRenderBackend(Window& window) : window_(window) {
    // Checked before any GL object is created, so a throw leaves nothing to delete.
    if (epoxy_gl_version() < 33) throw InvalidOperationError("OpenGL 3.3 is not available.");
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(3);
    // Normalised bytes: a channel value of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<const void*>(20));
    // The vertex array records the index buffer binding, so this must happen while it is bound.
    // DrawDynamic relies on that and does not bind the index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    glBindVertexArray(0);
    // Our meshes wind clockwise seen from the front.
    glFrontFace(GL_CW);
    // A fragment at the same depth as the stored one passes, so coplanar geometry drawn later
    // shows on top.
    glDepthFunc(GL_LEQUAL);
}

// The context must still be current here and until the members are gone, because the caches own GL
// objects too.
GLRenderBackend::~GLRenderBackend() {
    programs_.clear();
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &dynamicVao_);
    const GLuint buffers[] = {dynamicVbo_, dynamicIbo_, instanceVbo_};
    glDeleteBuffers(3, buffers);
}

// Returns the variant for this shader and keyword mask, building it on first use. A program that
// failed to build is cached as well, so its error is not logged again on every draw; callers must
// check IsValid.
const GLProgram* GLRenderBackend::Program(const Shader& shader, uint32_t mask) {
    // Index in the upper 32 bits, mask in the lower: index 3 with mask 5 gives 0x300000005. The
    // full id is compared as well, since another shader with the same index would otherwise get
    // this one's program.
    const uint64_t key = (uint64_t(shader.GetObjectId().index) << 32) | mask;
    auto it = programs_.find(key);
    if (it != programs_.end() && it->second.shader == shader.GetObjectId()) return it->second.program.get();
    auto& entry = programs_[key];
    entry.shader = shader.GetObjectId();
    entry.program = std::make_unique<GLProgram>(shader, mask);
    // The mirror must follow, or Use could skip glUseProgram for a program that is no longer in
    // use.
    program_ = nullptr;  // the constructor left no program in use
    return entry.program.get();
}

// Uploads the pass values once per program switch or new pass, but viewProj on every call, because
// quad batches and full-screen draws bring their own matrix.
void GLRenderBackend::Use(const GLProgram& p, const Matrix4x4& viewProj) {
    if (program_ != &p) {
        glUseProgram(p.Id());
        program_ = &p;
        // A serial that the counter does not reach in practice. It forces the upload below, since
        // the program may have last been used in an earlier pass.
        programPass_ = ~uint64_t(0);
    }
    if (programPass_ != passSerial_) {
        programPass_ = passSerial_;
        UploadMatrix(p.view, pass_.view);
        UploadMatrix(p.proj, pass_.proj);
        if (p.cameraPos >= 0) glUniform3f(p.cameraPos, pass_.cameraPos.x, pass_.cameraPos.y, pass_.cameraPos.z);
        if (p.lightDir >= 0) glUniform3f(p.lightDir, pass_.lightDir.x, pass_.lightDir.y, pass_.lightDir.z);
        if (p.lightColor >= 0) glUniform3f(p.lightColor, pass_.lightColor.x, pass_.lightColor.y, pass_.lightColor.z);
        if (p.ambient >= 0) glUniform3f(p.ambient, pass_.ambient.x, pass_.ambient.y, pass_.ambient.z);
        if (p.time >= 0) glUniform4f(p.time, pass_.time.x, pass_.time.y, pass_.time.z, pass_.time.w);
        if (p.screenParams >= 0)
            glUniform4f(p.screenParams, pass_.screen.x, pass_.screen.y, pass_.screen.z, pass_.screen.w);
    }
    UploadMatrix(p.viewProj, viewProj);
}

// Each setting is compared with the value last sent, and GL is called only on a difference.
void GLRenderBackend::SetState(BlendMode blend, bool depthTest, bool depthWrite, CullMode cull) {
    if (blend_ != int(blend)) {
        blend_ = int(blend);
        if (blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Colour and alpha use separate factors. Source alpha 0.5 over stored alpha 0.5 gives
            // 0.5 + 0.5 × 0.5 = 0.75, so coverage builds up in the target; weighting alpha by
            // itself would give 0.5. Additive blending leaves the stored alpha as it was, and the
            // last case expects colours already multiplied by alpha.
            if (blend == BlendMode::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else if (blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    if (depthTest_ != int(depthTest)) {
        depthTest_ = int(depthTest);
        depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    }
    if (depthWrite_ != int(depthWrite)) {
        depthWrite_ = int(depthWrite);
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    }
    if (cull_ != int(cull)) {
        cull_ = int(cull);
        if (cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
}

// Needs the program in use, because Apply sets uniforms on the current one. The version in the
// comparison makes an edited material bind again.
void GLRenderBackend::Bind(const GLProgram& program, const Shader& shader, const Material& material,
                           const MaterialPropertyBlock* block, const TextureRef& mainTexture) {
    // Neighbours with the same material (and no block) need no new values.
    if (!block && boundProgram_ == &program && boundMaterial_ == material.GetObjectId() &&
        boundVersion_ == material.GetVersion() && boundMainTexture_ == mainTexture)
        return;
    program.Apply(shader, &material.GetProperties(), block ? &block->GetProperties() : nullptr, mainTexture, textures_);
    // A block's values stay in the uniforms after the draw. Forgetting the program makes the next
    // draw apply its values again, even if it uses the same material.
    boundProgram_ = block ? nullptr : &program;
    boundMaterial_ = material.GetObjectId();
    boundVersion_ = material.GetVersion();
    boundMainTexture_ = mainTexture;
}

// Stores the values only; Use sends them to each program when it is first needed in the pass. Must
// run before the draws of that pass.
void GLRenderBackend::SetPass(RenderSystem& system, const Matrix4x4& view, const Matrix4x4& proj,
                              const Vector3& cameraPos, int width, int height) {
    pass_.view = view;
    pass_.proj = proj;
    pass_.viewProj = proj * view;
    pass_.cameraPos = cameraPos;
    if (Light* sun = system.GetSun()) {
        pass_.lightDir = sun->GetTransform()->GetForward();
        Color c = sun->GetColor() * sun->GetIntensity();
        pass_.lightColor = {c.r, c.g, c.b};
    } else {
        // Without a sun the direction is still a unit vector, and the black colour removes its
        // contribution.
        pass_.lightDir = Vector3::down();
        pass_.lightColor = Vector3::zero();
    }
    Color a = system.GetAmbientLight();
    pass_.ambient = {a.r, a.g, a.b};
    float t = float(Time::time());
    // At 40 seconds this is (2, 40, 80, 120).
    pass_.time = {t / 20, t, t * 2, t * 3};
    // Size in pixels, then one plus the size of a pixel: a width of 800 gives 1.00125 in z.
    pass_.screen = {float(width), float(height), 1 + 1.0f / float(std::max(1, width)),
                    1 + 1.0f / float(std::max(1, height))};
    // The new serial makes Use upload the pass values again, and clearing the bound program makes
    // the first draw bind its material again.
    ++passSerial_;
    boundProgram_ = nullptr;
}

// Starts a new frame: the counter advances and the statistics restart, which DrawCamera does not
// do.
void GLRenderBackend::DrawFrame(RenderSystem& system) {
    system_ = &system;
    ++frame_;
    stats_ = {};
    const int w = window_.GetDrawableWidth(), h = window_.GetDrawableHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // A clear obeys both the scissor rectangle and the depth mask, so both are reset first;
    // otherwise parts of the window could keep the previous image or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    depthWrite_ = 1;
    glClearColor(0.53f, 0.81f, 0.98f, 1.0f);  // sky blue where no camera draws
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : system.GetCamerasByDepth())
        DrawCameraPass(system, *camera);

    // The overlay (UI) goes on top of everything, in screen pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    const Matrix4x4 screen = Matrix4x4::Ortho(0, float(w), 0, float(h), -1, 1);
    // The cameras leave their own values and viewport behind, so the overlay sets up a pass with
    // one unit per pixel and the origin at the lower left.
    SetPass(system, Matrix4x4::identity(), screen, Vector3::zero(), w, h);
    QuadBatch overlay([this](const QuadBatch::State& s, std::span<const QuadVertex> v, std::span<const uint32_t> i) {
        DrawDynamic(s, v, i);
    });
    overlay.SetTransform(screen);
    overlay.SetDefaultMaterial(system.GetBuiltinMaterial(BuiltinMaterial::UI));
    RenderContext context{system, overlay, w, h};
    system.RunOverlayPasses(context);
    // Quads still waiting in the batch have to be drawn while the pass and framebuffer are those
    // of the overlay.
    overlay.Flush();
    glDisable(GL_SCISSOR_TEST);

    // Sweeping is spread out: at 60 frames per second this runs every two seconds.
    if (frame_ % 120 == 0) {
        textures_.Sweep();
        meshes_.Sweep(frame_);
    }
}

// Draws one camera outside the frame loop. Its counts are added to the current statistics, and the
// window's framebuffer is bound again afterwards.
void GLRenderBackend::DrawCamera(RenderSystem& system, Camera& camera) {
    system_ = &system;
    DrawCameraPass(system, camera);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Renders the camera's view, directly or by way of scratch textures when it has full-screen
// passes. A rectangle that rounds to no pixels draws nothing.
void GLRenderBackend::DrawCameraPass(RenderSystem& system, Camera& camera) {
    const Rect pr = camera.GetPixelRect();
    const int vx = int(std::lround(pr.x)), vy = int(std::lround(pr.y));
    const int vw = int(std::lround(pr.width)), vh = int(std::lround(pr.height));
    if (vw <= 0 || vh <= 0) return;
    ++stats_.cameras;
    RenderTexture* target = camera.GetTargetTexture();
    const std::vector<Material*> passes = camera.GetFullScreenPasses();
    // Framebuffer 0 is the window.
    const GLuint finalFbo = target ? textures_.Framebuffer(*target) : 0;
    // With full-screen passes the camera first draws into a scratch texture of its own size.
    RenderTexture* scratch[2] = {nullptr, nullptr};
    if (!passes.empty()) scratch[0] = system.GetTemporary(vw, vh, 24, RenderTextureFormat::ARGB32);
    glBindFramebuffer(GL_FRAMEBUFFER, scratch[0] ? textures_.Framebuffer(*scratch[0]) : finalFbo);
    // A scratch texture is exactly as large as the camera's rectangle, so drawing starts at its
    // corner; the offset is applied only when the last pass writes to the real target.
    const int ox = scratch[0] ? 0 : vx, oy = scratch[0] ? 0 : vy;
    glViewport(ox, oy, vw, vh);

    const CameraClearFlags flags = camera.GetClearFlags();
    GLbitfield clear = 0;
    if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor || scratch[0])
        clear |= GL_COLOR_BUFFER_BIT;
    // A scratch texture holds nothing of this camera's view yet, so colour and depth are cleared
    // whatever the flags say.
    if (flags != CameraClearFlags::Nothing || scratch[0]) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) {
        Color bg = camera.GetBackgroundColor();
        // These modes have no background colour to show, so the scratch image starts out
        // transparent.
        if (scratch[0] && (flags == CameraClearFlags::Depth || flags == CameraClearFlags::Nothing)) bg = Color::clear();
        // The viewport does not limit glClear. Without the scissor, a camera covering half the
        // window would wipe the other half as well.
        glEnable(GL_SCISSOR_TEST);
        glScissor(ox, oy, vw, vh);
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glDepthMask(GL_TRUE);
        depthWrite_ = 1;
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }

    const Transform* t = camera.GetTransform();
    RenderView view;
    view.view = camera.GetWorldToCameraMatrix();
    view.projection = camera.GetProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = t->GetPosition();
    view.forward = t->GetForward();
    view.right = t->GetRight();
    view.up = t->GetUp();
    view.orthographic = camera.IsOrthographic();
    view.pixelWidth = vw;
    view.pixelHeight = vh;
    view.camera = &camera;
    // Has to come before DrawItems, whose mesh draws read the matrices from pass_.
    SetPass(system, view.view, view.projection, view.position, vw, vh);
    drawList_.Build(view, camera.GetCullingMask(), system.GetRenderers());
    stats_.culledRenderers += drawList_.GetCulledCount();
    stats_.visibleRenderers += drawList_.GetVisibleCount();
    DrawItems(view);

    // Passes alternate between two textures. With three passes, the first reads A and writes B,
    // the second reads B and writes A, and the third reads A and writes the final target. With a
    // single pass, the second texture is never requested.
    for (size_t i = 0; i < passes.size(); ++i) {
        const bool last = i + 1 == passes.size();
        if (!last && !scratch[1]) scratch[1] = system.GetTemporary(vw, vh, 24, RenderTextureFormat::ARGB32);
        glBindFramebuffer(GL_FRAMEBUFFER, last ? finalFbo : textures_.Framebuffer(*scratch[1]));
        glViewport(last ? vx : 0, last ? vy : 0, vw, vh);
        DrawFullScreen(*passes[i], *scratch[0]);
        // What was just written becomes the source of the next pass. After the last pass the swap
        // only changes the order in which the textures are released.
        std::swap(scratch[0], scratch[1]);
    }
    for (RenderTexture* s : scratch)
        if (s) system.ReleaseTemporary(s);
    if (target) target->MarkDrawn();
}

// Walks the batches twice: first to gather the matrices of all mesh instances into one upload,
// then to draw. Both loops must visit the mesh batches in the same order, since the second finds
// its matrices only by a running count.
void GLRenderBackend::DrawItems(const RenderView& view) {
    const auto& items = drawList_.GetItems();
    const auto& batches = drawList_.GetBatches();
    instanceData_.clear();
    for (const DrawBatch& b : batches) {
        if (!items[b.first].mesh) continue;
        for (uint32_t i = b.first; i < b.first + b.count; ++i)
            PutInstance(items[i].renderer->GetTransform()->GetLocalToWorldMatrix(), instanceData_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);

    QuadBatch batch([this](const QuadBatch::State& s, std::span<const QuadVertex> v, std::span<const uint32_t> i) {
        DrawDynamic(s, v, i);
    });
    batch.SetTransform(view.viewProjection);
    batch.SetDepthTest(true);
    batch.SetDefaultMaterial(system_->GetBuiltinMaterial(BuiltinMaterial::Sprite));
    // With batches of 3 meshes, some quads and 2 meshes, the mesh batches start at instances 0 and
    // 3, that is at bytes 0 and 300.
    uint32_t instance = 0;
    for (const DrawBatch& b : batches) {
        const DrawItem& head = items[b.first];
        if (head.mesh) {
            // Quads collected so far come earlier in the list, so they must reach GL before this
            // mesh to keep the drawing order.
            batch.Flush();
            DrawMeshBatch(head, b.count, instance);
            // Advances even if DrawMeshBatch returned early, because the matrices of a skipped
            // batch are in the buffer all the same.
            instance += b.count;
        } else {
            head.renderer->BuildGeometry(view, batch);
        }
    }
    batch.Flush();
}

// The head item supplies material, property block, mesh and submesh for all `count` instances;
// only the matrices differ. A missing shader or an invalid program skips the batch.
void GLRenderBackend::DrawMeshBatch(const DrawItem& head, uint32_t count, uint32_t instanceOffset) {
    const Shader* shader = head.material->GetShader();
    if (!shader) return;
    const GLProgram* program = Program(*shader, head.material->GetKeywordMask());
    if (!program->IsValid()) return;
    const ShaderDesc& d = shader->GetDesc();
    Use(*program, pass_.viewProj);
    SetState(head.material->GetBlendMode(), d.zTest, head.material->GetZWrite(), d.cull);
    Bind(*program, *shader, *head.material, head.hasBlock ? head.renderer->GetPropertyBlockOrNull() : nullptr,
         TextureRef());
    const GLMeshCache::Entry& mesh = meshes_.Get(*head.mesh, frame_);
    glBindVertexArray(mesh.vao);
    // Attribute pointers remember the array buffer bound at the time they are set, so the instance
    // buffer must be bound right before them.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // OpenGL 3.3 has no draw call with a base instance, so the pointers are moved to the batch's
    // first matrix instead.
    GLMeshCache::BindInstanceAttributes(uintptr_t(instanceOffset) * GLMeshCache::kInstanceStride);
    const Mesh::SubMesh& sub = head.mesh->GetSubMesh(head.subMesh);
    // GL takes the start as a byte offset into the index buffer: index 36 lies at byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(uintptr_t(sub.indexStart) * sizeof(uint32_t)),
                            GLsizei(count));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    ++stats_.batches;
    stats_.triangles += int(sub.indexCount / 3 * count);
}

// Receives the quads of the overlay and of renderers without a mesh. The vertices go through the
// batch's own transform, since the model matrix is the identity.
void GLRenderBackend::DrawDynamic(const QuadBatch::State& state, std::span<const QuadVertex> vertices,
                                  std::span<const uint32_t> indices) {
    const Material* material = state.material;
    if (!material) return;
    const Shader* shader = material->GetShader();
    if (!shader) return;
    const GLProgram* program = Program(*shader, material->GetKeywordMask());
    if (!program->IsValid()) return;
    const ShaderDesc& d = shader->GetDesc();
    Use(*program, state.transform);
    // With depth testing off in the batch, depth writing is off as well, whatever the material
    // says.
    SetState(material->GetBlendMode(), state.depthTest && d.zTest, state.depthTest && material->GetZWrite(), d.cull);
    Bind(*program, *shader, *material, state.block, state.texture);
    if (state.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(int(std::floor(state.scissorRect.x)), int(std::floor(state.scissorRect.y)),
                  int(std::ceil(state.scissorRect.width)), int(std::ceil(state.scissorRect.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    // Goes to the index buffer recorded in dynamicVao_, so that vertex array has to be bound by
    // now.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
    // Inputs the quads do not carry: a normal facing the viewer and an identity model.
    glVertexAttrib3f(1, 0, 0, -1);
    // Arrays 4 to 10 are not enabled in this vertex array, so GL reads these constants for every
    // vertex. They belong to the context and not to the vertex array, so they are set for each
    // draw.
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib3f(8, 1, 0, 0);
    glVertexAttrib3f(9, 0, 1, 0);
    glVertexAttrib3f(10, 0, 0, 1);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Later draws and clears would otherwise be clipped to this batch's rectangle.
    if (state.scissor) glDisable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
    stats_.triangles += int(indices.size() / 3);
}

// Runs a material over the whole viewport with `source` as its main texture. No vertex data is
// supplied: the vertex shader has to derive the three corners of one covering triangle from the
// vertex number.
void GLRenderBackend::DrawFullScreen(const Material& material, RenderTexture& source) {
    const Shader* shader = material.GetShader();
    if (!shader) return;
    const GLProgram* program = Program(*shader, material.GetKeywordMask());
    if (!program->IsValid()) return;
    const ShaderDesc& d = shader->GetDesc();
    Use(*program, Matrix4x4::identity());
    SetState(d.blend, false, false, CullMode::Off);
    Bind(*program, *shader, material, nullptr, TextureRef(&source));
    // The core profile refuses to draw without a vertex array, even when no inputs are read.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Returns false only for an empty size. A rectangle wholly outside the source still succeeds and
// yields transparent black. Rows run from the bottom up, as GL delivers them.
bool GLRenderBackend::ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                                 std::vector<Color32>& out) {
    if (width <= 0 || height <= 0) return false;
    const int sw = source ? source->GetWidth() : window_.GetDrawableWidth();
    const int sh = source ? source->GetHeight() : window_.GetDrawableHeight();
    out.assign(size_t(width) * size_t(height), Color32(0, 0, 0, 0));
    // Only the part inside the source is read; the rest stays transparent black.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + width, sw), y1 = std::min(y + height, sh);
    if (x1 <= x0 || y1 <= y0) return true;
    GLuint fbo = source ? textures_.Framebuffer(*const_cast<RenderTexture*>(source)) : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(source ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Rows are packed without padding, matching the tight layout of `part`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Color32> part(size_t(x1 - x0) * size_t(y1 - y0));
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (int row = y0; row < y1; ++row)
        std::copy_n(part.begin() + ptrdiff_t(row - y0) * (x1 - x0), x1 - x0,
                    out.begin() + ptrdiff_t(row - y) * width + (x0 - x));
    return true;
}

// Window pixels must be read before this call: ReadPixels uses the back buffer, whose contents are
// undefined after a swap.
void GLRenderBackend::Present() {
    window_.Swap();
}

}  // namespace engine
