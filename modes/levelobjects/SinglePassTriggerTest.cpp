/*
 * Drives a bot through a volume with real physics steps and checks the log of a small recording
 * subclass. A bot is used because the base class does not filter by layer. The log is compared
 * after each move, so a repeated or early event shows at the step that caused it.
 */
#include "modes/levelobjects/SinglePassTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

struct PassRecorder : SinglePassTrigger {
    std::vector<std::string> log;
    void OnCharacterEnter(BikeController* character) override {
        log.push_back("enter " + character->GetGameObject()->GetName());
    }
    void OnCharacterExit(BikeController* character) override {
        log.push_back("exit " + character->GetGameObject()->GetName());
    }
};

TEST(SinglePassTriggerTest, FirstColliderInAndLastOutOnAnyLayer) {
    RunnerRig rig;
    auto* bar =
        rig.MakeVolume("Bar", Vector3::zero(), Vector3(10, 2, 2))->GetGameObject()->AddComponent<PassRecorder>();
    BikeController* bot = rig.MakeRunner("Bot", Vector3(-20, 0, 0), RunnerRig::kBotLayer);
    rig.Step();
    RunnerRig::MoveTo(bot, Vector3(3, 0, 0));  // all three colliders in
    rig.Step();
    EXPECT_EQ(bar->log, (std::vector<std::string>{"enter Bot"}));
    // The colliders now stand at 9, 6.5 and 4, and the volume ends at x = 5: one is still in, so
    // no exit yet.
    RunnerRig::MoveTo(bot, Vector3(9, 0, 0));  // two out
    rig.Step();
    EXPECT_EQ(bar->log, (std::vector<std::string>{"enter Bot"}));
    RunnerRig::MoveTo(bot, Vector3(12, 0, 0));
    rig.Step();
    EXPECT_EQ(bar->log, (std::vector<std::string>{"enter Bot", "exit Bot"}));
}

}  // namespace
}  // namespace game
