#pragma once
// "Freewheel/Quicksand": lit sand that darkens in a soft ring around each sinking rider. It reads "_SinkCount"
// (int, 0..8) and "_SinkData" (8 vectors: x, surface height, z, and how far the rider has sunk, 0..1): the deeper
// the rider, the darker and wider its mark, up to "_SinkRadius" (world units) and "_SinkDarkness" (0..1).
#include "engine/render/Shader.h"

namespace engine {

/// The shader's description, added to the built-in shaders.
ShaderDesc QuicksandShader();

}  // namespace engine
