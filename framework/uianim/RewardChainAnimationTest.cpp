#include "framework/uianim/RewardChainAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;
using engine::testing::TestWorld;

// A row of three 200-wide tiles, 20 apart, each with its image, outline, claim button, check mark and lock.
class RewardChainAnimationTest : public ::testing::Test {
protected:
    RewardChainAnimationTest() {
        row = engine::RectTransform::CreateObject("Row");
        row->SetSizeDelta({700, 300});
        layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        layout->SetSpacing(20);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* tile = engine::RectTransform::CreateObject("Tile " + std::to_string(i), row);
            tile->SetSizeDelta({200, 300});
            auto* view = tile->GetGameObject()->AddComponent<RewardInChainView>();
            view->rectTransform = tile;
            view->images = {tile->GetGameObject()->AddComponent<engine::Image>()};
            view->outlines = {tile->GetGameObject()->AddComponent<engine::Outline>()};
            view->claimButton =
                engine::RectTransform::CreateObject("Claim", tile)->GetGameObject()->AddComponent<engine::Button>();
            view->checkMark = engine::RectTransform::CreateObject("Check", tile);
            view->checkMark->SetLocalScale(Vector3::zero());
            view->lockImage = engine::RectTransform::CreateObject("Lock", tile);
            tiles.push_back(view);
        }
        chain = TestComponents::Add<RewardChainAnimation>(
            *row->GetGameObject(),
            R"({"_currentRewardImageColor": [1, 1, 0, 1], "_currentRewardOutlineColor": [0, 0, 1, 1]})");
        for (RewardInChainView* tile : tiles)
            chain->rewardItems.emplace_back(tile);
        chain->layoutGroup = layout;
        world.Step();  // the chain hears the buttons from its first frame
    }
    float X(int tile) const { return tiles[size_t(tile)]->rectTransform->GetAnchoredPosition().x; }
    float Y(const engine::Ref<engine::RectTransform>& rect) const { return rect->GetAnchoredPosition().y; }
    void Click(int tile) { tiles[size_t(tile)]->claimButton->Press(); }

    TestWorld world{TestWorld::FrameStep(0.05)};
    engine::RectTransform* row = nullptr;
    engine::HorizontalLayoutGroup* layout = nullptr;
    std::vector<RewardInChainView*> tiles;
    RewardChainAnimation* chain = nullptr;
};

TEST_F(RewardChainAnimationTest, AnyClaimButtonPlaysTheCurrentTilesClaimInThreeBeats) {
    const float x1 = X(1), x2 = X(2), y0 = Y(tiles[0]->rectTransform);
    const float offScreen = -float(engine::Screen::height());
    Click(2);  // the last tile's button: still the first tile is claimed
    EXPECT_EQ(chain->currentRewardIndex, 1) << "moved on at once";
    EXPECT_FALSE(layout->IsEnabled());

    RewardInChainView& first = *tiles[0];
    RewardInChainView& second = *tiles[1];
    world.Step(2);  // 0.1 s: the button shrinks (default ease: three quarters done)
    EXPECT_NEAR(first.claimButton->GetTransform()->GetLocalScale().x, 0.25f, 1e-4f);
    world.Step(2);  // 0.2 s
    EXPECT_NEAR(first.claimButton->GetTransform()->GetLocalScale().x, 0, 1e-4f);
    world.Step(4);  // 0.4 s: the check mark is in; the next tile is three quarters into its new colours
    EXPECT_NEAR(first.checkMark->GetLocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(second.images[0]->GetColor().b, 0.25f, 1e-4f);
    EXPECT_NEAR(second.outlines[0]->GetEffectColor().b, 0.75f, 1e-4f);
    world.Step(5);  // 0.65 s: the new colours are in; the lock is still on its way down
    EXPECT_EQ(second.images[0]->GetColor(), Color(1, 1, 0, 1));
    EXPECT_EQ(second.outlines[0]->GetEffectColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(tiles[2]->images[0]->GetColor(), Color::white()) << "only the next tile lights up";
    EXPECT_GT(Y(second.lockImage), offScreen + 1);

    // The fall waits for the whole second beat, the lock's 0.5 s being its longest step.
    world.Step(1);  // 0.7 s
    EXPECT_NEAR(Y(second.lockImage), offScreen, 1e-2f);
    EXPECT_NEAR(Y(first.rectTransform), y0, 1e-3f);
    EXPECT_NEAR(X(1), x1, 1e-3f);
    world.Step(5);  // 0.95 s: halfway down (three quarters of the way with the default ease)
    EXPECT_NEAR(Y(first.rectTransform), y0 + 0.75f * (offScreen - y0), 1e-2f);
    EXPECT_TRUE(first.rectTransform->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(layout->IsEnabled());

    world.Step(6);  // 1.25 s: the tile has fallen and the others have slid
    EXPECT_NEAR(Y(first.rectTransform), offScreen, 1e-2f);
    EXPECT_FALSE(first.rectTransform->GetGameObject()->IsActiveSelf());
    EXPECT_NEAR(X(1), x1 - 220, 1e-2f);
    EXPECT_NEAR(X(2), x2 - 220, 1e-2f);
    EXPECT_TRUE(layout->IsEnabled()) << "back on once the last tile arrived";
}

// Without a next tile the second beat is the check mark alone, so the fall follows it at once.
TEST_F(RewardChainAnimationTest, TheLastTileFallsRightAfterItsCheckMark) {
    chain->currentRewardIndex = 2;
    RewardInChainView& last = *tiles[2];
    const float y0 = Y(last.rectTransform);
    chain->AnimateRewardChain();
    world.Step(8);  // 0.4 s: the check mark is in
    EXPECT_NEAR(Y(last.rectTransform), y0, 1e-3f);
    world.Step(10);  // 0.9 s
    EXPECT_NEAR(Y(last.rectTransform), -float(engine::Screen::height()), 1e-2f);
    EXPECT_FALSE(last.rectTransform->GetGameObject()->IsActiveSelf());
}

TEST_F(RewardChainAnimationTest, EveryTileIsClaimedInTurnThenClaimsDoNothing) {
    for (int claim = 0; claim < 3; ++claim) {
        SCOPED_TRACE(testing::Message() << "claim " << claim);
        chain->AnimateRewardChain();
        EXPECT_EQ(chain->currentRewardIndex, claim + 1);
        world.Step(30);  // 1.5 s: every claim is over in 1.2 s
        EXPECT_FALSE(tiles[size_t(claim)]->rectTransform->GetGameObject()->IsActiveSelf());
        // Nothing slides after the last claim, so the layout stays off.
        EXPECT_EQ(layout->IsEnabled(), claim < 2);
    }
    chain->AnimateRewardChain();
    EXPECT_EQ(chain->currentRewardIndex, 3);
    EXPECT_EQ(engine::TweenManager::Get().GetStats().liveSequences, 0);
    EXPECT_FALSE(layout->IsEnabled());
}

}  // namespace
}  // namespace game
