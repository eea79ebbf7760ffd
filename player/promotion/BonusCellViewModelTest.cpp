// The run screen's bonus cells over the real bonus service on a stepped clock: one cell per owned bonus, numbered
// among the owned ones, its toggle and digit key switching the bonus, and the time text.
#include "player/promotion/BonusCellViewModelManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/promotion/BonusCellView.h"
#include "player/promotion/DesktopKeyObserver.h"
#include "player/testing/BonusRig.h"

using namespace game;
using game::testing::BonusRig;

namespace {

// The cases sit on both sides of each change of format: 3600 s still reads as sixty minutes, 3601
// s is the first to show hours, and 36062 s is 10 h, 1 min and 2 s.
TEST(BonusCellViewTest, LeftTimeReadsMinutesAndSecondsUpToAnHourAndHoursAbove) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},    {59, "00:59"},      {61, "01:01"},
                 {3600, "60:00"}, {3601, "01:00:01"}, {36000 + 62, "10:01:02"}};
    for (const auto& c : cases)
        EXPECT_EQ(BonusCellView::FormatLeftTime(c.seconds), c.text) << c.seconds;
}

// What a cell of the manager shows.
struct Cell {
    // Borrowed pointers into one clone's objects; they are good only as long as the manager's
    // cells exist.
    engine::GameObject* root;
    engine::Text* time;
    engine::Text* number;
    engine::Toggle* toggle;
};

// Tests grant bonuses through the rig either before Make, to see what the first frame builds, or
// after it, to see the cells react.
class BonusCellsTest : public ::testing::Test {
protected:
    // The cell template (kept inactive so it never runs) and the manager that clones it.
    void Make() {
        // The order in which the children are created matters: Of finds the time text as child 1
        // and the number text as child 2, so a new child has to go after these three.
        engine::RectTransform* rect = engine::RectTransform::CreateObject("Cell");
        engine::GameObject* cell = rect->GetGameObject();
        cell->SetActive(false);
        auto* icon = engine::RectTransform::CreateObject("Icon", rect)->GetGameObject()->AddComponent<engine::Image>();
        auto* time = engine::RectTransform::CreateObject("Time", rect)->GetGameObject()->AddComponent<engine::Text>();
        auto* number =
            engine::RectTransform::CreateObject("Number", rect)->GetGameObject()->AddComponent<engine::Text>();
        auto* toggle = cell->AddComponent<engine::Toggle>();
        // The numbers in the JSON are ids that the list after it resolves to objects, here 1 to
        // the toggle the key flips.
        auto* keys = TestComponents::Add<DesktopKeyObserver>(*cell, R"({"_toggle": 1})", {{1, toggle}});
        auto* view = TestComponents::Add<BonusCellView>(
            *cell, R"({"_image": 1, "_timeLeft": 2, "_numberText": 3, "_toggle": 4, "_keyObserver": 5})",
            {{1, icon}, {2, time}, {3, number}, {4, toggle}, {5, keys}});
        manager = TestComponents::Add<BonusCellViewModelManager>(
            *engine::RectTransform::CreateObject("Bonus Cells")->GetGameObject(), R"({"_viewPrefab": 1})", {{1, view}});
        // This frame runs the manager's Start, which builds the cells. It also takes one frame off
        // every owned bonus's time.
        rig.world.Step();
    }
    // The cell of `tag`: the manager's cells follow the service's order.
    Cell Of(BonusTag tag) {
        // The tag's numeric value doubles as the child index. That holds only while the service
        // lists its bonuses in enum order and the manager skips none of them.
        engine::Transform* t = manager->GetTransform()->GetChild(static_cast<int>(tag));
        return {t->GetGameObject(), t->GetChild(1)->GetGameObject()->GetComponent<engine::Text>(),
                t->GetChild(2)->GetGameObject()->GetComponent<engine::Text>(),
                t->GetGameObject()->GetComponent<engine::Toggle>()};
    }
    // Holds the key for one frame and releases it for another, so that a second call with the same
    // key counts as a new press.
    void PressDigit(engine::KeyCode key) {
        engine::Input::System().SetKey(key, true);
        rig.world.Step();
        engine::Input::System().SetKey(key, false);
        rig.world.Step();
    }
    bool Active(BonusTag tag) { return rig.Get(tag).Active(); }

    BonusRig rig;
    BonusCellViewModelManager* manager = nullptr;
};

// Spring and Rocket are owned and Ghost, which lies between them, is not. Rocket therefore shows 2
// although its cell is the third, and it has to move to 1 when Spring's ten seconds are over.
TEST_F(BonusCellsTest, OwnedBonusesAreNumberedInOrderAndTheirDigitKeysFollowWhenAnEarlierOneRunsOut) {
    rig.service->AddBonus(BonusTag::Spring, 10);
    rig.service->AddBonus(BonusTag::Rocket, 100);
    Make();
    // Unowned bonuses have a cell too; it is only inactive, which is why the count is three with
    // two bonuses owned.
    ASSERT_EQ(manager->GetTransform()->GetChildCount(), 3);
    EXPECT_TRUE(Of(BonusTag::Spring).root->IsActiveSelf());
    EXPECT_FALSE(Of(BonusTag::Ghost).root->IsActiveSelf());
    EXPECT_EQ(Of(BonusTag::Spring).number->GetText(), "1");
    EXPECT_EQ(Of(BonusTag::Rocket).number->GetText(), "2");
    EXPECT_TRUE(Of(BonusTag::Spring).toggle->GetIsOn());

    PressDigit(engine::KeyCode::Alpha1);
    EXPECT_FALSE(Active(BonusTag::Spring));
    EXPECT_FALSE(Of(BonusTag::Spring).toggle->GetIsOn());
    EXPECT_TRUE(Active(BonusTag::Rocket));
    PressDigit(engine::KeyCode::Alpha2);
    EXPECT_FALSE(Active(BonusTag::Rocket));
    PressDigit(engine::KeyCode::Alpha2);
    EXPECT_TRUE(Active(BonusTag::Rocket));
    PressDigit(engine::KeyCode::Alpha3);  // no third owned bonus: nothing
    EXPECT_FALSE(Active(BonusTag::Spring));
    EXPECT_TRUE(Active(BonusTag::Rocket));

    // Spring was switched off by its key above, yet its ten seconds still run out.
    rig.world.StepSeconds(10);
    EXPECT_FALSE(Of(BonusTag::Spring).root->IsActiveSelf());
    EXPECT_EQ(Of(BonusTag::Rocket).number->GetText(), "1");
    PressDigit(engine::KeyCode::Alpha1);
    EXPECT_FALSE(Active(BonusTag::Rocket));
    EXPECT_FALSE(Of(BonusTag::Rocket).toggle->GetIsOn());
    // Rocket is off at this point, so a key 2 still bound to it would switch it back on.
    PressDigit(engine::KeyCode::Alpha2);
    EXPECT_FALSE(Active(BonusTag::Rocket)) << "the old number's key is gone";

    // A grant makes a hidden cell show; numbers shift for the bonus after it.
    rig.service->AddBonus(BonusTag::Ghost, 60);
    // No frame is stepped after the grant: the cell has to appear and the numbers shift within the
    // AddBonus call itself.
    EXPECT_TRUE(Of(BonusTag::Ghost).root->IsActiveSelf());
    EXPECT_EQ(Of(BonusTag::Ghost).number->GetText(), "1");
    EXPECT_EQ(Of(BonusTag::Rocket).number->GetText(), "2");
    EXPECT_TRUE(Of(BonusTag::Ghost).toggle->GetIsOn());
}

TEST_F(BonusCellsTest, TheToggleSwitchesTheBonusOffAndOnAgainWhileItsTimeKeepsFalling) {
    rig.service->AddBonus(BonusTag::Ghost, 125);
    Make();
    Cell ghost = Of(BonusTag::Ghost);
    // One frame leaves slightly less than 125 s, which truncates to 124 s, or 2 min 4 s.
    EXPECT_EQ(ghost.time->GetText(), "02:04") << "one frame run out, truncated to whole seconds";
    ghost.toggle->SetIsOn(false);
    EXPECT_FALSE(Active(BonusTag::Ghost));
    // Ten seconds with the bonus off take the text from 124 to 114 s, the same drop as the ten
    // seconds with it on further down.
    rig.world.StepSeconds(10);
    EXPECT_EQ(ghost.time->GetText(), "01:54");
    ghost.toggle->SetIsOn(true);
    EXPECT_TRUE(Active(BonusTag::Ghost));
    rig.world.StepSeconds(10);
    EXPECT_EQ(ghost.time->GetText(), "01:44");
    // Switched elsewhere, the toggle follows.
    rig.service->SetActiveBonus(BonusTag::Ghost, false);
    EXPECT_FALSE(ghost.toggle->GetIsOn());
}

TEST_F(BonusCellsTest, ASavedBonusLoadedAtStartShowsItsCellWithTheToggleOff) {
    // Setup gives the bonus its time without switching it on, unlike AddBonus, after which the
    // toggle is found on.
    rig.Get(BonusTag::Rocket).Setup(engine::DateTime::Now(), 300);
    Make();
    Cell rocket = Of(BonusTag::Rocket);
    EXPECT_TRUE(rocket.root->IsActiveSelf());
    EXPECT_FALSE(rocket.toggle->GetIsOn());
    EXPECT_EQ(rocket.number->GetText(), "1");
    EXPECT_EQ(rocket.time->GetText(), "04:59");
    // The toggle starts off, so the first press of its key switches the bonus on.
    PressDigit(engine::KeyCode::Alpha1);
    EXPECT_TRUE(Active(BonusTag::Rocket));
}

TEST_F(BonusCellsTest, DisposedCellsNoLongerFollowTheirBonuses) {
    rig.service->AddBonus(BonusTag::Spring, 100);
    Make();
    // Destroying the manager disposes its view models. The grant, the second of time and the
    // switch that follow would each reach a model that was still listening, and the rig's error
    // list would show it.
    engine::Object::DestroyImmediate(manager->GetGameObject());
    rig.service->AddBonus(BonusTag::Ghost, 100);
    rig.world.StepSeconds(1);
    rig.service->SetActiveBonus(BonusTag::Spring, false);
    EXPECT_TRUE(rig.world.Errors().empty());
}

}  // namespace
