#pragma once
// The engine's own content types: the asset kinds catalogue entries may name, and the central list of engine
// components that scenes may name without code referring to them (each module adds its types here with
// ComponentRegistry::Link, so the linker keeps them).

namespace engine {

/// Registers the engine's asset kinds and links its registered components; the registry runs it before its
/// first lookup.
void LinkEngineTypes();

}  // namespace engine
