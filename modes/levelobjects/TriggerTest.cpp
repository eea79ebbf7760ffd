/*
 * Moves a runner with three colliders in and out of a volume and compares the log of the trigger's
 * four events with the expected one. The cases form a table: each has a layer, the bot setting, a
 * script of moves and the final log, and each gets a fresh rig. Besides plain passages they cover
 * the periodic check, which finds runners that were deactivated, destroyed or moved off without an
 * exit contact.
 */
#include "modes/levelobjects/Trigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

// The volume spans x -5..5; runners come from far to the left. A runner's root stands at its first collider, the
// other two trail it by 2.5 and 5 units.
constexpr Vector3 kAway(-20, 0, 0);
constexpr Vector3 kAllInside(3, 0, 0);      // colliders at 3, 0.5, -2
constexpr Vector3 kOneInside(9, 0, 0);      // colliders at 9, 6.5, 4
constexpr Vector3 kAllOutside(12, 0, 0);    // past the volume
// The margin of 3 adds 1.5 units beyond each face, so the check accepts roots up to x = 6.5: 6 is
// kept, 7 is dropped.
constexpr Vector3 kRootOneBeyond(6, 0, 0);  // root 1 unit beyond the face, two colliders inside
constexpr Vector3 kRootTwoBeyond(7, 0, 0);  // root 2 units beyond the face, two colliders inside
// The division is cut to a whole number and one frame is added, so this many steps cover a full
// check interval.
constexpr int kCheckFrames = int(Trigger::VALIDATION_INTERVAL / RunnerRig::kStep) + 1;

// What a case's script works on; the references are to locals of the loop at the end, so it is
// valid for one case only.
struct Scene {
    RunnerRig& rig;
    Trigger* trigger;
    BikeController* runner;
    std::vector<std::string>& log;
};

// `expected` is the whole log at the end of the case, so an event too many fails as well as a
// missing one.
struct Case {
    const char* name;
    int layer;
    bool interactWithBot;
    std::function<void(Scene&)> act;
    std::vector<std::string> expected;
};

// The scene's event comes before the code's event, in the order in which Trigger raises them.
const std::vector<std::string> kEnter = {"onTriggerEnter", "OnEntered Runner"};
const std::vector<std::string> kEnterExit = {"onTriggerEnter", "OnEntered Runner", "onTriggerExit", "OnExited Runner"};

// The step is part of the move: contacts are reported by the physics step, not by setting the
// position.
void Move(Scene& s, Vector3 to) {
    RunnerRig::MoveTo(s.runner, to);
    s.rig.Step();
}

TEST(TriggerTest, ReportsEachRunnerOnceAndDropsRunnersThatVanishOrWanderOff) {
    const Case cases[] = {
        {"three colliders in, two out, then the third", RunnerRig::kPlayerLayer, false,
         [](Scene& s) {
             Move(s, kAllInside);
             EXPECT_EQ(s.trigger->OverlapsOf(s.runner), 3);
             EXPECT_EQ(s.log, kEnter);
             Move(s, kOneInside);
             EXPECT_EQ(s.trigger->OverlapsOf(s.runner), 1);
             EXPECT_EQ(s.log, kEnter);
             Move(s, kAllOutside);
         },
         kEnterExit},
        {"a ghost counts as the player", RunnerRig::kGhostLayer, false,
         [](Scene& s) {
             Move(s, kAllInside);
             Move(s, kAllOutside);
         },
         kEnterExit},
        {"a bot is ignored",
         RunnerRig::kBotLayer,
         false,
         [](Scene& s) {
             Move(s, kAllInside);
             // The bot is turned away before it is counted, so its count stays 0 and leaving has
             // nothing to report.
             EXPECT_EQ(s.trigger->OverlapsOf(s.runner), 0);
             Move(s, kAllOutside);
         },
         {}},
        {"a bot counts when bots interact", RunnerRig::kBotLayer, true,
         [](Scene& s) {
             Move(s, kAllInside);
             Move(s, kAllOutside);
         },
         kEnterExit},
        {"deactivated inside: exited at the check", RunnerRig::kPlayerLayer, false,
         [](Scene& s) {
             Move(s, kAllInside);
             s.runner->GetGameObject()->SetActive(false);
             // Stops one frame short of the interval to show that deactivation alone raises
             // nothing; the single step after it brings the check.
             s.rig.Step(kCheckFrames - 1);
             EXPECT_EQ(s.log, kEnter) << "not before the check";
             s.rig.Step();
         },
         kEnterExit},
        {"destroyed inside: dropped without an exit", RunnerRig::kPlayerLayer, false,
         [](Scene& s) {
             Move(s, kAllInside);
             // From here `s.runner` points to a destroyed object and must not be used; the trigger
             // sees its weak reference as null.
             engine::Object::DestroyImmediate(s.runner->GetGameObject());
             s.rig.Step(3 * kCheckFrames);
         },
         kEnter},
        {"root 1 unit beyond a face is kept; at 2 units it goes at the next check", RunnerRig::kPlayerLayer, false,
         [](Scene& s) {
             // The colliders stand at 6, 3.5 and 1, so two are counted although the root is
             // outside.
             Move(s, kRootOneBeyond);
             s.rig.Step(kCheckFrames);
             EXPECT_EQ(s.trigger->OverlapsOf(s.runner), 2);
             EXPECT_EQ(s.log, kEnter);
             Move(s, kRootTwoBeyond);
             // The colliders at 4.5 and 2 keep the count at 2. The check judges by the root alone,
             // so the runner is dropped all the same.
             EXPECT_EQ(s.trigger->OverlapsOf(s.runner), 2) << "its colliders are still inside";
             s.rig.Step(kCheckFrames);
         },
         kEnterExit},
        {"a second visit after the check ended is checked again",
         RunnerRig::kPlayerLayer,
         false,
         [](Scene& s) {
             Move(s, kAllInside);
             Move(s, kAllOutside);
             // Long enough for the check to wake, find nobody inside and end. The next entry then
             // has to start a new one, which the deactivation below puts to the test.
             s.rig.Step(2 * kCheckFrames);
             Move(s, kAllInside);
             s.runner->GetGameObject()->SetActive(false);
             s.rig.Step(kCheckFrames);
         },
         {"onTriggerEnter", "OnEntered Runner", "onTriggerExit", "OnExited Runner", "onTriggerEnter",
          "OnEntered Runner", "onTriggerExit", "OnExited Runner"}},
        {"the volume hidden while the runner leaves reports it at the check after it is back", RunnerRig::kPlayerLayer,
         false,
         [](Scene& s) {
             Move(s, kAllInside);
             // Hiding the volume stops the check, so the runner's departure goes unnoticed however
             // long the wait.
             s.trigger->GetGameObject()->SetActive(false);
             Move(s, kAllOutside);
             s.rig.Step(2 * kCheckFrames);
             // Enabling starts the check again because the runner is still counted; its root at 12
             // is far beyond 6.5, so the first check reports the exit.
             s.trigger->GetGameObject()->SetActive(true);
             s.rig.Step(kCheckFrames);
         },
         kEnterExit},
        {"ForceRemoveOverlap exits once; unknown runners do nothing", RunnerRig::kPlayerLayer, false,
         [](Scene& s) {
             BikeController* stranger = s.rig.MakeRunner("Stranger", kAway);
             Move(s, kAllInside);
             s.trigger->ForceRemoveOverlap(s.runner);
             // The first call has removed the entry, so this one finds nothing and raises no
             // second exit.
             s.trigger->ForceRemoveOverlap(s.runner);
             s.trigger->ForceRemoveOverlap(stranger);
             s.trigger->ForceRemoveOverlap(nullptr);
             EXPECT_EQ(s.trigger->OverlapsOf(s.runner), 0);
             // Waits past the next check to show that it does not report the removed runner again.
             s.rig.Step(kCheckFrames);
         },
         kEnterExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerRig rig;
        engine::BoxCollider* volume = rig.MakeVolume("Volume", Vector3::zero(), Vector3(10, 2, 2));
        auto* trigger = volume->GetGameObject()->AddComponent<Trigger>();
        engine::LoadContext locals("trigger test");
        // The setting is private, so it is filled in through the field reader, before any runner
        // comes near.
        testing::ReadFields(*trigger, engine::Json{{"_interactWithBot", c.interactWithBot}}, locals);
        BikeController* runner = rig.MakeRunner("Runner", kAway, c.layer);
        // Settles the scene with the runner still outside, so the first contact belongs to the
        // case's script.
        rig.Step();
        std::vector<std::string> log;
        trigger->onTriggerEnter.AddListener([&log] { log.push_back("onTriggerEnter"); });
        trigger->onTriggerExit.AddListener([&log] { log.push_back("onTriggerExit"); });
        trigger->OnEntered.Add(
            [&log](BikeController* r) { log.push_back("OnEntered " + r->GetGameObject()->GetName()); });
        trigger->OnExited.Add(
            [&log](BikeController* r) { log.push_back("OnExited " + r->GetGameObject()->GetName()); });
        Scene scene{rig, trigger, runner, log};
        c.act(scene);
        EXPECT_EQ(log, c.expected);
    }
}

}  // namespace
}  // namespace game
