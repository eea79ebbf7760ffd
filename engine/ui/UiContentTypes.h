#pragma once
// The UI toolkit's components as scene and template files name them, with the original engine's property names.

namespace engine {

/// Links the UI components so content can name them; LinkEngineTypes runs it.
void LinkUiTypes();

}  // namespace engine
