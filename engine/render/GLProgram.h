#pragma once
// One compiled variant of a shader (its GLSL with the enabled keywords defined), with the uniforms it reads, and
// the binding of material values to them. Needs the GL context to be current.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureRef.h"

namespace engine {

class GLTextureCache;
class MaterialProperties;
class Shader;

class GLProgram {
public:
    /// Compiles and links; a failure is logged once with the shader's name and leaves the program invalid.
    GLProgram(const Shader& shader, uint32_t keywordMask);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    bool IsValid() const { return program_ != 0; }
    unsigned Id() const { return program_; }

    ///@name Engine uniforms (-1 when the shader does not read them)
    int viewProj = -1, view = -1, proj = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambient = -1, time = -1,
        screenParams = -1;

    /// Sets every property uniform from, in order of precedence, `block`, `material`, the shader's defaults.
    /// `mainTexture`, when set, is bound as "_MainTex" above all of them.
    void Apply(const Shader& shader, const MaterialProperties* material, const MaterialProperties* block,
               const TextureRef& mainTexture, GLTextureCache& textures) const;

private:
    struct Uniform {
        int location = -1;
        unsigned type = 0;
        int size = 1;
        int id = 0;      // property id of the name
        int baseId = 0;  // for "X_TexelSize": the id of X
        bool texelSize = false;
        bool tilingOffset = false;
        int unit = -1;  // texture unit of samplers
    };
    unsigned program_ = 0;
    std::vector<Uniform> uniforms_;
};

}  // namespace engine
