#include "engine/render/SkinnedMeshRenderer.h"

// Everything is inline; the file keeps the header compiled on its own.
