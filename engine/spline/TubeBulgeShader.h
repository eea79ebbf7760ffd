#pragma once
// "Freewheel/Tube Bulge": the lit shader of a tube whose wall swells where riders pass. It reads "_BulgeCount"
// (int, 0..8) and three arrays of 8 floats: "_BulgeCenter" (a position along the tube from 0 to 1, matched against
// the mesh's v coordinate), "_BulgeRadius" (the bulge's half width as a fraction of the tube's length) and
// "_BulgeStrength" (how far it swells, times "_BulgeHeight" in mesh units). Culling is off: the tube is seen
// through its open ends.
#include "engine/render/Shader.h"

namespace engine {

/// The shader's description, added to the built-in shaders.
ShaderDesc TubeBulgeShader();

}  // namespace engine
