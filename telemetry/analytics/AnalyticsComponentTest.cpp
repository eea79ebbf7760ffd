// The two components that let a scene file send analytics events: a button wired to AnalyticsComponent.Event,
// and OnEnableEvent sending its event on every enable.
#include "telemetry/analytics/AnalyticsComponent.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "telemetry/analytics/Analytics.h"
#include "telemetry/analytics/OnEnableEvent.h"

namespace game {
namespace {

using sdk::FirebaseAnalytics;

// Keeps the names only, in recording order, so one comparison checks both which events went out
// and their sequence.
std::vector<std::string> Sent() {
    std::vector<std::string> names;
    for (auto& [name, params] : FirebaseAnalytics::Recorded())
        names.push_back(name);
    return names;
}

TEST(AnalyticsComponentTest, AScreenFileSendsEventsFromAButtonAndFromEachEnable) {
    engine::testing::TestWorld world;
    Analytics::Reset();
    FirebaseAnalytics::ClearRecorded();
    // Marks the service ready before the scene is built, so that later events reach the record at
    // once instead of waiting in the queue.
    Analytics::SendDelayedEvents();
    engine::LoadContext context("shop.json");
    engine::GameObject* parent = engine::GameObject::Create("Root");
    // The button's target 1 is the id of the AnalyticsComponent on its parent, so a click calls
    // Event with "shop_buy_click". The panel starts inactive, which lets the test trigger its
    // first enable itself.
    engine::GameObject* shop = engine::SceneLoader::BuildTemplate(engine::ParseJson(R"({"objects": [
        {"name": "Shop", "components": [{"type": "AnalyticsComponent", "id": 1}], "children": [
            {"name": "Buy", "components": [{"type": "Button", "fields": {"onClick": [
                {"target": 1, "method": "Event", "arg": "shop_buy_click"}]}}]},
            {"name": "Panel", "active": false, "components": [
                {"type": "OnEnableEvent", "fields": {"_event": "shop_panel_shown"}}]}]}]})"),
                                                                  *parent->GetTransform(), context, "Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);
    EXPECT_TRUE(Sent().empty()) << "an inactive panel sends nothing";

    shop->GetTransform()->Find("Buy")->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    engine::GameObject* panel = shop->GetTransform()->Find("Panel")->GetGameObject();
    // On, off, on gives two enables, so the panel's event is expected twice after the single
    // click.
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shop_buy_click", "shop_panel_shown", "shop_panel_shown"}));
    // The facade's state is static and would otherwise stay ready for the next test in the
    // process.
    Analytics::Reset();
}

}  // namespace
}  // namespace game
