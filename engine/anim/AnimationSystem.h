#pragma once
// The engine system of the animation phase: advances every enabled animator, then solves the multi-parent
// constraints, then the two-bone IK constraints (so limbs reach for targets that follow what the parents did).
// Within each group, components run in the order they were enabled.
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class MultiParentConstraint;
class TwoBoneIKConstraint;

class AnimationSystem : public EngineSystem {
public:
    ///@name Finding the system
    /// The running application's animation system, or null when there is none yet.
    static AnimationSystem* Find();
    /// The running application's animation system, made on first use.
    static AnimationSystem& Get();

    ///@name Frame (EngineSystem)
    /// Advances the animators, then solves the constraints.
    void Animate() override;

    ///@name Registration (by the components, while they are enabled and active)
    /// Adds or removes a component; a removed one is skipped at once, even in the middle of a pass.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(MultiParentConstraint* constraint);
    void Remove(MultiParentConstraint* constraint);
    void Add(TwoBoneIKConstraint* constraint);
    void Remove(TwoBoneIKConstraint* constraint);

private:
    template <class T>
    static void Drop(std::vector<Ref<T>>& list, T* item);
    template <class T>
    static void Compact(std::vector<Ref<T>>& list);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<MultiParentConstraint>> parents_;
    std::vector<Ref<TwoBoneIKConstraint>> limbs_;
};

}  // namespace engine
