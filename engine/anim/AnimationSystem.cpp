/*
 * Runs the animation phase over three lists of references that components join and leave as they
 * are enabled and disabled. Leaving empties a slot instead of erasing it, so a pass in progress
 * keeps its place; Animate removes the empty slots once the passes are over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

// Does not create the system, so a component can unregister during shutdown without bringing it
// back.
AnimationSystem* AnimationSystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<AnimationSystem>() : nullptr;
}

AnimationSystem& AnimationSystem::Get() {
    return Application::Require().GetOrAddSystem<AnimationSystem>();
}

template <class T>
void AnimationSystem::Drop(std::vector<Ref<T>>& list, T* item) {
    // Left as a hole: the list may be walked right now.
    for (Ref<T>& ref : list)
        if (ref.Get() == item) ref.Reset();
}

template <class T>
void AnimationSystem::Compact(std::vector<Ref<T>>& list) {
    // Keeps the order of the remaining references, and with it the order of updates.
    std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

void AnimationSystem::Add(Animator* animator) {
    animators_.emplace_back(animator);
}
void AnimationSystem::Remove(Animator* animator) {
    Drop(animators_, animator);
}
void AnimationSystem::Add(MultiParentConstraint* constraint) {
    parents_.emplace_back(constraint);
}
void AnimationSystem::Remove(MultiParentConstraint* constraint) {
    Drop(parents_, constraint);
}
void AnimationSystem::Add(TwoBoneIKConstraint* constraint) {
    limbs_.emplace_back(constraint);
}
void AnimationSystem::Remove(TwoBoneIKConstraint* constraint) {
    Drop(limbs_, constraint);
}

namespace {
// Walks by index because an Add during the pass may reallocate the list. An exception is logged
// against its component and the pass goes on with the next one.
template <class T, class F>
void Each(std::vector<Ref<T>>& list, F f) {
    // Components enabled during the pass wait for the next frame.
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (T* item = list[i].Get()) {
            try {
                f(*item);
            } catch (const std::exception& e) {
                Debug::LogException(e, item);
            }
        }
}
}  // namespace

void AnimationSystem::Animate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    Each(animators_,
         [&](Animator& a) { a.Advance(a.GetUpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled); });
    // The count is taken when this pass starts, so a constraint enabled by an animator's event
    // handler is still solved this frame.
    Each(parents_, [](MultiParentConstraint& c) { c.Solve(); });
    Each(limbs_, [](TwoBoneIKConstraint& c) { c.Solve(); });
    Compact(animators_);
    Compact(parents_);
    Compact(limbs_);
}

}  // namespace engine
