#pragma once
// Fades and gates a whole UI branch: the alpha multiplies into every graphic at and under the object,
// `interactable` false makes every control there non-interactable, and `blocksRaycasts` false lets pointers pass
// through it to what lies beneath. Nested groups multiply their alphas and each can switch the branch off;
// a group with `ignoreParentGroups` starts afresh.
#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;
    ~CanvasGroup() override;

    ///@name Settings
    /// Opacity of the branch, 0..1 (clamped).
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha);
    /// Whether controls of the branch take input.
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    /// Whether graphics of the branch can be hit by pointers.
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    /// Whether groups above this one are ignored.
    bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    ///@name The branch's effective state (enabled groups at and above `object`, up to one that ignores its parents)
    /// The product of the alphas.
    static float GetAlphaInHierarchy(const GameObject* object);
    /// False when some group makes the branch non-interactable.
    static bool AllowsInteraction(const GameObject* object);
    /// False when some group lets pointers through.
    static bool BlocksRaycastsInHierarchy(const GameObject* object);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
