#pragma once
// Moves and turns an object as if it were the child of several weighted sources at once (the rider's hips between
// the bike's seat points). With `maintainOffset` the object keeps the placement it had against each source when
// the constraint first ran (or at ResetOffsets). Solved every frame after the animators and before the IK.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class MultiParentConstraint : public Component {
    ENGINE_COMPONENT(MultiParentConstraint)

public:
    ///@name Objects
    /// The object moved; its own object when none is set.
    void SetConstrainedObject(Transform* object) { constrained_ = object; }
    Transform* GetConstrainedObject() const;
    /// Number of sources.
    int GetSourceCount() const { return int(sources_.size()); }
    /// Adds a source with its weight (0..1).
    void AddSource(Transform* source, float weight = 1);
    /// Removes every source; offsets are taken again for the sources added next.
    void ClearSources();
    /// The source at `index`, or null (also for a bad index).
    Transform* GetSourceObject(int index) const;
    /// Replaces the source at `index` (keeping its weight); ignored for a bad index. Offsets are taken again.
    void SetSourceObject(int index, Transform* source);
    /// Weight of the source at `index` (0..1); 0 for a bad index.
    float GetSourceWeight(int index) const;
    void SetSourceWeight(int index, float weight);

    ///@name Settings
    /// How much of the constrained pose replaces the object's own (0..1).
    float GetWeight() const { return weight_; }
    void SetWeight(float weight);
    /// Whether the object keeps its placement against the sources (default) or sits on them.
    bool GetMaintainOffset() const { return maintainOffset_; }
    void SetMaintainOffset(bool maintain);
    /// Takes the object's current placement against each source as the offsets at the next solve.
    void ResetOffsets() { offsetsTaken_ = false; }

    ///@name Solving
    /// Writes the constrained pose (called by the animation system after the animators).
    void Solve();
    /// Joins the animation phase while enabled and active.
    void OnEnable() override;
    /// Leaves it; the next solve starts from the pose as it then is.
    void OnDisable() override;

private:
    struct Source {
        Ref<Transform> transform;
        float weight = 1;
        Vector3 offsetPosition;  // in the source's rotated frame
        Quaternion offsetRotation = Quaternion::identity();
    };

    Ref<Transform> constrained_;
    std::vector<Source> sources_;
    float weight_ = 1;
    bool maintainOffset_ = true;
    bool offsetsTaken_ = false;
    // World pose the last solve started from and wrote.
    Vector3 inputPosition_, outputPosition_;
    Quaternion inputRotation_, outputRotation_;
    bool solved_ = false;
};

}  // namespace engine
