/*
 * Forwards each static call to the one TweenManager. Calls that set up or create go through Get,
 * while those that query or stop tweens use Find and answer 0 or false when there is no manager.
 */
#include "engine/tween/DOTween.h"

namespace engine {

void DOTween::SetTweensCapacity(int tweens, int sequences) {
    TweenManager::Get().SetCapacity(tweens, sequences);
}

bool DOTween::IsAlive() {
    TweenManager* m = TweenManager::Find();
    // Finding a manager is not enough, since one that has shut down may still be found.
    return m && !m->IsShutDown();
}

engine::Sequence DOTween::Sequence() {
    return TweenManager::Get().CreateSequence();
}

int DOTween::Kill(const TweenId& targetOrId, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillMatching(targetOrId, complete) : 0;
}

int DOTween::KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}

int DOTween::Complete(const TweenId& targetOrId, bool withCallbacks) {
    TweenManager* m = TweenManager::Find();
    return m ? m->CompleteMatching(targetOrId, withCallbacks) : 0;
}

bool DOTween::IsTweening(const TweenId& targetOrId, bool alsoCheckIfIsPlaying) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(targetOrId, alsoCheckIfIsPlaying);
}

}  // namespace engine
