/*
 * Runs a whole countdown in a test world and checks the texts shown, the time between the two
 * scene events and the text on screen when the match starts. Small components stand at the
 * receiving end of the events, which are wired through data by target and method name.
 */
#include "modes/levelobjects/StarterMatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

// Runs `onFire` when a scene event is wired to Fire.
struct Starter : engine::Component {
    ENGINE_COMPONENT(Starter)
public:
    std::function<void()> onFire;
    void Fire() { onFire(); }
};

// Fire has to be registered by name, because the wiring below refers to it as a string.
FW_REGISTER_COMPONENT(Starter, FW_METHOD(Fire))

TEST(StarterMatchTest, CountsDownInWholeSecondsAndStartsTheMatchWithTheZero) {
    // Steps of 0.25 s add up without rounding error, and four of them make one countdown second.
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.25));
    engine::GameObject* go = engine::GameObject::Create("Match");
    auto* label = engine::GameObject::Create("Countdown")->AddComponent<engine::Text>();
    // -1 marks an event that has not fired; the check on `sceneAt` below relies on it.
    double sceneAt = -1, matchAt = -1;
    std::string shownAtMatch;
    auto* scene = go->AddComponent<Starter>();
    scene->onFire = [&] { sceneAt = engine::Time::time(); };
    auto* match = engine::GameObject::Create("Arena")->AddComponent<Starter>();
    match->onFire = [&] {
        matchAt = engine::Time::time();
        shownAtMatch = label->GetText();
    };
    // Wired as a level wires it; the countdown's default delay is 8.
    TestComponents::Add<StarterMatch>(*go, R"({"_onStartScene": [{"target": 1, "method": "Fire"}],
                                              "_onStartMatch": [{"target": 2, "method": "Fire"}],
                                              "_startCountdownText": 3})",
                                      {{1, scene}, {2, match}, {3, label}});
    std::vector<std::string> shown;
    // 60 frames of 0.25 s are 15 s, well past the 8 s countdown, so a text set after the zero
    // would be caught as well.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        // A text stays up for several frames; storing it only when it changes leaves one item per
        // number, nine in all from 8 to 0.
        if (shown.empty() || shown.back() != label->GetText()) shown.push_back(label->GetText());
    }
    std::vector<std::string> expected;
    const std::string format = engine::Localization::Get(StarterMatch::COUNTDOWN_KEY);
    for (int n = 8; n >= 0; --n)
        expected.push_back(engine::Format(format, float(n)));
    EXPECT_EQ(shown, expected);
    EXPECT_NE(expected.front().find('8'), std::string::npos) << "the shipped text shows the number";
    ASSERT_GE(sceneAt, 0);
    EXPECT_NEAR(matchAt - sceneAt, 8, 1e-6);
    EXPECT_EQ(shownAtMatch, expected.back());
}

}  // namespace
}  // namespace game
