/*
 * Builds one GLSL variant of a shader and feeds it values for drawing. The constructor puts a
 * version line, keyword defines and shared declarations ahead of the shader's own source, compiles
 * and links, then lists the active uniforms once so that later draws need no lookups by name in
 * GL. Engine uniforms get location fields for the caller to fill; the others go into a table that
 * Apply walks on each call. Apply writes to whichever program is in use, so the caller must put
 * this one in use first.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GLTextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Added to both stages; a uniform the linked program does not read simply reports location -1.
const char* kCommon = R"(
uniform mat4 u_ViewProj;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec4 u_Time;
uniform vec4 u_ScreenParams;
)";

// A mat4 input fills four locations and a mat3 three, so a_Model covers 4 to 7 and a_NormalMatrix
// 8 to 10.
const char* kVertexInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 a_Model;
layout(location = 8) in mat3 a_NormalMatrix;
)";

// Returns 0 on failure, which GL never uses as a shader name. A shader that is returned belongs to
// the caller.
GLuint Compile(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError("Shader '" + shaderName + "' does not compile (" +
                        (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The size test must come first: the subtraction would wrap around for a string shorter than the
// tail.
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

GLProgram::GLProgram(const Shader& shader, uint32_t keywordMask) {
    const ShaderDesc& d = shader.GetDesc();
    // GLSL wants the version directive before any other code, so the defines follow it. Mask 5
    // (binary 101) defines keywords 0 and 2.
    std::string head = "#version 330 core\n";
    for (size_t i = 0; i < d.keywords.size(); ++i)
        if (keywordMask & (1u << i)) head += "#define " + d.keywords[i] + " 1\n";
    head += kCommon;
    const std::string vs =
        head + kVertexInputs + (d.vertexSource.empty() ? BuiltinShaders::StandardVertex() : d.vertexSource);
    // The output is declared here, so fragment sources write o_Color without declaring it.
    const std::string fs = head + "out vec4 o_Color;\n" + d.fragmentSource;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, d.name);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, d.name) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError("Shader '" + d.name + "' does not link: " + log);
        glDeleteProgram(p);
        return;
    }
    // Set only after a successful link, so the early returns above leave the program invalid.
    program_ = p;
    viewProj = glGetUniformLocation(p, "u_ViewProj");
    view = glGetUniformLocation(p, "u_View");
    proj = glGetUniformLocation(p, "u_Proj");
    cameraPos = glGetUniformLocation(p, "u_CameraPos");
    lightDir = glGetUniformLocation(p, "u_LightDir");
    lightColor = glGetUniformLocation(p, "u_LightColor");
    ambient = glGetUniformLocation(p, "u_Ambient");
    time = glGetUniformLocation(p, "u_Time");
    screenParams = glGetUniformLocation(p, "u_ScreenParams");

    // The sampler assignments below act on the program in use.
    glUseProgram(p);
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof name, nullptr, &size, &type, name);
        std::string n = name;
        // GL reports an array under the name of its first element; without the suffix the name
        // matches the property's.
        if (EndsWith(n, "[0]")) n.resize(n.size() - 3);
        if (n.rfind("u_", 0) == 0 || n.rfind("gl_", 0) == 0) continue;
        Uniform u;
        u.location = glGetUniformLocation(p, n.c_str());
        // Members of uniform blocks are listed as active but have no location of their own.
        if (u.location < 0) continue;
        u.type = type;
        u.size = size;
        u.id = Shader::PropertyToID(n);
        if (EndsWith(n, "_TexelSize")) {
            u.texelSize = true;
            // Ten characters is the length of the suffix: "_MainTex_TexelSize" gives the id of
            // "_MainTex".
            u.baseId = Shader::PropertyToID(std::string_view(n).substr(0, n.size() - 10));
        }
        u.tilingOffset = EndsWith(n, "_ST");
        if (type == GL_SAMPLER_2D) {
            // Each sampler keeps its unit for the program's lifetime, so Apply only has to bind
            // textures to units.
            u.unit = units++;
            glUniform1i(u.location, u.unit);
        }
        uniforms_.push_back(u);
    }
    glUseProgram(0);
}

GLProgram::~GLProgram() {
    if (program_) glDeleteProgram(program_);
}

void GLProgram::Apply(const Shader& shader, const MaterialProperties* material, const MaterialProperties* block,
                      const TextureRef& mainTexture, GLTextureCache& textures) const {
    // A value in the block hides the material's value of the same id, whatever its type.
    auto find = [&](int id) -> const MaterialProperties::Value* {
        if (block)
            if (const auto* v = block->Find(id)) return v;
        return material ? material->Find(id) : nullptr;
    };
    auto textureOf = [&](int id) -> TextureRef {
        if (id == Material::kMainTexId && mainTexture) return mainTexture;
        const auto* v = find(id);
        return v && v->type == ShaderPropertyType::Texture ? v->texture : TextureRef();
    };
    for (const Uniform& u : uniforms_) {
        if (u.type == GL_SAMPLER_2D) {
            // With no usable texture, the fallback is the one the shader names for this property,
            // or white if it declares none.
            unsigned gl = textures.Get(textureOf(u.id));
            if (!gl) {
                const ShaderProperty* p = shader.FindProperty(u.id);
                gl = textures.Builtin(p ? p->defaultTexture : "white");
            }
            glActiveTexture(GLenum(GL_TEXTURE0 + u.unit));
            glBindTexture(GL_TEXTURE_2D, gl);
            continue;
        }
        if (u.texelSize) {
            TextureRef t = textureOf(u.baseId);
            // A 256 × 128 texture gives (1/256, 1/128, 256, 128). The lower bound of 1 avoids
            // dividing by zero.
            float w = float(std::max(1, t.GetWidth())), h = float(std::max(1, t.GetHeight()));
            if (!t) w = h = 2;  // the built-in fallbacks are 2 × 2
            glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
            continue;
        }
        const auto* v = find(u.id);
        if (u.size > 1 ||
            (v && (v->type == ShaderPropertyType::FloatArray || v->type == ShaderPropertyType::VectorArray))) {
            // Arrays: as many elements as were set, the rest zero.
            const int width = u.type == GL_FLOAT_VEC4 ? 4 : 1;
            // A vec4[4] uniform takes 16 floats: if 12 were set, the last 4 are zero, and floats
            // beyond 16 are dropped.
            std::vector<float> data(size_t(u.size) * size_t(width), 0.0f);
            if (v) std::copy_n(v->array.begin(), std::min(v->array.size(), data.size()), data.begin());
            if (width == 4)
                glUniform4fv(u.location, u.size, data.data());
            else if (u.type == GL_FLOAT)
                glUniform1fv(u.location, u.size, data.data());
            continue;
        }
        // For a tiling and offset uniform that has neither a set value nor a declared default,
        // scale 1 and offset 0 leave texture coordinates unchanged.
        Vector4 value;
        if (v)
            value = v->vector;
        else if (const ShaderProperty* p = shader.FindProperty(u.id))
            value = p->defaultValue;
        else if (u.tilingOffset)
            value = {1, 1, 0, 0};
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.location, value.x, value.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.location, value.x, value.y, value.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(u.location, value.x, value.y, value.z, value.w);
                break;
            case GL_INT:
            case GL_BOOL:
                // The conversion drops the fraction, so 2.9 arrives as 2.
                glUniform1i(u.location, int(value.x));
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
