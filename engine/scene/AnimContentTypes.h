#pragma once
// The animation components as scene and template files name them: Animator ("controller": a ".controller" asset,
// "speed", "updateMode"), TwoBoneIKConstraint ("root", "mid", "tip", "target", "hint" as objects of the same file,
// and the weights) and MultiParentConstraint ("constrainedObject", "sources": [{"transform": id, "weight": w}],
// "weight", "maintainOffset").

namespace engine {

/// Links the animation content types and registers the controller file kind; LinkEngineTypes runs it.
void LinkAnimTypes();

}  // namespace engine
