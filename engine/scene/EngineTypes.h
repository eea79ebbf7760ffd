#pragma once
// The scene layer's part in content loading: the central list of engine components that scenes may name without
// code referring to them (each module adds its types here with ComponentRegistry::Link, so the linker keeps them),
// and the scene loader as the builder of templates loaded as assets. Both are installed at start-up by this file;
// a program keeps them by calling LinkEngineTypes (SceneFiles::Install and the test world do).

namespace engine {

/// Links the engine's registered components; the registry runs it before its first lookup.
void LinkEngineTypes();

}  // namespace engine
