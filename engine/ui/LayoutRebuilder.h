#pragma once
// Runs automatic layout over a branch: sizes are worked out bottom-up (children before parents), then
// rectangles are set top-down (parents before children), the horizontal axis entirely before the vertical one.
//
// Changes mark the branch's layout root (the top-most layout group above the changed element) for a rebuild in
// the next canvas update; ForceRebuildLayoutImmediate rebuilds a branch inside the call.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Rebuilds the layout of `layoutRoot` and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    /// Marks the layout around `rect` for a rebuild in the next canvas update.
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Marks a layout controller's own rectangle; a change made while layouts are rebuilt waits for the next
    /// canvas update, so a rebuild never feeds itself.
    static void MarkControllerDirty(RectTransform* rect);
    /// The four passes over `root` (the UI system runs it for each marked root).
    static void Rebuild(RectTransform& root);
};

}  // namespace engine
