/*
 * Names the UI animation component types in one template call, which makes the program refer to
 * them. Their registrations sit in their own source files, and a linker may drop an object file
 * from a static library when nothing refers to it.
 */
#include "framework/uianim/UiAnimationContentTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/AlphaAnimation.h"
#include "framework/uianim/ButtonAnimation.h"
#include "framework/uianim/GroupAlphaAnimation.h"
#include "framework/uianim/KnifeAnimation.h"
#include "framework/uianim/MoveAnimation.h"
#include "framework/uianim/PickupBikeAnimation.h"
#include "framework/uianim/PulseAnimation.h"
#include "framework/uianim/RewardChainAnimation.h"
#include "framework/uianim/RewardInChainView.h"
#include "framework/uianim/RigidbodyMoveAnimation.h"
#include "framework/uianim/RotateAnimation.h"
#include "framework/uianim/RotateAroundAnimation.h"
#include "framework/uianim/ThereAreNoAdsAnimaton.h"
#include "framework/uianim/TwixoAnimation.h"

namespace game {

// A new component that just scene or template files name needs both its header above and its type
// in this list.
void UiAnimationContentTypes::Link() {
    engine::ComponentRegistry::Link<PulseAnimation, MoveAnimation, RigidbodyMoveAnimation, RotateAnimation,
                                    RotateAroundAnimation, AlphaAnimation, ButtonAnimation, GroupAlphaAnimation,
                                    KnifeAnimation, ThereAreNoAdsAnimaton, TwixoAnimation, PickupBikeAnimation,
                                    RewardInChainView, RewardChainAnimation>();
}

}  // namespace game
