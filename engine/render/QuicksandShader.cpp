/*
 * Describes a lit fragment shader whose light is dimmed around up to eight points in the xz plane.
 * The GLSL text does the work for each pixel, and the function pairs it with the properties that
 * feed its uniforms, so names and array sizes must agree on both sides.
 */
#include "engine/render/QuicksandShader.h"

namespace engine {

namespace {

const char* kFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform int _SinkCount;
uniform vec4 _SinkData[8];
uniform float _SinkRadius;
uniform float _SinkDarkness;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    float dark = 0.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= _SinkCount) break;
        vec4 s = _SinkData[i];
        float radius = max(_SinkRadius * (0.4 + 0.6 * s.w), 1e-3);
        float d = length(v_WorldPos.xz - s.xz) / radius;
        // A dark hollow with a lighter rim of pushed-up sand.
        float hollow = 1.0 - smoothstep(0.0, 1.0, d);
        float rim = smoothstep(0.7, 1.0, d) * (1.0 - smoothstep(1.0, 1.3, d));
        dark = max(dark, s.w * (hollow - 0.35 * rim));
    }
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 lit = albedo.rgb * (u_Ambient + u_LightColor * diffuse);
    o_Color = vec4(lit * (1.0 - _SinkDarkness * clamp(dark, -0.3, 1.0)), albedo.a);
}
)";

}  // namespace

ShaderDesc QuicksandShader() {
    ShaderDesc d;
    d.name = "Freewheel/Quicksand";
    // The 8 given for _SinkData, the array length in the GLSL and its loop bound belong together:
    // change all three at once.
    d.properties = {ShaderProperty{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}, "white", 0},
                    ShaderProperty{"_MainTex", ShaderPropertyType::Texture, {}, "white", 0},
                    ShaderProperty{"_SinkCount", ShaderPropertyType::Int, {}, "white", 0},
                    ShaderProperty{"_SinkData", ShaderPropertyType::VectorArray, {}, "white", 8},
                    ShaderProperty{"_SinkRadius", ShaderPropertyType::Float, {1.5f, 0, 0, 0}, "white", 0},
                    ShaderProperty{"_SinkDarkness", ShaderPropertyType::Float, {0.6f, 0, 0, 0}, "white", 0}};
    d.fragmentSource = kFragment;
    return d;
}

}  // namespace engine
