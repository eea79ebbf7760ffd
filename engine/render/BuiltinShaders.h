#pragma once
// The shaders the engine ships: "Standard" (lit), "Unlit", "Transparent" (lit, blended), "Sprites/Default" (with
// the sprite effects: grey level, shine sweep, outline), "UI/Default", "UI/Pattern" (a scrolling repeated pattern),
// "Particles/Default", "Particles/Additive", "Hidden/Blit" (full-screen copy), "Freewheel/Tube Bulge"
// (engine/spline/TubeBulgeShader.h) and "Freewheel/Quicksand" (QuicksandShader.h).
//
// GLSL contract for every shader (built-in or added with Shader::Create): the engine puts `#version 330 core`, a
// #define for each enabled keyword and these uniforms in front of both stages:
//   mat4 u_ViewProj, u_View, u_Proj; vec3 u_CameraPos, u_LightDir (the direction light travels), u_LightColor,
//   u_Ambient; vec4 u_Time (t / 20, t, 2t, 3t); vec4 u_ScreenParams (width, height, 1 + 1/width, 1 + 1/height).
// The vertex stage also gets the inputs a_Position, a_Normal, a_UV, a_Color, a_Model (mat4) and a_NormalMatrix
// (mat3); an empty vertex source takes the standard stage, which outputs v_WorldPos, v_Normal, v_UV (with
// "_MainTex_ST" applied) and v_Color. The fragment stage writes `o_Color`. Uniforms named like material properties
// get the material's values; each texture property "X" also has "X_ST" (tiling, offset) and "X_TexelSize".
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class BuiltinShaders {
public:
    /// The descriptions of every built-in shader.
    static std::vector<ShaderDesc> All();
    /// A vertex stage drawing one triangle over the whole target, with v_UV from 0 to 1 (for full-screen passes).
    static const char* FullScreenVertex();
    /// The standard vertex stage.
    static const char* StandardVertex();
};

}  // namespace engine
