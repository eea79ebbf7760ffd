#include "framework/uianim/RewardChainAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace game {

FW_REGISTER_COMPONENT(RewardChainAnimation, FW_FIELD(_currentRewardImageColor), FW_FIELD(_currentRewardOutlineColor),
                      FW_FIELD(rewardItems), FW_FIELD(shrinkDuration), FW_FIELD(checkMarkScaleDuration),
                      FW_FIELD(colorChangeDuration), FW_FIELD(moveDownDuration), FW_FIELD(moveLeftDuration),
                      FW_FIELD(lockMoveDownDuration), FW_FIELD(currentRewardIndex), FW_FIELD(layoutGroup),
                      FW_METHOD(AnimateRewardChain))

void RewardChainAnimation::Start() {
    for (const auto& item : rewardItems)
        if (item && item->claimButton) item->claimButton->onClick.Add(this, &RewardChainAnimation::AnimateRewardChain);
}

void RewardChainAnimation::AnimateRewardChain() {
    if (currentRewardIndex < 0 || currentRewardIndex >= int(rewardItems.size())) return;
    const size_t index = size_t(currentRewardIndex);
    RewardInChainView* current = rewardItems[index].Get();
    RewardInChainView* next = index + 1 < rewardItems.size() ? rewardItems[index + 1].Get() : nullptr;
    engine::HorizontalLayoutGroup* layout = layoutGroup.Get();
    if (!current) {
        ++currentRewardIndex;
        return;
    }

    // The tweens place the tiles from now on.
    if (layout) layout->SetEnabled(false);
    const float offScreen = -float(engine::Screen::height());
    // Three beats, each starting once everything before it has played: the button shrinks; the check mark pops
    // in as the next tile lights up and drops its lock; the tile falls away as the later ones slide in.
    const float popAt = shrinkDuration;
    float fallAt = popAt;
    engine::Sequence sequence = engine::DOTween::Sequence().SetLink(GetGameObject());
    auto pop = [&sequence, &fallAt, popAt](const engine::Tween& tween, float duration) {
        sequence.Insert(popAt, tween);
        fallAt = std::max(fallAt, popAt + duration);
    };

    if (engine::Button* claim = current->claimButton.Get())
        sequence.Insert(0, engine::DOScale(claim->GetTransform(), 0.0f, shrinkDuration));
    if (engine::RectTransform* check = current->checkMark.Get())
        pop(engine::DOScale(check, 1.0f, checkMarkScaleDuration).SetEase(engine::Ease::OutBack),
            checkMarkScaleDuration);
    if (next) {
        for (const auto& image : next->images)
            if (image)
                pop(engine::DOColor(image.Get(), _currentRewardImageColor, colorChangeDuration), colorChangeDuration);
        for (const auto& outline : next->outlines)
            if (outline)
                pop(engine::DOColor(outline.Get(), _currentRewardOutlineColor, colorChangeDuration),
                    colorChangeDuration);
        if (engine::RectTransform* lock = next->lockImage.Get())
            pop(engine::DOAnchorPosY(lock, offScreen, lockMoveDownDuration).SetEase(engine::Ease::InBack),
                lockMoveDownDuration);
    }

    // The end-of-move steps are callbacks on the timeline rather than the moves' own completions, so they run at
    // the moves' ends exactly, whatever rounding the timeline's sums make.
    engine::RectTransform* tile = current->rectTransform.Get();
    if (tile) {
        sequence.Insert(fallAt, engine::DOAnchorPosY(tile, offScreen, moveDownDuration));
        engine::Ref<engine::GameObject> claimed(tile->GetGameObject());
        sequence.InsertCallback(fallAt + moveDownDuration, [claimed] {
            if (engine::GameObject* go = claimed.Get()) go->SetActive(false);
        });
    }

    // Tiles after the claimed one close the gap it leaves: its width plus the layout's spacing.
    const float shift = (tile ? tile->GetRect().width : 0.0f) + (layout ? layout->GetSpacing() : 0.0f);
    for (size_t i = index + 1; i < rewardItems.size(); ++i) {
        RewardInChainView* later = rewardItems[i].Get();
        engine::RectTransform* rect = later ? later->rectTransform.Get() : nullptr;
        if (!rect) continue;
        sequence.Insert(fallAt, engine::DOAnchorPosX(rect, rect->GetAnchoredPosition().x - shift, moveLeftDuration)
                                    .SetEase(engine::Ease::OutBack));
        if (i + 1 == rewardItems.size()) {
            engine::Ref<engine::HorizontalLayoutGroup> group(layout);
            sequence.InsertCallback(fallAt + moveLeftDuration, [group] {
                if (engine::HorizontalLayoutGroup* g = group.Get()) g->SetEnabled(true);
            });
        }
    }

    ++currentRewardIndex;
}

}  // namespace game
