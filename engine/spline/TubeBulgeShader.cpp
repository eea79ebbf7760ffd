/*
 * Holds the GLSL sources and the property list of a shader that swells a tube's wall in up to
 * eight places. The vertex stage adds up the bulges at a vertex and pushes it out along its
 * normal; the fragment stage lights both faces. The property names and the array size of 8 must
 * match the uniforms in the sources.
 */
#include "engine/spline/TubeBulgeShader.h"

namespace engine {

namespace {

const char* kVertex = R"(
uniform vec4 _MainTex_ST;
uniform int _BulgeCount;
uniform float _BulgeCenter[8];
uniform float _BulgeRadius[8];
uniform float _BulgeStrength[8];
uniform float _BulgeHeight;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    float swell = 0.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= _BulgeCount) break;
        float d = abs(a_UV.y - _BulgeCenter[i]) / max(_BulgeRadius[i], 1e-4);
        swell += _BulgeStrength[i] * (1.0 - smoothstep(0.0, 1.0, d));
    }
    vec4 world = a_Model * vec4(a_Position + a_Normal * (swell * _BulgeHeight), 1.0);
    v_WorldPos = world.xyz;
    v_Normal = a_NormalMatrix * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * world;
}
)";

// The normal is flipped on back faces so that the inside is lit from its own side. Emission is
// added after the darkening and keeps its full strength there.
const char* kFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    // The inside reads darker, so the opening shows as a hole.
    float inside = gl_FrontFacing ? 1.0 : 0.55;
    o_Color = vec4(albedo.rgb * (u_Ambient + u_LightColor * diffuse) * inside + _EmissionColor.rgb, albedo.a);
}
)";

ShaderProperty Array(const char* name) {
    return ShaderProperty{name, ShaderPropertyType::FloatArray, {}, "white", 8};
}

}  // namespace

ShaderDesc TubeBulgeShader() {
    ShaderDesc d;
    d.name = "Freewheel/Tube Bulge";
    d.properties = {ShaderProperty{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}, "white", 0},
                    ShaderProperty{"_MainTex", ShaderPropertyType::Texture, {}, "white", 0},
                    ShaderProperty{"_EmissionColor", ShaderPropertyType::Color, {0, 0, 0, 1}, "white", 0},
                    ShaderProperty{"_BulgeCount", ShaderPropertyType::Int, {}, "white", 0},
                    Array("_BulgeCenter"),
                    Array("_BulgeRadius"),
                    Array("_BulgeStrength"),
                    ShaderProperty{"_BulgeHeight", ShaderPropertyType::Float, {0.3f, 0, 0, 0}, "white", 0}};
    d.vertexSource = kVertex;
    d.fragmentSource = kFragment;
    d.cull = CullMode::Off;
    return d;
}

}  // namespace engine
