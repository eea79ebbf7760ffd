// The coin counter: the count to a new value, and the balance view that drives it.
#include "skins/currency/IntFieldView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/assets/LoadContext.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "skins/currency/MoneyBank.h"
#include "skins/currency/MoneyModelViewManager.h"

using namespace game;

namespace {

// Sets a component's reference fields as a content file would, the references named by local id.
template <class T>
void Wire(T& component, const engine::Json& fields,
          std::initializer_list<std::pair<const char*, engine::Object*>> locals) {
    // The reference fields are private, so the tests reach them through the component's registered
    // field names.
    engine::LoadContext context("test");
    // A field value such as "text" is just an id, so the objects behind the ids are added before
    // the fields are read.
    for (const auto& [id, object] : locals)
        context.AddLocal(id, object);
    const engine::SerializedType* type = engine::ComponentRegistry::Find<T>();
    context.ReadFields(*type, type->Cast(component), fields);
}

// A counter whose text is its own object's, built as content would build it.
IntFieldView* MakeCounter(engine::GameObject*& textObject) {
    textObject = engine::GameObject::Create("Coins");
    auto* text = textObject->AddComponent<engine::Text>();
    auto* view = textObject->AddComponent<IntFieldView>();
    Wire(*view, engine::Json{{"coins", "text"}}, {{"text", text}});
    return view;
}

engine::Text* TextOf(engine::GameObject* object) {
    return object->GetComponent<engine::Text>();
}

}  // namespace

// With steps of 0.05 s against a count of 0.5 s, five steps reach about 0.25 s, strictly between 0
// and 100, and six more reach 0.55 s, past the end.
TEST(IntFieldView, CountsToTheNewValueInHalfASecondEvenWhileTimeStands) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.05));
    engine::GameObject* object = nullptr;
    IntFieldView* view = MakeCounter(object);
    // Scaled time stands still from here on, so the number moves only because the tween updates on
    // unscaled time.
    engine::Time::SetTimeScale(0);
    view->SetCoins(100);
    world.Step(5);
    const int halfway = view->CurrentCoins();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    EXPECT_EQ(TextOf(object)->GetText(), std::to_string(halfway));
    world.Step(6);
    EXPECT_EQ(view->CurrentCoins(), 100);
    EXPECT_EQ(TextOf(object)->GetText(), "100");

    view->SetCoins(40);  // counts down from where it is
    // Two steps are 0.1 s, a fifth of the new count; ten more bring it to 0.6 s, past its end.
    world.Step(2);
    EXPECT_GT(view->CurrentCoins(), 40);
    EXPECT_LT(view->CurrentCoins(), 100);
    world.Step(10);
    EXPECT_EQ(TextOf(object)->GetText(), "40");
    engine::Time::SetTimeScale(1);
}

TEST(IntFieldView, TheCountStopsWithItsText) {
    engine::testing::TestWorld world;
    engine::GameObject* object = nullptr;
    IntFieldView* view = MakeCounter(object);
    view->SetCoins(100);
    world.Step(3);
    // The text and the view share this object, so both go at once; the sixty steps after it would
    // let a surviving tween report an error.
    engine::GameObject::Destroy(object);
    world.Step(60);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(MoneyModelViewManager, ShowsTheBalanceFromTheFirstFrameAndFollowsItUntilDestroyed) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.1));
    ServiceLocator::Initialize();
    ServiceLocator::Current()->Register<SaveLoadService>(std::make_unique<SaveLoadService>());
    SaveLoadService& saves = ServiceLocator::GetService<SaveLoadService>();
    // The bank keeps a reference to the save service, which is why that one is registered first.
    ServiceLocator::Current()->Register<IMoneyBank>(std::make_unique<MoneyBank>(saves));
    IMoneyBank& bank = ServiceLocator::GetService<IMoneyBank>();
    // Written straight to the save, which raises no OnMoneyChanged: the 250 can reach the text
    // only through the manager's first showing.
    saves.Set("money", 250);

    engine::GameObject* object = nullptr;
    IntFieldView* view = MakeCounter(object);
    auto* manager = object->AddComponent<MoneyModelViewManager>();
    // Start reads this field, so it is set before the first step.
    Wire(*manager, engine::Json{{"view", "view"}}, {{"view", view}});

    // Ten steps of 0.1 s are a full second, twice what a count needs.
    world.Step(10);
    EXPECT_EQ(TextOf(object)->GetText(), "250");
    bank.AddMoney(-50);
    world.Step(10);
    EXPECT_EQ(TextOf(object)->GetText(), "200");

    engine::GameObject::Destroy(object);
    world.Step();
    EXPECT_EQ(bank.OnMoneyChanged.Count(), 0u) << "the view let go of the bank";
    bank.AddMoney(1);
    world.Step(10);
    EXPECT_TRUE(world.Errors().empty());
    ServiceLocator::Initialize();
}
