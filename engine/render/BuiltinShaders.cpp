/*
 * Pairs GLSL fragment text with property defaults and fixed render state to describe each built-in
 * shader. All() runs the entries defined here through Make, then patches the fields Make has no
 * parameter for, and appends two descriptions built by other modules. The shader text is only
 * assembled here, not compiled, and every call builds a new list. Fragments that start with
 * kInputs rely on the standard vertex stage, while the blit is tied to the full-screen one.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/render/QuicksandShader.h"
#include "engine/spline/TubeBulgeShader.h"

namespace engine {

namespace {

using T = ShaderPropertyType;

// Float defaults in this file put their number in the first component, as in {0.1f, 0, 0, 0} for a
// width of 0.1. Leaving the value out gives zero.
ShaderProperty Prop(const char* name, T type, Vector4 value = {}) {
    return ShaderProperty{name, type, value, "white", 0};
}
ShaderProperty Tex(const char* name, const char* fallback = "white") {
    return ShaderProperty{name, T::Texture, {}, fallback, 0};
}

constexpr Vector4 kWhite{1, 1, 1, 1};
constexpr Vector4 kBlack{0, 0, 0, 1};

// The a_ inputs and the u_ uniforms are not declared here because the engine puts them in front of
// the source. Tiling is applied before the offset: with tiling (2, 2) and offset (0.5, 0), UV (1,
// 1) becomes (2.5, 2).
const char* kStandardVertex = R"(
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = a_NormalMatrix * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * world;
}
)";

// Needs no vertex buffer, as the corners come from the vertex index. Indices 0, 1 and 2 give p =
// (0, 0), (2, 0) and (0, 2), so clip positions (-1, -1), (3, -1) and (-1, 3). The triangle
// overhangs the target, and the part left after clipping has UVs from 0 to 1.
const char* kFullScreenVertex = R"(
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Names and types must match the outputs of kStandardVertex, or the two stages won't link.
const char* kInputs = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
)";

// The normal is normalised again because interpolation shortens it, and turned round on back faces
// so they are lit from their own side. u_LightDir points the way the light travels, hence the
// minus sign. Emission is added after lighting, so it shows in full darkness and leaves alpha
// alone.
std::string Lit() {
    return std::string(kInputs) + R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    o_Color = vec4(albedo.rgb * (u_Ambient + u_LightColor * diffuse) + _EmissionColor.rgb, albedo.a);
}
)";
}

// Shared by the unlit, UI and particle entries, which differ only in the state and texture
// fallback given to All()'s entries; a change here reaches all of them.
std::string Unlit() {
    return std::string(kInputs) + R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { o_Color = texture(_MainTex, v_UV) * _Color * v_Color; }
)";
}

// The grey level, the shine sweep and the outline are switched by keywords, so a sprite without them pays nothing.
std::string Sprite() {
    // Order matters: grey comes first so the shine keeps its own colour, and the outline comes
    // last so it goes behind the finished sprite. With a shine width of 0.1 the band's centre runs
    // from -0.1 to 1.1, and the band fades to nothing 0.1 from its centre, so it is invisible at
    // locations 0 and 1. The 1e-4 floor keeps smoothstep's edges apart at zero width. A clear
    // texel with an opaque neighbour on one of its four sides takes the outline colour; an opaque
    // texel keeps its own.
    return std::string(kInputs) + R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _GreyscaleLuminosity;
uniform float _ShineLocation;
uniform vec4 _ShineColor;
uniform float _ShineWidth;
uniform float _ShineGlow;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color * _Color;
#ifdef GREYSCALE_ON
    float l = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    c.rgb = vec3(clamp(l + _GreyscaleLuminosity, 0.0, 1.0));
#endif
#ifdef SHINE_ON
    // A diagonal band that crosses the sprite as the location runs from 0 to 1 (off the sprite at both ends).
    float along = (v_UV.x + v_UV.y) * 0.5;
    float centre = mix(-_ShineWidth, 1.0 + _ShineWidth, _ShineLocation);
    float band = 1.0 - smoothstep(0.0, max(_ShineWidth, 1e-4), abs(along - centre));
    c.rgb += _ShineColor.rgb * (band * _ShineGlow * c.a);
#endif
#ifdef OUTBASE_ON
    vec2 d = _MainTex_TexelSize.xy * _OutlineWidth;
    float around = max(max(texture(_MainTex, v_UV + vec2(d.x, 0.0)).a, texture(_MainTex, v_UV - vec2(d.x, 0.0)).a),
                       max(texture(_MainTex, v_UV + vec2(0.0, d.y)).a, texture(_MainTex, v_UV - vec2(0.0, d.y)).a));
    vec4 outline = vec4(_OutlineColor.rgb, _OutlineColor.a * around * v_Color.a);
    c = vec4(mix(outline.rgb, c.rgb, c.a), max(c.a, outline.a));
#endif
    o_Color = c;
}
)";
}

// The angle, in radians, turns the direction of the scroll, not the pattern itself. The scroll is
// added after tiling, so it counts in repeats: at angle 0, a scroll of 1 moves a wrapping texture
// by exactly one tile.
std::string Pattern() {
    return std::string(kInputs) + R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _TilingX;
uniform float _TilingY;
uniform float _Angle;
uniform float _Scroll;
void main() {
    vec2 along = vec2(cos(_Angle), sin(_Angle));
    vec2 p = v_UV * vec2(_TilingX, _TilingY) + along * _Scroll;
    o_Color = texture(_MainTex, p) * _Color * v_Color;
}
)";
}

std::string Blit() {
    return R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
void main() { o_Color = texture(_MainTex, v_UV); }
)";
}

// Vertex source, depth test and keywords keep the ShaderDesc defaults; an entry that needs others
// sets them on the result.
ShaderDesc Make(const char* name, std::vector<ShaderProperty> props, std::string fragment, BlendMode blend, bool zWrite,
                CullMode cull, int queue) {
    ShaderDesc d;
    d.name = name;
    d.properties = std::move(props);
    d.fragmentSource = std::move(fragment);
    d.blend = blend;
    d.zWrite = zWrite;
    d.cull = cull;
    d.renderQueue = queue;
    return d;
}

}  // namespace

const char* BuiltinShaders::FullScreenVertex() {
    return kFullScreenVertex;
}
const char* BuiltinShaders::StandardVertex() {
    return kStandardVertex;
}

std::vector<ShaderDesc> BuiltinShaders::All() {
    std::vector<ShaderDesc> all;
    // Emission defaults to black, which adds nothing to the lit colour until a material sets it.
    const std::vector<ShaderProperty> lit = {Prop("_Color", T::Color, kWhite), Tex("_MainTex"),
                                             Prop("_EmissionColor", T::Color, kBlack)};
    const std::vector<ShaderProperty> basic = {Prop("_Color", T::Color, kWhite), Tex("_MainTex")};
    all.push_back(Make("Standard", lit, Lit(), BlendMode::Opaque, true, CullMode::Back, RenderQueue::Geometry));
    all.push_back(Make("Unlit", basic, Unlit(), BlendMode::Opaque, true, CullMode::Back, RenderQueue::Geometry));
    // Blended entries leave depth writes off, so a transparent surface doesn't hide another one
    // drawn after it.
    all.push_back(Make("Transparent", lit, Lit(), BlendMode::Alpha, false, CullMode::Back, RenderQueue::Transparent));

    // Culling is off so that a mirrored sprite, whose winding is reversed, still shows.
    ShaderDesc sprite =
        Make("Sprites/Default",
             {Prop("_Color", T::Color, kWhite), Tex("_MainTex"), Prop("_GreyscaleLuminosity", T::Float),
              Prop("_ShineLocation", T::Float), Prop("_ShineColor", T::Color, kWhite),
              Prop("_ShineWidth", T::Float, {0.1f, 0, 0, 0}), Prop("_ShineGlow", T::Float, {1, 0, 0, 0}),
              Prop("_OutlineColor", T::Color, kWhite), Prop("_OutlineWidth", T::Float, {1, 0, 0, 0})},
             Sprite(), BlendMode::Alpha, false, CullMode::Off, RenderQueue::Transparent);
    // These must be spelled exactly like the #ifdef names in Sprite(), or the matching block is
    // never compiled in.
    sprite.keywords = {"GREYSCALE_ON", "SHINE_ON", "OUTBASE_ON"};
    all.push_back(sprite);
    all.push_back(Make("UI/Default", basic, Unlit(), BlendMode::Alpha, false, CullMode::Off, RenderQueue::Transparent));
    all.push_back(Make("UI/Pattern",
                       {Prop("_Color", T::Color, kWhite), Tex("_MainTex"), Prop("_TilingX", T::Float, {1, 0, 0, 0}),
                        Prop("_TilingY", T::Float, {1, 0, 0, 0}), Prop("_Angle", T::Float), Prop("_Scroll", T::Float)},
                       Pattern(), BlendMode::Alpha, false, CullMode::Off, RenderQueue::Transparent));
    const std::vector<ShaderProperty> particle = {Prop("_Color", T::Color, kWhite), Tex("_MainTex", "particle")};
    all.push_back(
        Make("Particles/Default", particle, Unlit(), BlendMode::Alpha, false, CullMode::Off, RenderQueue::Transparent));
    all.push_back(Make("Particles/Additive", particle, Unlit(), BlendMode::Additive, false, CullMode::Off,
                       RenderQueue::Transparent));
    ShaderDesc blit =
        Make("Hidden/Blit", {Tex("_MainTex")}, Blit(), BlendMode::Opaque, false, CullMode::Off, RenderQueue::Overlay);
    blit.vertexSource = kFullScreenVertex;
    // The triangle lies at a fixed depth in the middle of the range, so a depth test could let
    // geometry already in the buffer reject parts of the copy.
    blit.zTest = false;
    all.push_back(blit);
    all.push_back(TubeBulgeShader());
    all.push_back(QuicksandShader());
    return all;
}

}  // namespace engine
