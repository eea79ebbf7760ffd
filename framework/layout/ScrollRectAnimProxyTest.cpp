/*
 * Steps a small world with a scroll view and its proxy, and checks that the view's vertical
 * position follows the proxy's field after each step.
 */
#include "framework/layout/ScrollRectAnimProxy.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

TEST(ScrollRectAnimProxyTest, TheScrollViewFollowsTheAnimatedFieldEveryFrame) {
    engine::testing::TestWorld world;
    engine::RectTransform* view = engine::RectTransform::CreateObject("Rewards");
    view->SetSizeDelta({100, 100});
    engine::RectTransform* content = engine::RectTransform::CreateObject("Content", view);
    // Content of 500 in a view of 100 leaves 400 to scroll, so 0.25 means 300 down from the top.
    content->SetSizeDelta({100, 500});
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // The empty settings leave `sr` unset, so Awake has to find the view.
    auto* proxy = TestComponents::Add<ScrollRectAnimProxy>(*view->GetGameObject(), "{}");
    ASSERT_EQ(proxy->sr.Get(), scroll) << "the scroll view of its own object";
    world.Step();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4f) << "the top to begin with";
    for (float normalized : {0.25f, 0.0f, 0.6f}) {
        proxy->normalized = normalized;
        world.Step();
        EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), normalized, 1e-4f);
    }
}

}  // namespace
}  // namespace game
